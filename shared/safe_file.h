// Reading whole files, and replacing files so that a power cut leaves the old file or the new one,
// never half of one: the new text goes to a temporary file in the same folder, is flushed to disk
// and renamed over the old file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Reads the whole file into out. False (and out empty) when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

// The whole text of a file for reading, without copying it: a regular file is mapped into
// memory (read-only), anything else is read. Meant for short-lived reading of large files that
// are replaced, never truncated, by their writers (ReplaceFileContents makes a new file).
class FileText {
 public:
  FileText() = default;
  explicit FileText(std::string text) : copy_(std::move(text)) {}
  ~FileText();
  FileText(FileText&& other) noexcept;
  FileText& operator=(FileText&& other) noexcept;
  // A copy holds the text in memory.
  FileText(const FileText& other) : copy_(other.view()) {}
  FileText& operator=(const FileText& other) {
    if (this != &other) *this = FileText(std::string(other.view()));
    return *this;
  }

  // False (and the text empty) when the file cannot be opened or is a folder.
  bool Open(const std::filesystem::path& file);
  std::string_view view() const { return map_ ? std::string_view(map_, size_) : copy_; }

 private:
  void Close();
  const char* map_ = nullptr;
  size_t size_ = 0;
  std::string copy_;
};

// Removes the temporary files that writers killed before their rename left in folder: those
// whose writing process no longer runs (the name carries its process id). Every commit sweeps
// its folder; programs sweep the folders they own at start. Returns how many were removed (and
// logs them).
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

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

// Replaces many files together (the rebuild's lists): Add writes each new text to its temporary
// file at once; Commit pushes them all to disk in one go, so the disk and its journal are waited
// for once rather than once per file, then renames each over its target and syncs each folder
// once. A power cut at any moment still leaves every file either old or new.
class SafeFileBatch {
 public:
  SafeFileBatch() = default;
  ~SafeFileBatch();  // the targets of a batch never committed stay as they were
  SafeFileBatch(const SafeFileBatch&) = delete;
  SafeFileBatch& operator=(const SafeFileBatch&) = delete;

  // Writes data to a temporary file next to file. False (and error set) when it cannot be
  // written; the file is then left out of the batch and keeps its old contents.
  bool Add(const std::filesystem::path& file, std::string_view data, std::string* error = nullptr);

  // The same for a text written piece by piece: Begin, any number of Write, then End (false,
  // and the file left out of the batch, when anything on the way failed).
  bool Begin(const std::filesystem::path& file, std::string* error = nullptr);
  void Write(std::string_view data);
  bool End(std::string* error = nullptr);

  struct Failure {
    size_t index;  // position of the file among those Add accepted
    std::filesystem::path file;
    std::string message;
  };
  // Makes every added file durable and renames it over its target. A file listed as failed
  // keeps its old contents. The batch is empty afterwards.
  std::vector<Failure> Commit();

  size_t size() const { return pending_.size(); }

 private:
  struct Pending {
    std::filesystem::path target;
    std::filesystem::path temp;
  };
  std::vector<Pending> pending_;
  void Discard();  // drops the file between Begin and End
  Pending open_;   // the file between Begin and End
  int fd_ = -1;
  int errno_ = 0;
};

}  // namespace tv
