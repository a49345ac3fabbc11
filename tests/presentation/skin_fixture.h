// A skin folder in a temporary directory, written file by file by a test.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "frontend/presentation/text_measure.h"

namespace tv::testing {

// Each instance owns a new folder named from the process id, a process-wide counter and the
// running test's name, so two folders in one test or in parallel test processes do not share a
// path; the destructor deletes it.
class SkinDir {
 public:
  SkinDir() {
    static std::atomic<int> counter{0};
    // current_test_info is null outside a running test, hence the fallback name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("tv-skin-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             (info ? info->name() : "x"));
    // Clears anything left at the same path by an earlier run before creating it empty.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~SkinDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& path() const { return root_; }
  // Creates any subfolders named in name, truncates an existing file and writes the bytes
  // unchanged, so CRLF endings reach the reader as given.
  void Write(std::string_view name, std::string_view text) const {
    auto p = root_ / std::string(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

// Lines 300 units high; 100 units a character.
inline TextSize FixedMeasure(const FontSpec&, std::string_view text) {
  // Width is 100 per byte of text regardless of font, e.g. "  < " measures 400.
  return TextSize{static_cast<int32_t>(text.size()) * 100, 300};
}

}  // namespace tv::testing
