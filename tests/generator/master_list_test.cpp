// The master list built while records arrive must be the very file the shared writer gives for
// the same records: same cleaning, same stable catalogue order, same lines left out.
#include "generator/master_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>

#include "shared/safe_file.h"

namespace tv::gen {
namespace {

// Records drawn from a few short pieces, so that titles share long prefixes (past the 8 bytes the
// builder compares first), differ only in case, and hold "|", CR and LF.
std::vector<GameRecord> MixedRecords(size_t count) {
  const char* const pieces[] = {"Pac",      "pac",      "-Man",     " ",      "|",
                                "\r\n",     "Galaxian", "GALAXIAN", "Part 4", "",
                                "\xc3\xa9", "^",        "z",        "0",      "~"};
  std::mt19937 rng(7);
  auto text = [&](int most) {
    std::string s;
    for (int n = static_cast<int>(rng() % (most + 1)); n > 0; --n) s += pieces[rng() % 15];
    return s;
  };
  std::vector<GameRecord> records(count);
  for (size_t i = 0; i < count; ++i) {
    GameRecord& r = records[i];
    for (int f = 0; f < kFieldCount; ++f) r[f] = text(f == kDescription ? 5 : 1);
    r[kRom] = rng() % 50 ? "rom" + std::to_string(rng() % 500) : "";  // some left out
    if (rng() % 3 == 0) r[kFavorite] = "F";
    // Some equal another record but for case: only their arrival order may place them.
    if (i > 0 && rng() % 5 == 0) {
      r = records[rng() % i];
      for (char& c : r[kDescription]) c = static_cast<char>(std::toupper(c));
    }
  }
  return records;
}

TEST(MasterListBuilder, GivesTheSharedWritersTextForRecordsArrivingInPieces) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{100}, MasterListBuilder::kRunSize,
                       MasterListBuilder::kRunSize * 5 + 17}) {
    const std::vector<GameRecord> all = MixedRecords(count);
    const std::string expected = MasterListText(all);

    // Records arrive one by one, then a batch (a dat file) joins them.
    MasterListBuilder builder;
    std::vector<GameRecord> batch;
    for (size_t i = 0; i < all.size(); ++i) {
      GameRecord r = all[i];
      if (i < all.size() * 2 / 3) {
        builder.Add(r);
      } else {
        batch.push_back(r);
      }
    }
    builder.Add(batch);
    EXPECT_TRUE(builder.Text() == expected) << count << " records";
    EXPECT_EQ(builder.Text(), "");  // emptied

    const auto file = std::filesystem::path(testing::TempDir()) / "builder_masterlist.lst";
    std::vector<GameRecord> copy = all;
    builder.Add(copy);
    ASSERT_TRUE(builder.Write(file, nullptr));
    std::string written;
    ASSERT_TRUE(ReadWholeFile(file, written));
    EXPECT_TRUE(written == expected) << count << " records";
    std::filesystem::remove(file);
  }
}

TEST(MasterListBuilder, ReportsAFileThatCannotBeWritten) {
  MasterListBuilder builder;
  std::vector<GameRecord> records = MixedRecords(3);
  builder.Add(records);
  std::string error;
  EXPECT_FALSE(builder.Write("/nonexistent-folder/masterlist.lst", &error));
  EXPECT_NE(error.find("masterlist.lst"), std::string::npos) << error;
}

}  // namespace
}  // namespace tv::gen
