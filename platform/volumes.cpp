/*
 * Builds a table of mounted devices and their upper-case labels from udev's by-label links and the
 * mounts file, then swaps a folder's leading label for that device's mount point. A function set
 * through SetDriveTableSource takes the place of the real files while it is set.
 */
#include "platform/volumes.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <set>

#include "shared/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// Guards only gSource; ReadDriveTable copies the function under the lock and calls it after
// releasing it.
std::mutex gSourceMutex;
std::function<DriveTable()> gSource;

// udev writes unusual bytes of a label as "\xHH".
std::string DecodeUdevName(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Needs four bytes from the backslash on, so a "\x" cut short at the end is kept as it stands.
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
        std::isxdigit((unsigned char)s[i + 2]) && std::isxdigit((unsigned char)s[i + 3])) {
      out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// /proc/self/mounts writes blanks and other bytes of paths as "\ooo" (octal).
std::string DecodeMountField(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Three octal digits make one byte: "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7' && s[i + 2] >= '0' &&
        s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
      out.push_back(
          static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

std::string Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  // A path that cannot be resolved, such as a dangling link, falls back to its lexical form, so it
  // can still be compared as text.
  return ec ? p.lexically_normal().string() : c.string();
}

}  // namespace

DriveTable ReadDriveTableFrom(const fs::path& by_label_dir, const fs::path& mounts_file) {
  // Device (canonical) → label.
  std::vector<std::pair<std::string, std::string>> labels;
  std::error_code ec;
  // A missing or unreadable by-label folder leaves the list empty; every mounted device then gets
  // the no-label entry.
  for (fs::directory_iterator it(by_label_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string label = DecodeUdevName(it->path().filename().string());
    // Keyed by the link's resolved target, the device node, to match the canonical device taken
    // from the mounts file.
    labels.emplace_back(Canonical(it->path()), UpperAscii(label));
  }
  DriveTable table;
  std::ifstream in(mounts_file);
  std::string line;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    std::vector<std::string_view> f;
    for (std::string_view part : SplitView(line, ' '))
      if (!part.empty()) f.push_back(part);
    // A mounts line starts with the device and the mount point; lines with fewer fields are
    // skipped.
    if (f.size() < 2) continue;
    std::string device = DecodeMountField(f[0]);
    // Volumes are mounted from device nodes; proc, tmpfs and overlays name none.
    if (device.empty() || device[0] != '/') continue;
    std::string dev = Canonical(device);
    // A device mounted twice keeps only its first row.
    if (!seen.insert(dev).second) continue;
    DriveRow row;
    row.root = DecodeMountField(f[1]);
    // "/media/op/GAMES" becomes "/media/op/GAMES/", so the rest of a path can be appended as it
    // is.
    if (row.root.empty() || row.root.back() != '/') row.root.push_back('/');
    for (const auto& [d, l] : labels) {
      if (d == dev) {
        row.label = l;
        break;
      }
    }
    // Stored in upper case like every label, so "(no label)" finds it as any label is found.
    if (Trim(row.label).empty()) row.label = UpperAscii("(no label)");
    table.push_back(std::move(row));
  }
  return table;
}

DriveTable ReadDriveTable() {
  std::function<DriveTable()> source;
  {
    std::lock_guard<std::mutex> lock(gSourceMutex);
    source = gSource;
  }
  // Called outside the lock, so the source may itself call SetDriveTableSource.
  if (source) return source();
  return ReadDriveTableFrom("/dev/disk/by-label", "/proc/self/mounts");
}

void SetDriveTableSource(std::function<DriveTable()> source) {
  std::lock_guard<std::mutex> lock(gSourceMutex);
  gSource = std::move(source);
}

VolumeResolution ResolveVolume(std::string_view text) {
  VolumeResolution r;
  r.path = std::string(text);
  // Empty text, or text starting with a separator, comes back unchanged with found false.
  if (text.empty() || text[0] == '\\' || text[0] == '/') return r;
  size_t cut = text.find_first_of("\\/");
  // For "GAMES\roms\", cut is 5, the label is "GAMES" and the rest is "roms\"; text with no
  // separator is all label, with an empty rest.
  std::string label = UpperAscii(cut == std::string_view::npos ? text : text.substr(0, cut));
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  // The table is read again on each call, and the first matching row wins, so a label on two
  // drives finds the earlier mount.
  for (const DriveRow& d : ReadDriveTable()) {
    if (d.label == label) {
      r.path = d.root + std::string(rest);
      r.found = true;
      return r;
    }
  }
  return r;
}

std::string ResolveVolumePath(std::string_view folder) {
  return ResolveVolume(folder).path;
}

}  // namespace tv
