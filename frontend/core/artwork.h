// The selected game's artwork: for every artwork element the skin shows, the first picture found
// in the artwork folders, fitted into the element's box; the snapshot/title toggle; the choice of
// the 3D cabinet model.
//
// Artwork sets are Windows folders of tens of thousands of files whose names differ in case from
// the catalogue's ROM names, so look-ups go through ArtworkIndex: one listing per folder, read once
// and read again only when the folder changes, then a hash look-up per candidate name.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/core/app.h"
#include "shared/record.h"

namespace tv {

// Case-insensitive file look-up in folders, with the listings cached.
class ArtworkIndex {
 public:
  // Starts a refresh: each folder is checked for changes at most once per pass.
  void BeginPass() { ++pass_; }
  // The file named name (exact case first, else any case) in the folder given as configuration
  // text ("\"-separated; may differ in case from the disk). Nothing when there is none.
  std::optional<std::filesystem::path> Find(std::string_view folderText, std::string_view name);
  // Forgets every listing.
  void Clear() { folders_.clear(); }

 private:
  struct Folder {
    std::filesystem::path dir;  // the real folder; empty when it does not exist
    int64_t mtime = -1;
    uint64_t checkedPass = 0;
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> lower;  // lower-case name → real name
  };
  Folder& Get(std::string_view folderText);
  static void Read(Folder& f);

  uint64_t pass_ = 1;
  std::unordered_map<std::string, Folder> folders_;
};

// The index the front end uses.
ArtworkIndex& SharedArtworkIndex();

// The picture of an entry in folders + kind folder: in each folder in turn ROM ".png", ROM
// ".jpg", parent ".png", parent ".jpg" (pngOnly: the ".jpg" names are skipped). Nothing when none
// exists.
std::optional<std::filesystem::path> FindArtwork(ArtworkIndex& index,
                                                 const std::vector<std::string>& folders,
                                                 std::string_view kindFolder, std::string_view rom,
                                                 std::string_view parent, bool pngOnly = false);

// True when an entry is searched in the primary folder alone: its emulator is "MAME" (any case)
// and a primary folder is set (not "na\").
bool PrimaryArtworkMode(const Settings& s, const RecordView& entry);
// The primary artwork folder, or "" when it is "na\" or empty.
std::string PrimaryFolder(const Settings& s);
// The folders an entry's artwork is searched in, each ending in "\": the primary folder alone
// in primary mode, else every artwork folder in order.
std::vector<std::string> ArtworkSearchFolders(const Settings& s, const RecordView& entry);

// State of the artwork refresh that lives for the whole run.
struct ArtworkState {
  // The files found for the snapshot and the title by the last refresh ("" none). While snap
  // toggling is on, the element that shows the toggle draws togglePicture instead.
  std::string snapPicture;
  std::string titlePicture;
  std::string togglePicture;  // file now shown by the snapshot/title toggle
  // Corners of the toggled snapshot in pixels: top-left, top-right, bottom-left, bottom-right.
  std::array<std::array<float, 2>, 4> toggleCorners{};
};

// What the artwork refresh needs from other subsystems; unset members are skipped.
struct ArtworkHooks {
  std::function<void()> StopVideo;     // stop a playing preview video
  std::function<bool()> VideoPlaying;  // a video plays in the snapshot area
  std::function<bool()> VideoEnded;    // the playing video has ended
};

// Refreshes the artwork of the selected entry (ListIndex of the current list) and clears
// app.model.artworkStale.
void cabRefresh(App& app, ArtworkState& st, const ArtworkHooks& hooks = {});

// One tick of timtogglesnap: the snapshot box alternates between snapshot and title.
void ToggleSnapTick(App& app, ArtworkState& st, const ArtworkHooks& hooks = {});

// The 3D model for an entry: its own model folder, its parent's, or the first matching rule of
// 3dModels.ini (or its default line). "" when none. appFolder is the application folder.
std::string ChooseModel(const std::filesystem::path& appFolder, const RecordView& entry);

// One condition of a 3dModels.ini rule ("5=*NEO") against an entry.
bool ModelConditionHolds(std::string_view condition, const RecordView& entry);

// Primary-folder artwork for the information screen: the entry's ROM (or parent) picture in
// the primary folder + kind folder fitted into box, else the skin's default picture. Returns the
// fitted file ("" when nothing could be shown). Nothing happens when enabled is false.
std::string PrimaryFolderArtwork(const Settings& s, bool enabled, std::string_view kindFolder,
                                 const RecordView& entry, Rect& image, const Rect& box,
                                 const std::filesystem::path& skinFolder,
                                 std::string_view defaultPicture);

}  // namespace tv
