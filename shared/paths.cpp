#include "shared/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "shared/log.h"
#include "shared/text.h"
#include "shared/user_folder.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

std::string& AppPathStorage() {
  static std::string path;
  return path;
}

// Cached listing of one folder: lower-cased name → real name. A listing is re-read when the
// folder's modification time changes (a file added, removed or renamed in it). A folder's time
// stamp is coarse (a few ms on ext4), so a listing read within a moment of the last change may
// miss a file made in the same tick: such a "racy" listing is checked again on a miss, and a hit
// from it is confirmed to exist.
struct Listing {
  struct timespec mtime {};
  struct timespec readAt {};
  bool valid = false;
  std::unordered_map<std::string, std::string> names;

  bool Racy() const { return readAt.tv_sec - mtime.tv_sec < 2; }
};

std::mutex gCacheMutex;
std::unordered_map<std::string, Listing> gListings;

void ReadListing(const fs::path& dir, const struct stat& st, Listing& l) {
  l.names.clear();
  l.mtime = st.st_mtim;
  ::clock_gettime(CLOCK_REALTIME, &l.readAt);
  l.valid = true;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string real = it->path().filename().string();
    // Names that differ only in case: the same one wins on every run, whatever the order.
    auto [slot, added] = l.names.emplace(LowerAscii(real), real);
    if (!added && real < slot->second) slot->second = real;
  }
}

const std::string* FindInListing(const Listing& l, const std::string& name) {
  auto it = l.names.find(LowerAscii(name));
  return it == l.names.end() ? nullptr : &it->second;
}

const std::string* LookupNoCase(const fs::path& dir, const std::string& name) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  Listing& l = gListings[dir.string()];
  if (!l.valid || l.mtime.tv_sec != st.st_mtim.tv_sec || l.mtime.tv_nsec != st.st_mtim.tv_nsec) {
    ReadListing(dir, st, l);
  }
  const std::string* real = FindInListing(l, name);
  if (l.Racy()) {
    struct stat fst {};
    if (!real || ::lstat((dir / *real).c_str(), &fst) != 0) {
      ReadListing(dir, st, l);
      real = FindInListing(l, name);
    }
  }
  return real;
}

}  // namespace

const std::string& AppPath() {
  return AppPathStorage();
}

void SetAppPath(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  AppPathStorage() = std::move(path);
}

fs::path InitAppFolder(int argc, char** argv) {
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--appdir" && i + 1 < argc) {
      dir = argv[i + 1];
      break;
    }
    if (a.substr(0, 9) == "--appdir=") {
      dir = std::string(a.substr(9));
      break;
    }
  }
  if (dir.empty()) {
    if (const char* home = std::getenv("TORVALLE_HOME"); home && *home) dir = home;
  }
  if (dir.empty()) {
    std::string note;
    dir = ChooseAppFolder(ProgramFolder(), &note);
    if (!note.empty()) Log(note);
  }
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  if (!ec) dir = abs.lexically_normal();
  SetAppPath(dir.string());
  return fs::path(AppPath());
}

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

std::string ResolveAppPath(std::string_view value) {
  std::string v = Trim(value);
  if (v.empty()) return v;
  if (v.front() == '\\') v = AppPath() + "\\" + v;
  if (v.back() != '\\') v += '\\';
  return v;
}

fs::path NativePath(std::string_view text) {
  std::string_view t = text;
  if (t.size() >= 2 && t[1] == ':' &&
      ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z'))) {
    t.remove_prefix(2);
  }
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    if (c == '\\' || c == '/') {
      if (!out.empty() && out.back() == '/') continue;
      out += '/';
    } else {
      out += c;
    }
  }
  return fs::path(out);
}

std::string NativeFolderText(std::string_view text) {
  const std::string resolved = ResolveAppPath(text);
  if (resolved.empty()) return {};
  std::string out = NativePath(resolved).string();
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

std::optional<fs::path> FindFileNoCase(const fs::path& path) {
  std::error_code ec;
  // The system reads a name only up to a NUL: "..\0x" would be found as "..".
  if (path.empty() || path.native().find('\0') != std::string::npos) return std::nullopt;
  if (fs::exists(path, ec)) return path;
  std::lock_guard<std::mutex> lock(gCacheMutex);
  fs::path built = path.has_root_path() ? path.root_path() : fs::path(".");
  bool relative = !path.has_root_path();
  fs::path rel = path.relative_path();
  for (const fs::path& part : rel) {
    std::string name = part.string();
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      built /= part;
      continue;
    }
    fs::path exact = built / part;
    if (fs::exists(exact, ec)) {
      built = exact;
      continue;
    }
    const std::string* real = LookupNoCase(built, name);
    if (!real) return std::nullopt;
    built /= *real;
  }
  if (relative) built = built.lexically_relative(".");
  return built;
}

std::optional<fs::path> FindFileNoCase(std::string_view text) {
  return FindFileNoCase(NativePath(text));
}

bool FileExistsNoCase(std::string_view text) {
  return FindFileNoCase(text).has_value();
}

}  // namespace tv
