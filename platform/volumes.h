// Folders written with a disc's volume label instead of a drive ("MYDISC\roms\"): the label is
// looked up among the mounted volumes and replaced by that volume's mount point.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// Returns the folder with a leading volume label replaced by its mount point; a folder whose first
// component is no known label is returned unchanged.
std::string ResolveVolumePath(std::string_view folder);

}  // namespace tv
