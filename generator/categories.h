// Category files: catver.ini in the layout every MAME category file uses, [Category] and
// [VerAdded] keyed by ROM name. "MAME" (MAME's own list and dat files without a ClrMamePro
// header) uses catvers/catver.ini, any other emulator N uses catvers/<N>catver.ini.
//
// A file is read once into hash tables when a parse begins (look-ups are per record, the file is
// megabytes). A file missing at that moment puts the parse in seeding mode: every record gets
// the seeded category and "????", and the file is created and filled with those values for the
// operator to complete. Look-ups follow the private-profile rules: names match without regard to
// case, the first section and the first key of a name win, values are trimmed and cut to 999
// characters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "shared/record.h"

namespace tv::gen {

inline constexpr std::string_view kNoCategory = "???? / ????";
// Four question marks, a slash and four more (split so that no compiler reads a trigraph).
inline constexpr std::string_view kSeededCategory =
    "???"
    "?/????";
inline constexpr std::string_view kNoVersion = "????";
inline constexpr std::string_view kTooLateToCategorise = "TLTC";

// The category file of an emulator. Characters that would lead the name out of the folder
// ("/", "\") become "_".
std::filesystem::path CategoryFileFor(const std::filesystem::path& catversFolder,
                                      std::string_view emulator);

// [Category] and [VerAdded] of a category file, keys lower-cased.
struct CategoryTables {
  std::unordered_map<std::string, std::string> category;
  std::unordered_map<std::string, std::string> verAdded;
};
CategoryTables ParseCategoryTables(std::string_view text);

class CategoryFile {
 public:
  // Chooses the file for the emulator, creating the folder, and either reads it or, when it does
  // not exist, creates it with one empty line and enters seeding mode. False (with a message)
  // when the folder or file cannot be created; look-ups then still work (seeding values).
  bool Prepare(const std::filesystem::path& catversFolder, std::string_view emulator,
               std::string* error = nullptr);
  // Tables given directly (tests, fuzzing): never seeding.
  void UseTables(CategoryTables tables);

  // Sets the record's category and version from its rom, falling back to its cloneOf while the
  // value is still the placeholder. In seeding mode, remembers the rom for the file.
  void Lookup(GameRecord& r);
  // Writes the remembered seeds into the file (once, at the end of the parse). Nothing to do
  // outside seeding mode. False with a message when the file cannot be written.
  bool Finish(std::string* error = nullptr);

  bool seeding() const { return seeding_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string Find(const std::unordered_map<std::string, std::string>& table,
                   const std::string& key, std::string_view def) const;
  std::filesystem::path file_;
  bool seeding_ = false;
  CategoryTables tables_;
  size_t seeds_ = 0;                           // seeded names waiting to be written
  std::string seedCategories_, seedVersions_;  // their lines in the two sections
  std::unordered_set<std::string> seeded_;     // lower-cased
};

// MAME's own list: a category still "???? / ????" or a version still "????" after both look-ups
// becomes "TLTC" (a seeded category stays).
void MarkTooLate(GameRecord& r);

}  // namespace tv::gen
