// Reading whole files, and replacing files so that a power cut leaves the old file or the new one,
// never half of one: the new text goes to a temporary file in the same folder, is flushed to disk
// and renamed over the old file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// Reads the whole file into out. False (and out empty) when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

// Replaces (or creates) the file with data. False when the folder or file cannot be written;
// the old file is then left untouched and the temporary file removed.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view data,
                         std::string* error = nullptr);

// For writers that produce a large file piece by piece.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(std::filesystem::path target);
  ~SafeFileWriter();  // a writer never committed leaves the old file as it was
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  bool ok() const { return fd_ >= 0 && !failed_; }
  void Write(std::string_view data);
  // Flushes, syncs and renames over the target. False when anything failed on the way.
  bool Commit(std::string* error = nullptr);

 private:
  void Flush();
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string buffer_;
  int fd_ = -1;
  bool failed_ = false;
  int errno_ = 0;
};

}  // namespace tv
