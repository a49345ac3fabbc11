// A scratch application folder for fuzz targets whose readers take a file rather than text: made
// once per process in memory (/dev/shm when there is one, so that the writers' syncs cost
// nothing) and removed at exit. It becomes the application folder (AppPath).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "shared/paths.h"

namespace tv::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tv-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    SetAppPath(path_.string());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (making its folders); aborts when it cannot, since every
  // later check would then test nothing.
  void Put(const std::filesystem::path& relative, std::string_view data) const {
    std::error_code ec;
    std::filesystem::create_directories((path_ / relative).parent_path(), ec);
    std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) std::abort();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tv::fuzz
