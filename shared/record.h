// The catalogue record of 14 text fields and its line format, shared by the catalogue file
// masterlist.lst, the cached list files and favorites.lst.
//
// A line is the 14 fields joined by "|" (no quoting, no escape); field 13 is empty in the
// catalogue, so its lines end with "|". Lines end with CR LF.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr int kFieldCount = 14;

enum Field : int {
  kRom = 0,          // ROM set name, the key of the game everywhere
  kDescription = 1,  // title shown in the lists
  kYear = 2,
  kManufacturer = 3,
  kCloneOf = 4,  // parent ROM name; equal to kRom for a parent
  kEmulator = 5,
  kCategory = 6,
  kVerAdded = 7,
  kRomFolder = 8,  // index into the ROM folders, or "CD"; filled when a list is built
  kDriverStatus = 9,
  kVideo = 10,
  kInput = 11,
  kDriverSource = 12,
  kFavorite = 13,  // "F" marks a favorite
};

struct GameRecord {
  std::array<std::string, kFieldCount> f;

  std::string& operator[](int i) { return f[static_cast<size_t>(i)]; }
  const std::string& operator[](int i) const { return f[static_cast<size_t>(i)]; }
  bool operator==(const GameRecord&) const = default;
};

// A record's 14 fields as views into text held elsewhere (a list's storage or a GameRecord); valid
// while that text is. A default view has every field empty.
class RecordView {
 public:
  RecordView() = default;
  RecordView(const GameRecord& r) {  // NOLINT: a record reads as its view everywhere
    for (int i = 0; i < kFieldCount; ++i) f_[static_cast<size_t>(i)] = r[i];
  }
  std::string_view operator[](int i) const {
    return i >= 0 && i < kFieldCount ? f_[static_cast<size_t>(i)] : std::string_view();
  }
  void Set(int i, std::string_view v) {
    if (i >= 0 && i < kFieldCount) f_[static_cast<size_t>(i)] = v;
  }
  bool operator==(const RecordView&) const = default;
  // A copy that owns its text.
  GameRecord Record() const {
    GameRecord r;
    for (int i = 0; i < kFieldCount; ++i) r[i] = f_[static_cast<size_t>(i)];
    return r;
  }

 private:
  std::array<std::string_view, kFieldCount> f_{};
};

// The front end's reading of a catalogue or cached-list line: every LF, CR, tab and double quote
// is removed, the rest split at "|", and the parts stored as fields 0 upwards; parts beyond the
// fourteenth are dropped, missing ones stay empty.
GameRecord ParseRecordLine(std::string_view line);

// Favorites are read without removing any character: split at "|", fields 0..13.
GameRecord ParseRecordLineRaw(std::string_view line);

// The 14 fields joined by "|", without a line end.
std::string FormatRecordLine(RecordView r);

// A value made safe for the line format: "|" would split the field, so it becomes "/";
// CR and LF would end the line, so they become blanks. Everything else is kept, "^" included:
// records are sorted and written from their fields, never from a "^"-joined text, so "^" is an
// ordinary character in a value (the old generator's in-memory form needed it to be absent).
std::string CleanFieldValue(std::string_view value);

// The generator's collection form, which is also the sort key of the catalogue:
// "|" + fields 1..12 each followed by "|" + "^" + field 0.
std::string CollectionKey(const GameRecord& r);

// Catalogue order: the fields of the collection key (1..12, then 0) compared one by one without
// regard to case (ASCII folding, then byte order), so a title that is the start of another sorts
// first ("Galaxian" before "Galaxian Part 4") whatever characters follow it; comparing the joined
// key text would instead put the longer title first when its next character sorts below "|".
// Equal records keep their order (duplicates from two sources are both written).
bool CatalogueLess(const GameRecord& a, const GameRecord& b);
void SortCatalogue(std::vector<GameRecord>& records);

// The catalogue text: records in catalogue order, those with an empty ROM name left out, each
// written with an empty field 13 and CR LF. Values are cleaned with CleanFieldValue.
std::string MasterListText(std::vector<GameRecord> records);

// Writes masterlist.lst (safely replaced). Any number of records. False when it cannot be written.
bool WriteMasterList(const std::filesystem::path& file, std::vector<GameRecord> records,
                     std::string* error = nullptr);

}  // namespace tv
