// The "$info=" index on arbitrary bytes, fed in chunks whose size the first byte chooses: it must
// never crash, give the same index whatever the chunking, and every entry it finds must lie in
// the file and begin with its "$info=" line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/info/dat_index.h"

namespace {

tv::DatIndex Build(std::string_view bytes, size_t chunk) {
  tv::DatIndexBuilder b;
  for (size_t at = 0; at < bytes.size(); at += chunk) b.Feed(bytes.substr(at, chunk));
  return b.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = data[0] % 64 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const tv::DatIndex whole = Build(bytes, bytes.size() + 1);
  const tv::DatIndex pieces = Build(bytes, chunk);
  if (whole.EntryCount() != pieces.EntryCount() || whole.NameCount() != pieces.NameCount())
    std::abort();
  // Look every word of the input up: the entry found must be the same and well placed.
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find_first_of(", \t\r\n=", at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view name = bytes.substr(at, end - at);
    auto a = whole.Find(name);
    auto b = pieces.Find(name);
    if (a.has_value() != b.has_value() || (a && !(*a == *b))) std::abort();
    if (a &&
        (a->offset + a->length > bytes.size() || !bytes.substr(a->offset).starts_with("$info=")))
      std::abort();
    at = end + 1;
  }
  return 0;
}
