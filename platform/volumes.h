// Folders written with a disc's volume label instead of a drive ("MYDISC\roms\"): the label is
// looked up among the mounted volumes and replaced by that volume's mount point.
//
// The drive table lists every mounted block device (from /proc/self/mounts) with its volume label
// (from /dev/disk/by-label) in upper case, "(no label)" for a volume without one. Labels of any
// length are found (the old 13-character limit of the label buffer is not kept).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct DriveRow {
  std::string root;   // mount point with a final "/" ("/media/op/GAMES/")
  std::string label;  // upper case; "(NO LABEL)" when the volume has an empty label
};
using DriveTable = std::vector<DriveRow>;

// The table of this machine, in mount order (first mount of a device only).
DriveTable ReadDriveTable();
// The same from given files, for tests: a by-label folder of symbolic links and a mounts file.
DriveTable ReadDriveTableFrom(const std::filesystem::path& by_label_dir,
                              const std::filesystem::path& mounts_file);

// Replaces where the drive table comes from (tests); an empty function restores the real one.
void SetDriveTableSource(std::function<DriveTable()> source);

struct VolumeResolution {
  std::string path;  // the resolved folder, or the text unchanged when no drive carries the label
  bool found = false;
};

// Splits the text at its first "\" (or "/"): the part before is a volume label, compared with the
// table's labels in upper case. A drive carrying it gives its mount point followed by the rest
// ("GAMES\roms\" → "/media/op/GAMES/roms\"); a label alone gives the mount point. Text that
// begins with a separator (a Linux or application-relative path) is never a label.
VolumeResolution ResolveVolume(std::string_view text);

// Returns the folder with a leading volume label replaced by its mount point; a folder whose first
// component is no known label is returned unchanged.
std::string ResolveVolumePath(std::string_view folder);

}  // namespace tv
