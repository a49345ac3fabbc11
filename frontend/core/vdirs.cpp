/*
 * Reads the virtual directories of dirs.ini, the lines between a start and an end tag where each
 * "[path]" is followed by five lines, into the per-directory vectors of CatalogueLists.
 * OpenVdirsInitial uses the quick reading (exact lower-case tags, first three lines only) and
 * leaves CurrentDir alone. OpenVdirs uses the full reading, builds each directory's list through
 * SetupLists and writes the list files in one batch made durable at the end. populateList turns
 * the current directory into the lines, caption and logo to show.
 */
#include "frontend/core/vdirs.h"

#include <system_error>

#include "frontend/core/favorites.h"
#include "frontend/core/list_files.h"
#include "frontend/core/search.h"
#include "shared/log.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"
#include "shared/val.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

struct Tags {
  std::string_view start, end, path;
  bool noCase;
};
constexpr Tags kFullTags{"[STARTVD]", "[/STARTVD]", "[PATH]", true};
constexpr Tags kQuickTags{"[startvd]", "[/startvd]", "[path]", false};

bool Begins(std::string_view line, std::string_view tag, bool noCase) {
  return noCase ? StartsWithNoCase(line, tag) : line.substr(0, tag.size()) == tag;
}

bool DirsIniText(std::string& text) {
  fs::path file = DirsIniPath();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  // A file that exists but cannot be read still counts as present: its text is left empty, so the
  // readers find no blocks.
  if (!ReadWholeFile(file, text)) {
    Log("cannot read " + file.string());
    text.clear();
  }
  return true;
}

}  // namespace

// Example: "Logo=arcade.png" with '=' gives "arcade.png", "a=b=c" gives "b", and text without the
// separator gives ""; the result is not trimmed.
std::string SplitElement1(std::string_view text, char sep) {
  size_t a = text.find(sep);
  if (a == std::string_view::npos) return {};
  size_t b = text.find(sep, a + 1);
  return std::string(text.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
}

std::vector<VdirBlock> ParseVdirBlocks(std::string_view text, bool full) {
  const Tags& tags = full ? kFullTags : kQuickTags;
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) {
    lines.push_back(TrimView(line));
    return true;
  });
  std::vector<VdirBlock> blocks;
  size_t next = 0;
  std::string_view cur;
  auto read = [&]() {
    if (next >= lines.size()) return false;
    cur = lines[next++];
    return true;
  };
  // Up to the start of the block of virtual directories.
  for (;;) {
    if (!read()) return blocks;
    if (Begins(cur, tags.start, tags.noCase)) break;
  }
  while (!Begins(cur, tags.end, tags.noCase)) {
    // Up to the next "[path]"; the closing tag or the end of the file ends the walk.
    while (!Begins(cur, tags.path, tags.noCase)) {
      // Lines before the next "[path]" are skipped; blocks already read are kept when the end tag
      // or the file's end comes first.
      if (Begins(cur, tags.end, tags.noCase) || !read()) return blocks;
    }
    // Five lines follow "[path]" (the quick reader does not look at lines 4 and 5).
    std::string_view l[5];
    for (auto& line : l) {
      if (!read()) return blocks;  // cut short by the end of the file: not built
      line = cur;
    }
    VdirBlock b;
    b.logo = SplitElement1(l[0], '=');
    b.caption = SplitElement1(l[1], '=');
    b.clones = ToInt16(Val(SplitElement1(l[2], '=')));
    if (full) {
      // Search and filters are split at ':' rather than '=', so "Search:x=y" keeps its '=' as
      // "x=y"; a second ':' would end the value there.
      b.search = SplitElement1(l[3], ':');
      b.filters = SplitElement1(l[4], ':');
    }
    blocks.push_back(std::move(b));
    // The line after the block is read here and tested by both loops, so it may be the end tag or
    // the next "[path]" directly.
    if (!read()) return blocks;
  }
  return blocks;
}

int CountPathLines(std::string_view text) {
  int count = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (TrimView(line) == "[path]") ++count;
    return true;
  });
  return count;
}

VdirsStatus OpenVdirsInitial(CatalogueLists& lists) {
  std::string text;
  if (!DirsIniText(text)) return VdirsStatus::kDirsIniMissing;
  // Directories are numbered from the current CurrentDir on, which is not advanced; with no
  // blocks, LastDir ends one below it.
  int d = lists.CurrentDir;
  for (const VdirBlock& b : ParseVdirBlocks(text, false)) {
    lists.EnsureDir(d);
    lists.DirLogo[static_cast<size_t>(d)] = b.logo;
    lists.DirCaption[static_cast<size_t>(d)] = b.caption;
    lists.DirClones[static_cast<size_t>(d)] = b.clones;
    ++d;
  }
  lists.LastDir = static_cast<int16_t>(d - 1);
  return VdirsStatus::kOk;
}

VdirsStatus OpenVdirs(CatalogueLists& lists, SearchContext& search,
                      const std::function<void(const std::string&)>& status,
                      std::vector<std::string>* errors) {
  std::string text;
  if (!DirsIniText(text)) return VdirsStatus::kDirsIniMissing;
  auto show = [&](const std::string& s) {
    if (status) status(s);
  };
  auto failed = [&](int d, const std::string& error) {
    Log("cannot write list " + std::to_string(d) + ": " + error);
    show("Unable to Write List " + std::to_string(d));
    if (errors) errors->push_back(error);
  };
  // The lists are made durable together once all are written.
  SafeFileBatch batch;
  std::vector<int> batched;  // directory of each file in the batch
  // Lists are written through one small buffer, which stays in the cache.
  constexpr size_t kChunk = 256 * 1024;
  std::string listText;
  // AppendBuiltList stops after the line that crosses kChunk, so a chunk can run one line past it;
  // the extra 64 KiB of room is for that overshoot.
  listText.reserve(kChunk + 64 * 1024);
  for (const VdirBlock& b : ParseVdirBlocks(text, true)) {
    int d = lists.CurrentDir;
    lists.EnsureDir(d);
    size_t i = static_cast<size_t>(d);
    lists.DirLogo[i] = b.logo;
    lists.DirCaption[i] = b.caption;
    lists.DirClones[i] = b.clones;
    lists.DirSearch[i] = b.search;
    show("Checking \r\nVDirectory\r\n" + std::to_string(d));
    // Only the text FAVORITES, in any case, marks the favorites directory, whose entries come from
    // the favorites list instead of a search.
    if (UpperAscii(b.search) != "FAVORITES") {
      SetupLists(lists, search, b.search, b.clones, b.filters);
      std::string error;
      bool written = BeginListFile(d, batch, &error);
      // Each pass writes from entry next on and gets back where to continue; an empty result
      // writes no text, but its file is still begun and ended.
      for (size_t next = 0; written && next < search.built.size();) {
        listText.clear();
        next = AppendBuiltList(lists, search, listText, next, kChunk);
        batch.Write(listText);
      }
      // batched gets d only when its file ended, in that order, and the commit's failure indices
      // are looked up in it.
      if (written && batch.End(&error)) {
        batched.push_back(d);
      } else {
        failed(d, error);
      }
    } else {
      lists.dirs[i].clear();
      LoadFavList(lists, d);
      lists.FavoriteDir = d;
    }
    // Stops at the largest 16-bit number so that CurrentDir + 1 cannot overflow int16_t.
    if (d >= 32767) break;  // CurrentDir is a 16-bit number
    lists.CurrentDir = static_cast<int16_t>(d + 1);
  }
  for (const auto& f : batch.Commit()) failed(batched[f.index], f.message);
  lists.LastDir = static_cast<int16_t>(lists.CurrentDir - 1);
  return VdirsStatus::kOk;
}

VisibleList populateList(const CatalogueLists& lists, const PopulateOptions& options) {
  VisibleList v;
  int d = lists.CurrentDir;
  std::string caption = d >= 0 && static_cast<size_t>(d) < lists.DirCaption.size()
                            ? lists.DirCaption[static_cast<size_t>(d)]
                            : std::string();
  if (options.showPath) {
    v.setPathCaption = true;
    v.pathCaption = caption;
  }

  const std::string app = AppPath();
  auto defaultLogo = [&]() {
    // With LogoGeneration on but no default.png found, neither a logo nor hideLogo is set.
    if (auto found = FindFileNoCase(fs::path(app) / "logos" / "default.png")) {
      v.LogoImage = found->string();
      v.prepareLogo = true;
    }
  };
  std::string logo = d >= 0 && static_cast<size_t>(d) < lists.DirLogo.size()
                         ? lists.DirLogo[static_cast<size_t>(d)]
                         : std::string();
  if (!logo.empty()) {
    bool png =
        logo.size() >= 4 && EqualsNoCase(std::string_view(logo).substr(logo.size() - 4), ".png");
    auto file = FindFileNoCase(std::string_view(app + "\\logos\\" + logo));
    // A logo that is not a ".png" is handed on whether or not it exists.
    bool found = !png || file.has_value();
    // Example: a missing "arcade.png" falls back to default.png when LogoGeneration is on, while
    // an existing one is shown with prepareLogo set.
    if (options.showLogo && found) {
      v.LogoImage = file ? file->string() : NativePath(app + "\\logos\\" + logo).string();
      v.prepareLogo = png;
    } else if (options.LogoGeneration) {
      defaultLogo();
    } else {
      v.hideLogo = true;
    }
  } else if (options.LogoGeneration) {
    defaultLogo();
  } else {
    v.hideLogo = true;
  }

  // At most N entries are shown, and the first entry with an empty ROM field ends the list early.
  int64_t limit = std::min<int64_t>(lists.Count(d), lists.N);
  for (int64_t e = 0; e < limit; ++e) {
    const RecordView& r = lists.Entry(d, e);
    if (r[kRom].empty()) break;
    v.items.emplace_back(r[kDescription]);
  }
  if (v.items.empty()) {
    v.items.emplace_back(kNoGamesAvailable);
    v.noGames = true;
  }
  v.selected = 0;
  return v;
}

}  // namespace tv
