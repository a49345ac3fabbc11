// The -listxml reader on any text, fed whole and in pieces: both must give the same records.
#include <cstdint>
#include <string>
#include <vector>

#include "generator/listxml.h"

namespace {

// Collects each record the reader reports as its formatted line, feeding the text in slices of
// piece bytes; *ok turns false at the first failed Feed or Finish, and no later slice is fed.
std::vector<std::string> Read(std::string_view text, size_t piece, bool* ok) {
  std::vector<std::string> lines;
  tv::gen::ListXmlReader reader(
      [&](tv::GameRecord& r) { lines.push_back(tv::FormatRecordLine(r)); });
  *ok = true;
  for (size_t i = 0; i < text.size() && *ok; i += piece) *ok = reader.Feed(text.substr(i, piece));
  if (*ok) *ok = reader.Finish();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The piece ranges from 1 to 61 bytes; for example, a first byte of 130 gives 1 + 130 % 61 = 9.
  const size_t piece = 1 + data[0] % 61;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool okWhole = false, okPieces = false;
  // A piece one byte longer than the text feeds it in a single call.
  auto whole = Read(text, text.size() + 1, &okWhole);
  auto pieces = Read(text, piece, &okPieces);
  // Whole and sliced reading must agree on success and on every record line, in order.
  if (okWhole != okPieces || whole != pieces) __builtin_trap();
  return 0;
}
