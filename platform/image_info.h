// The pixel size of a picture read from its header, without decoding the picture.
//
// PNG, GIF and BMP carry their size at fixed places; any other file is walked as a JPEG up to its
// first frame header. Only the first 65 536 bytes of a file are looked at; bytes past the end of a
// shorter file read as 0, so a truncated or hostile file can never make the reader leave its
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tv {

inline constexpr size_t kImageHeaderBytes = 65536;

struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size from the first bytes of a file (at most kImageHeaderBytes are used; a shorter span
// reads as if padded with zeros). Nothing when the format is not recognised.
std::optional<ImageSize> ImageSizeFromHeader(std::span<const uint8_t> bytes);

// The size of a picture file; nothing when the file cannot be read or is not recognised.
std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file);

// As ReadImageSize, telling the two failures apart: false when the file could not be opened or
// read; true with size empty when it was read but is not recognised.
bool TryReadImageSize(const std::filesystem::path& file, std::optional<ImageSize>& size);

// The size as the old text form: width "|" height ("640|480"), or "" when not recognised.
std::string PictureSizeText(const std::filesystem::path& file);

}  // namespace tv
