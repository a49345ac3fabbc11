#include "generator/line_reader.h"

namespace tv::gen {
namespace {

// Takes one line from text at pos; pos moves past its line end.
void TakeLine(std::string_view text, size_t& pos, std::string& line) {
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line.assign(text.data() + pos, end - pos);
  pos = end;
  if (pos == text.size()) return;
  if (text[pos++] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
}

}  // namespace

bool StringLines::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  TakeLine(text_, pos_, line);
  return true;
}

std::unique_ptr<FileLines> FileLines::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return nullptr;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return nullptr;
  return std::unique_ptr<FileLines>(new FileLines(f));
}

FileLines::~FileLines() {
  std::fclose(f_);
}

bool FileLines::Fill() {
  if (eof_) return false;
  buf_.erase(0, pos_);
  pos_ = 0;
  size_t old = buf_.size();
  buf_.resize(old + 65536);
  size_t n = std::fread(buf_.data() + old, 1, 65536, f_);
  buf_.resize(old + n);
  if (n == 0) eof_ = true;
  return n > 0;
}

bool FileLines::AtEnd() {
  if (pos_ < buf_.size()) return false;
  return !Fill();
}

bool FileLines::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  // Make sure the whole line and the byte after a closing CR are in the buffer.
  for (;;) {
    size_t end = buf_.find_first_of("\r\n", pos_);
    if (end != std::string::npos && end + 1 < buf_.size()) break;
    if (!Fill()) break;
  }
  TakeLine(buf_, pos_, line);
  return true;
}

}  // namespace tv::gen
