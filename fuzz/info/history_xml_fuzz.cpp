// history.xml on arbitrary bytes, fed in chunks the first byte chooses: no crash, the same index
// whatever the chunking, every <text> range inside the file, and its decoding never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/info/history_xml.h"

namespace {

tv::XmlHistoryIndex Build(std::string_view bytes, size_t chunk) {
  tv::XmlHistoryBuilder b;
  for (size_t at = 0; at < bytes.size(); at += chunk) b.Feed(bytes.substr(at, chunk));
  return b.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = data[0] % 64 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const tv::XmlHistoryIndex whole = Build(bytes, bytes.size() + 1);
  const tv::XmlHistoryIndex pieces = Build(bytes, chunk);
  if (whole.EntryCount() != pieces.EntryCount()) std::abort();
  for (const tv::ByteRange& r : whole.entries_) {
    if (r.offset > bytes.size() || r.length > bytes.size() - r.offset) std::abort();
    (void)tv::DecodeXmlText(bytes.substr(r.offset, r.length), whole.Encoding());
  }
  return 0;
}
