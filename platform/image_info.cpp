#include "platform/image_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tv {
namespace {

// Last position at which a JPEG signature or marker is looked for: a frame header read there
// still ends inside the buffer (p + 8 < 65 536).
constexpr size_t kJpegLimit = 65524;

// The header buffer: always kImageHeaderBytes long, zero past the data.
class Header {
 public:
  explicit Header(std::span<const uint8_t> bytes) : buf_(kImageHeaderBytes, 0) {
    // An empty span may have no data pointer at all, which memcpy must never be given.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kImageHeaderBytes), buf_.begin());
  }
  explicit Header(std::vector<uint8_t>&& filled) : buf_(std::move(filled)) {
    buf_.resize(kImageHeaderBytes, 0);
  }
  uint32_t At(size_t i) const { return i < buf_.size() ? buf_[i] : 0; }
  uint32_t Be16(size_t i) const { return (At(i) << 8) | At(i + 1); }
  uint32_t Le16(size_t i) const { return At(i) | (At(i + 1) << 8); }

 private:
  std::vector<uint8_t> buf_;
};

std::optional<ImageSize> Jpeg(const Header& h) {
  size_t i = 0;
  while (true) {
    if (i > kJpegLimit) return std::nullopt;
    if (h.At(i) == 255 && h.At(i + 1) == 216 && h.At(i + 2) == 255) break;
    ++i;
  }
  size_t p = i + 2;
  while (p <= kJpegLimit) {
    if (h.At(p) == 255 && h.At(p + 1) != 255) {
      const uint32_t marker = h.At(p + 1);
      const bool frame = (marker >= 192 && marker <= 195) || (marker >= 197 && marker <= 199) ||
                         (marker >= 201 && marker <= 203) || (marker >= 205 && marker <= 207);
      if (frame) {
        return ImageSize{static_cast<int32_t>(h.Be16(p + 7)), static_cast<int32_t>(h.Be16(p + 5))};
      }
      // Skip the segment. The walk resumes on the segment's last byte, which is then stepped
      // over as an ordinary byte; a zero length still moves on.
      p += 1 + h.Be16(p + 2);
      continue;
    }
    ++p;
  }
  return std::nullopt;
}

std::optional<ImageSize> FromHeader(const Header& h) {
  if (h.At(0) == 137 && h.At(1) == 80 && h.At(2) == 78) {
    const uint32_t colour = h.At(25);
    if (colour != 0 && colour != 2 && colour != 3 && colour != 4 && colour != 6)
      return std::nullopt;
    return ImageSize{static_cast<int32_t>(h.Be16(18)), static_cast<int32_t>(h.Be16(22))};
  }
  if (h.At(0) == 71 && h.At(1) == 73 && h.At(2) == 70) {
    return ImageSize{static_cast<int32_t>(h.Le16(6)), static_cast<int32_t>(h.Le16(8))};
  }
  if (h.At(0) == 66 && h.At(1) == 77) {
    return ImageSize{static_cast<int32_t>(h.Le16(18)), static_cast<int32_t>(h.Le16(22))};
  }
  return Jpeg(h);
}

}  // namespace

std::optional<ImageSize> ImageSizeFromHeader(std::span<const uint8_t> bytes) {
  return FromHeader(Header(bytes));
}

std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file) {
  std::optional<ImageSize> size;
  TryReadImageSize(file, size);
  return size;
}

bool TryReadImageSize(const std::filesystem::path& file, std::optional<ImageSize>& size) {
  size.reset();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<uint8_t> buf(kImageHeaderBytes);
  size_t got = 0;
  bool failed = false;
  while (got < buf.size()) {
    const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (failed) return false;
  buf.resize(got);
  size = FromHeader(Header(std::move(buf)));
  return true;
}

std::string PictureSizeText(const std::filesystem::path& file) {
  auto size = ReadImageSize(file);
  if (!size) return "";
  return std::to_string(size->width) + "|" + std::to_string(size->height);
}

}  // namespace tv
