/*
 * Finds the selected game's artwork on disk and fits it into the main window's element boxes.
 * ArtworkIndex keeps one cached, case-insensitive listing per folder text and re-reads a listing
 * only when that folder's modification time changes, at most once per BeginPass. FindArtwork walks
 * the search folders, cabRefresh runs it for each shown element and falls back to the skin's
 * default picture, and PrimaryFolderArtwork does the same for the primary folder alone. cabRefresh
 * also records the snapshot and title files in ArtworkState for ToggleSnapTick, arms the video
 * check and picks the 3D model. All callers share the one index from SharedArtworkIndex.
 */
#include "frontend/core/artwork.h"

#include <sys/stat.h>

#include <fstream>
#include <system_error>

#include "frontend/presentation/image_fit.h"
#include "shared/paths.h"
#include "shared/text.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

// Nanoseconds of the folder's last change, or -1 when stat fails or the path is not a directory;
// for example 10 s and 5 ns give 10000000005.
int64_t ModTime(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace

// A read error ends the loop quietly and keeps the names read so far. When two names differ only
// in case, try_emplace keeps the first one listed for the lower-case key.
void ArtworkIndex::Read(Folder& f) {
  f.exact.clear();
  f.lower.clear();
  std::error_code ec;
  for (fs::directory_iterator it(f.dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    f.lower.try_emplace(LowerAscii(name), name);
    f.exact.insert(std::move(name));
  }
}

// operator[] creates an empty Folder for new text; checkedPass starts at 0 and pass_ at 1, so a
// new folder is always checked on its first use.
ArtworkIndex::Folder& ArtworkIndex::Get(std::string_view folderText) {
  Folder& f = folders_[std::string(folderText)];
  if (f.checkedPass == pass_) return f;
  f.checkedPass = pass_;
  int64_t mtime = f.dir.empty() ? -1 : ModTime(f.dir);
  // Either the folder was never found or stat now fails on the remembered path.
  if (mtime < 0) {
    // Not known yet, or gone: find the folder again (its name may differ in case).
    auto found = FindFileNoCase(folderText);
    f.dir = found ? *found : fs::path();
    mtime = f.dir.empty() ? -1 : ModTime(f.dir);
    // With no folder the listing is emptied and mtime is -1, so Find returns nothing, and the
    // listing is read again once the folder reappears.
    if (mtime < 0) {
      f.dir.clear();
      f.mtime = -1;
      f.exact.clear();
      f.lower.clear();
      return f;
    }
  }
  // Adding, removing or renaming a file changes the directory's modification time, so the listing
  // is read again only when its names may differ.
  if (mtime != f.mtime) {
    f.mtime = mtime;
    Read(f);
  }
  return f;
}

// The exact name wins over the lower-case map, so when both "Pac.png" and "pac.png" exist, the
// requested case is returned.
std::optional<fs::path> ArtworkIndex::Find(std::string_view folderText, std::string_view name) {
  if (name.empty()) return std::nullopt;
  Folder& f = Get(folderText);
  if (f.dir.empty()) return std::nullopt;
  std::string n(name);
  if (f.exact.count(n)) return f.dir / n;
  auto it = f.lower.find(LowerAscii(n));
  if (it == f.lower.end()) return std::nullopt;
  return f.dir / it->second;
}

// Built on first call and shared by cabRefresh and PrimaryFolderArtwork.
ArtworkIndex& SharedArtworkIndex() {
  static ArtworkIndex index;
  return index;
}

// Folder order outranks name order: a parent picture in the first folder beats a ROM picture in
// the second. Folder "a\" with kind "snap\" is searched as "a\snap\".
std::optional<fs::path> FindArtwork(ArtworkIndex& index, const std::vector<std::string>& folders,
                                    std::string_view kindFolder, std::string_view rom,
                                    std::string_view parent, bool pngOnly) {
  const std::string romName(rom);
  const std::string parentName(parent);
  for (const std::string& folder : folders) {
    const std::string dir = folder + std::string(kindFolder);
    // An empty name would look for ".png" itself: such an entry has no picture.
    if (!romName.empty()) {
      if (auto f = index.Find(dir, romName + ".png")) return f;
      if (!pngOnly)
        if (auto f = index.Find(dir, romName + ".jpg")) return f;
    }
    if (!parentName.empty()) {
      if (auto f = index.Find(dir, parentName + ".png")) return f;
      if (!pngOnly)
        if (auto f = index.Find(dir, parentName + ".jpg")) return f;
    }
  }
  return std::nullopt;
}

std::string PrimaryFolder(const Settings& s) {
  const std::string p = Trim(s.PrimaryArtworkDir);
  // "na" and "na\" mean that no primary folder is set.
  if (p.empty() || EqualsNoCase(p, "na\\") || EqualsNoCase(p, "na")) return "";
  return p;
}

// The emulator field is upper-cased first, so "mame" also selects primary mode.
bool PrimaryArtworkMode(const Settings& s, const RecordView& entry) {
  return UpperAscii(entry[kEmulator]) == "MAME" && !PrimaryFolder(s).empty();
}

namespace {

struct ElementRow {
  ElementId id;
  const char* kind;  // nullptr: the alternate element folders of the settings
  const char* defaultPicture;
};

// Refresh order of the elements; the two alternate rows take their kind folder from AltElement1
// and AltElement2.
constexpr ElementRow kElements[] = {
    {ElementId::SnapShot, "snap\\", "snapshot.png"},
    {ElementId::TitleSnapShot, "titles\\", "titlesnapshot.png"},
    {ElementId::Marquee, "marquees\\", "marquee.png"},
    {ElementId::Flyer, "flyers\\", "flyer.png"},
    {ElementId::Cabinet, "cabinets\\", "cabinet.png"},
    {ElementId::AltElement1, nullptr, "AltElement1.png"},
    {ElementId::AltElement2, nullptr, "AltElement2.png"},
};

std::string AltFolder(const std::string& value) {
  std::string v = Trim(value);
  // Adds the trailing backslash; an empty setting becomes "\".
  if (v.empty() || v.back() != '\\') v += '\\';
  return v;
}

std::vector<std::string> AllArtworkFolders(const Settings& s) {
  std::vector<std::string> out;
  for (const std::string& d : s.ArtworkDirs) {
    std::string t = Trim(d);
    // Unset ("na") and blank entries are dropped; the rest keep their order and gain a trailing
    // backslash.
    if (t.empty() || EqualsNoCase(t, "na\\") || EqualsNoCase(t, "na")) continue;
    if (t.back() != '\\') t += '\\';
    out.push_back(std::move(t));
  }
  return out;
}

std::optional<fs::path> SkinPicture(const ScreenModel& m, std::string_view name) {
  if (m.skinFolder.empty()) return std::nullopt;
  return FindFileNoCase(m.skinFolder / std::string(name));
}

// An empty record when nothing is selected or the list holds no games, so every look-up below then
// finds no ROM or parent picture.
RecordView SelectedEntry(const App& app) {
  if (app.ListIndex < 0 || app.List1.noGames) return EmptyRecord();
  return app.lists.Entry(app.lists.CurrentDir, app.ListIndex);
}

}  // namespace

std::vector<std::string> ArtworkSearchFolders(const Settings& s, const RecordView& entry) {
  if (!PrimaryArtworkMode(s, entry)) return AllArtworkFolders(s);
  // Primary mode already proved PrimaryFolder non-empty, so p.back() is valid.
  std::string p = PrimaryFolder(s);
  if (p.back() != '\\') p += '\\';
  return {std::move(p)};
}

void cabRefresh(App& app, ArtworkState& st, const ArtworkHooks& hooks) {
  Settings& s = app.settings;
  ScreenModel& m = app.model;
  // 1. No video while the selection changes.
  app.loop.Get("timCheckForVid").Disable();
  if (hooks.StopVideo) hooks.StopVideo();

  // 2. Search mode.
  const RecordView entry = SelectedEntry(app);
  const std::vector<std::string> folders = ArtworkSearchFolders(s, entry);

  // 3. Every element the skin shows.
  ArtworkIndex& index = SharedArtworkIndex();
  // One pass per refresh: up to seven elements, several folders and four names each stat a folder
  // at most once.
  index.BeginPass();
  const bool toggling = s.ToggleSnap;
  for (const ElementRow& row : kElements) {
    Element& el = m.element(row.id);
    const bool snapLike = row.id == ElementId::SnapShot || row.id == ElementId::TitleSnapShot;
    // Hidden elements are skipped, except snapshot and title while toggling, because the toggle
    // needs both files.
    if (!(el.visible || (snapLike && toggling))) continue;
    std::string kind =
        row.kind ? std::string(row.kind)
                 : AltFolder(row.id == ElementId::AltElement1 ? s.AltElement1 : s.AltElement2);
    std::string shown;
    if (auto file = FindArtwork(index, folders, kind, entry[kRom], entry[kCloneOf])) {
      shown = FitPicture(*file, el.image, el.box);
    } else if (auto def = SkinPicture(m, row.defaultPicture)) {
      shown = FitPicture(*def, el.image, el.box);
    }
    // An element with neither its own nor a default picture gets "".
    el.picture = shown;
    if (row.id == ElementId::SnapShot) st.snapPicture = shown;
    if (row.id == ElementId::TitleSnapShot) st.titlePicture = shown;
  }

  // 4. Arm the video check.
  const Element& snap = m.element(ElementId::SnapShot);
  const bool preview3d = m.element(ElementId::Model3D).visible;
  const bool playing = hooks.VideoPlaying && hooks.VideoPlaying();
  // Armed only for a 3D preview or a video snapshot, when nothing plays and neither video timer
  // already runs, so a running check is not restarted.
  if ((preview3d || (snap.visible && snap.useVideos)) && !playing &&
      !app.loop.Get("timCheckForVid").Enabled() && !app.loop.Get("timcheckforvidend").Enabled()) {
    app.loop.Get("timCheckForVid").Enable();
  }

  // 5. The toggle starts from what the visible box shows now.
  if (toggling) {
    // The toggle starts from the title when the title box is visible, else from the snapshot.
    st.togglePicture =
        m.element(ElementId::TitleSnapShot).visible ? st.titlePicture : st.snapPicture;
  }

  // 6. The 3D model.
  if (s.UseModels && preview3d) {
    // Every choice turns the model back to its starting angle, even when it stays the same.
    ++m.cabinet.choices;
    // The model is chosen again for every selection.
    m.cabinet.model = ChooseModel(fs::path(AppPath()), entry);
  }

  // 7.
  m.artworkStale = false;
}

// Waits while a video plays and has not ended; unset hooks count as no video.
void ToggleSnapTick(App& app, ArtworkState& st, const ArtworkHooks& hooks) {
  if (hooks.VideoPlaying && hooks.VideoPlaying() && !(hooks.VideoEnded && hooks.VideoEnded()))
    return;
  ScreenModel& m = app.model;
  // A toggle file that is neither the snapshot nor the title (left from an earlier selection) is
  // dropped so the toggle starts again.
  if (!st.togglePicture.empty() && st.togglePicture != st.snapPicture &&
      st.togglePicture != st.titlePicture) {
    st.togglePicture.clear();
  }
  // Alternates: showing the snapshot gives the title, anything else gives the snapshot. With
  // snapshot "a.png" and no title, next is "" and falls back to "a.png", so the box keeps the
  // snapshot.
  std::string next = st.togglePicture == st.snapPicture ? st.titlePicture : st.snapPicture;
  if (next.empty()) next = !st.snapPicture.empty() ? st.snapPicture : st.titlePicture;

  // The snapshot box shows the toggle; a skin that shows only the title shows it there, fitted to
  // that box.
  Element& box = m.element(ElementId::SnapShot).visible ? m.element(ElementId::SnapShot)
                                                        : m.element(ElementId::TitleSnapShot);
  st.togglePicture = FitPicture(next, box.image, box.box);
  box.picture = st.togglePicture;

  // Form units to pixels, 15 when UnitsPerPixel is not set: a left of 1500 units is pixel 100.
  const float upp = m.UnitsPerPixel > 0 ? static_cast<float>(m.UnitsPerPixel) : 15.f;
  const Rect& r = box.image;
  const float l = r.left / upp, t = r.top / upp, rr = r.right() / upp, b = r.bottom() / upp;
  st.toggleCorners = {{{l, t}, {rr, t}, {l, b}, {rr, b}}};
}

bool ModelConditionHolds(std::string_view condition, const RecordView& entry) {
  const size_t eq = condition.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view fieldText = TrimView(condition.substr(0, eq));
  int field = -1;
  // The field number must be one or two digits; "5=" gives field 5, while an empty, longer or
  // non-digit number makes the condition fail.
  if (fieldText.size() == 1 || fieldText.size() == 2) {
    field = 0;
    for (char c : fieldText) {
      if (c < '0' || c > '9') return false;
      field = field * 10 + (c - '0');
    }
  }
  if (field < 0 || field >= kFieldCount) return false;
  const std::string value = LowerAscii(entry[field]);
  std::string pattern = LowerAscii(TrimView(condition.substr(eq + 1)));
  const bool starFirst = !pattern.empty() && pattern.front() == '*';
  const bool starLast = pattern.size() > 1 && pattern.back() == '*';
  // Without stars the value must equal the pattern, both lower-cased.
  if (!starFirst && !starLast) return value == pattern;
  if (starFirst && !starLast) return value.starts_with(pattern.substr(1));
  // Stars at both ends: "*neo*" holds for any value containing "neo".
  if (starFirst && starLast)
    return value.find(pattern.substr(1, pattern.size() - 2)) != std::string::npos;
  // "*" at the end only: taken as stars at both ends after dropping the first character.
  const std::string inner = pattern.size() >= 2 ? pattern.substr(1, pattern.size() - 2) : "";
  return value.find(inner) != std::string::npos;
}

namespace {

bool ModelExists(const fs::path& appFolder, const std::string& name) {
  // Names with '/', "." or ".." could reach outside the models folder and are refused; a model
  // needs models/<name>/<name>.x.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return false;
  return FindFileNoCase(appFolder / "models" / name / (name + ".x")).has_value();
}

}  // namespace

std::string ChooseModel(const fs::path& appFolder, const RecordView& entry) {
  const std::string rom(entry[kRom]), parent(entry[kCloneOf]);
  if (ModelExists(appFolder, rom)) return rom;
  if (ModelExists(appFolder, parent)) return parent;

  // Without the file, or when it cannot be read, no model is chosen.
  auto ini = FindFileNoCase(appFolder / "3dModels.ini");
  if (!ini) return "";
  std::ifstream in(*ini, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view t = TrimView(line);
    if (t.empty() || t.front() == '#') continue;
    // The first line beginning "default" in any case ends the scan, so rules after it are never
    // tried.
    if (StartsWithNoCase(t, "default")) {
      const size_t eq = t.find('=');
      if (eq == std::string_view::npos) return "";
      const std::string file = Trim(t.substr(eq + 1));
      if (file.empty()) return "";
      // The default names a file below the models folder; it may not climb out of it.
      const fs::path rel = NativePath(file).relative_path();
      for (const auto& part : rel)
        if (part == "..") return "";
      // Returns the file text as written in the ini, not the path found on disk.
      return FindFileNoCase(appFolder / "models" / rel) ? file : "";
    }
    // A rule line is "model: condition; condition; ..."; lines without a colon are skipped.
    const size_t colon = t.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string model = Trim(t.substr(0, colon));
    // A rule for a model whose folder or ".x" file is missing is skipped.
    if (!ModelExists(appFolder, model)) continue;
    // Missing conditions hold: a rule with fewer than three tests only those it has.
    bool all = true;
    for (std::string_view cond : SplitView(t.substr(colon + 1), ';')) {
      if (TrimView(cond).empty()) continue;
      if (!ModelConditionHolds(cond, entry)) {
        all = false;
        break;
      }
    }
    if (all) return model;
  }
  return "";
}

std::string PrimaryFolderArtwork(const Settings& s, bool enabled, std::string_view kindFolder,
                                 const RecordView& entry, Rect& image, const Rect& box,
                                 const fs::path& skinFolder, std::string_view defaultPicture) {
  if (!enabled) return "";
  std::string primary = PrimaryFolder(s);
  ArtworkIndex& index = SharedArtworkIndex();
  // A separate pass from cabRefresh, so folders changed since then are read again.
  index.BeginPass();
  if (!primary.empty()) {
    if (primary.back() != '\\') primary += '\\';
    const std::string dir = primary + std::string(kindFolder);
    const std::string rom(entry[kRom]);
    // The ROM name is used when its ".png" or ".jpg" exists, else the parent name.
    const bool own = index.Find(dir, rom + ".png") || index.Find(dir, rom + ".jpg");
    const std::string name(own ? entry[kRom] : entry[kCloneOf]);
    if (auto f = index.Find(dir, name + ".png")) return FitPicture(*f, image, box);
    if (auto f = index.Find(dir, name + ".jpg")) return FitPicture(*f, image, box);
  }
  // The skin default is tried also when no primary folder is set.
  if (auto def = FindFileNoCase(skinFolder / std::string(defaultPicture)))
    return FitPicture(*def, image, box);
  return "";
}

}  // namespace tv
