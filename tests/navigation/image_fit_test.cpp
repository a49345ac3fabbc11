#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "frontend/presentation/image_fit.h"
#include "platform/image_info.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Png(int w, int h, uint8_t colourType = 6) {
  Bytes b = {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  b.insert(b.end(), {0, 0, uint8_t(w >> 8), uint8_t(w), 0, 0, uint8_t(h >> 8), uint8_t(h)});
  b.insert(b.end(), {8, colourType, 0, 0, 0});
  return b;
}

Bytes Gif(int w, int h) {
  return {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
}

Bytes Bmp(int w, int h) {
  Bytes b(26, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[18] = uint8_t(w);
  b[19] = uint8_t(w >> 8);
  b[22] = uint8_t(h);
  b[23] = uint8_t(h >> 8);
  return b;
}

// A JPEG with an APP0 segment, a comment of the given length and then a frame header.
Bytes Jpeg(int w, int h, uint8_t frameMarker, size_t commentLen = 10, size_t lead = 0) {
  Bytes b(lead, 0);
  b.insert(b.end(), {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0});
  b.resize(b.size() + 9, 0);  // rest of APP0 (16 bytes with its length)
  const size_t L = commentLen + 2;
  b.insert(b.end(), {0xFF, 0xFE, uint8_t(L >> 8), uint8_t(L)});
  b.resize(b.size() + commentLen, 'x');
  b.insert(b.end(), {0xFF, frameMarker, 0x00, 0x11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8),
                     uint8_t(w)});
  return b;
}

std::optional<ImageSize> Size(const Bytes& b) {
  return ImageSizeFromHeader(b);
}

TEST(ImageInfo, SizesFromHeaders) {
  EXPECT_EQ(Size(Png(640, 480)), (ImageSize{640, 480}));
  EXPECT_EQ(Size(Png(300, 200, 3)), (ImageSize{300, 200}));
  EXPECT_EQ(Size(Png(300, 200, 5)), std::nullopt);  // bad colour type: not a picture
  EXPECT_EQ(Size(Gif(320, 240)), (ImageSize{320, 240}));
  EXPECT_EQ(Size({'G', 'I', 'F', '8', '9', 'a', 64, 1, 10, 0}), (ImageSize{320, 10}));
  EXPECT_EQ(Size(Bmp(1024, 768)), (ImageSize{1024, 768}));
  EXPECT_EQ(Size(Jpeg(800, 600, 0xC0)), (ImageSize{800, 600}));
  EXPECT_EQ(Size(Jpeg(800, 600, 0xC2)), (ImageSize{800, 600}));  // progressive
  EXPECT_EQ(Size(Jpeg(123, 45, 0xC1, 2000, 37)), (ImageSize{123, 45}));
  // Marker C4 (Huffman table) is skipped, not taken for a frame.
  EXPECT_EQ(Size(Jpeg(1, 1, 0xC4)), std::nullopt);
  EXPECT_EQ(Size({'h', 'e', 'l', 'l', 'o'}), std::nullopt);
  EXPECT_EQ(Size({}), std::nullopt);
}

TEST(ImageInfo, WalkStopsAtTheHeaderLimit) {
  // A frame header placed beyond the first 65 524 bytes is not found; one just before is.
  Bytes far = Jpeg(10, 20, 0xC0, 65530);
  EXPECT_EQ(Size(far), std::nullopt);
  Bytes near = Jpeg(10, 20, 0xC0, 65480);
  EXPECT_EQ(Size(near), (ImageSize{10, 20}));
  // Signature only at the very end: the search gives up.
  Bytes lateSig(65530, 0);
  lateSig.insert(lateSig.end(), {0xFF, 0xD8, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Size(lateSig), std::nullopt);
  // Truncated in the middle of a frame header: the missing bytes read as zero.
  Bytes cut = Jpeg(300, 400, 0xC0);
  cut.resize(cut.size() - 2);
  EXPECT_EQ(Size(cut), (ImageSize{0, 400}));
}

TEST(ImageInfo, FilesAndSizeText) {
  const fs::path dir = fs::temp_directory_path() / "tv_image_info_test";
  fs::create_directories(dir);
  const Bytes png = Png(640, 480);
  std::ofstream(dir / "a.png", std::ios::binary).write((const char*)png.data(), png.size());
  std::ofstream(dir / "b.txt") << "not a picture";
  EXPECT_EQ(PictureSizeText(dir / "a.png"), "640|480");
  EXPECT_EQ(PictureSizeText(dir / "b.txt"), "");
  EXPECT_EQ(PictureSizeText(dir / "missing.png"), "");
  fs::remove_all(dir);
}

TEST(ImageFit, KeepsAspectAndCentres) {
  struct Case {
    int w, h;
    Rect box, want;
  } cases[] = {
      // 640x480 snapshot in 3000x3000: 3000 wide, 2250 high, 375 below the top.
      {640, 480, {100, 200, 3000, 3000}, {100, 575, 3000, 2250}},
      // 480x640 flyer in 4000 wide, 3000 high: 2250 wide, 875 right of the left edge.
      {480, 640, {0, 0, 4000, 3000}, {875, 0, 2250, 3000}},
      {100, 100, {10, 10, 500, 500}, {10, 10, 500, 500}},
      // No picture size or no box: nothing to draw, and no division by zero.
      {0, 0, {0, 0, 3000, 3000}, {1500, 0, 0, 3000}},
      {640, 0, {0, 0, 3000, 3000}, {1500, 0, 0, 3000}},
      {640, 480, {0, 0, 3000, 0}, {1500, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitRect(c.w, c.h, c.box), c.want) << c.w << "x" << c.h;
  }
}

TEST(ImageFit, FitPictureReturnsTheFileOnlyWhenItCanBeShown) {
  const fs::path dir = fs::temp_directory_path() / "tv_image_fit_test";
  fs::create_directories(dir);
  const Bytes png = Png(640, 480);
  std::ofstream(dir / "a.png", std::ios::binary).write((const char*)png.data(), png.size());
  std::ofstream(dir / "junk.png") << "junk";
  const Rect box{0, 0, 3000, 3000};

  Rect image{1, 2, 3, 4};
  EXPECT_EQ(FitPicture(dir / "a.png", image, box), (dir / "a.png").string());
  EXPECT_EQ(image, (Rect{0, 375, 3000, 2250}));

  image = Rect{1, 2, 3, 4};
  EXPECT_EQ(FitPicture(dir / "missing.png", image, box), "");
  EXPECT_EQ(image, (Rect{1, 2, 3, 4}));  // left as it was

  EXPECT_EQ(FitPicture(dir / "junk.png", image, box), "");
  EXPECT_EQ(image.width, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
