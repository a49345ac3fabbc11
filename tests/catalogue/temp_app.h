// A throw-away application folder for tests: files are written below it and AppPath() points at it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/paths.h"
#include "shared/safe_file.h"

namespace tv::testing {

// Each instance creates a fresh folder under the system temporary directory and hands it to
// SetAppPath, so code under test resolves its files there; the destructor removes the folder and
// everything written below it.
class TempApp {
 public:
  TempApp() {
    std::string templ = (std::filesystem::temp_directory_path() / "tv-cat-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of templ in place, which is why the template is a
    // writable std::string rather than a literal.
    dir_ = ::mkdtemp(templ.data());
    SetAppPath(dir_.string());
  }
  ~TempApp() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if the folder is already gone.
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(std::string_view rel) const { return dir_ / std::string(rel); }

  void Write(std::string_view rel, std::string_view text) const {
    auto p = path(rel);
    // Missing parent folders are created first, so a nested path such as "logos/default.png" works
    // on an empty folder.
    std::filesystem::create_directories(p.parent_path());
    ReplaceFileContents(p, text);
  }
  void Touch(std::string_view rel) const { Write(rel, ""); }
  std::string Read(std::string_view rel) const {
    std::string out;
    ReadWholeFile(path(rel), out);
    return out;
  }
  bool Exists(std::string_view rel) const { return std::filesystem::exists(path(rel)); }

 private:
  std::filesystem::path dir_;
};

}  // namespace tv::testing
