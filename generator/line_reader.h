// Sequential text input, one line at a time, as the old generator read its files: a line ends at
// CR LF, LF or a lone CR (dat files come from every kind of editor), and the end-of-file test is
// true as soon as no byte is left, so a file ending in a line break has no empty last line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tv::gen {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end; false (and line empty) at the end of the input.
  virtual bool ReadLine(std::string& line) = 0;
  virtual bool AtEnd() = 0;
};

// Lines of a text held in memory (tests, fuzzing).
class StringLines : public LineSource {
 public:
  explicit StringLines(std::string text) : text_(std::move(text)) {}
  bool ReadLine(std::string& line) override;
  bool AtEnd() override { return pos_ >= text_.size(); }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Lines of a file, read in large blocks.
class FileLines : public LineSource {
 public:
  // Nothing when the file cannot be opened.
  static std::unique_ptr<FileLines> Open(const std::filesystem::path& file);
  ~FileLines() override;
  bool ReadLine(std::string& line) override;
  bool AtEnd() override;

 private:
  explicit FileLines(std::FILE* f) : f_(f) {}
  bool Fill();
  std::FILE* f_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
};

}  // namespace tv::gen
