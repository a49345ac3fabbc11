#include "platform/volumes.h"

namespace tv {

std::string ResolveVolumePath(std::string_view folder) { return std::string(folder); }

}  // namespace tv
