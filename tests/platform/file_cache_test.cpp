// The cache of data derived from files, the picture bytes kept in it and the mip chains made on
// the CPU: an entry counts only for the source as it was when the entry was made, damaged entries
// are never taken for data, and each mip level averages the level above it.
#include "platform/file_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/image.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

// A w x h RGBA surface; pixel (x, y) gets bytes {x * 10, y * 10, x + y, 200 + x}.
SurfacePtr Pattern(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = static_cast<uint8_t>(x + y);
      p[3] = static_cast<uint8_t>(200 + x);
    }
  return s;
}

const uint8_t* Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
}

class FileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tv-file-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    source = dir / "side.png";
    std::ofstream(source) << "first";
  }
  void TearDown() override { fs::remove_all(dir); }
  CacheKey Store(const std::string& variant, const std::string& payload) {
    auto key = KeyOfSource(source, variant);
    EXPECT_TRUE(key);
    EXPECT_TRUE(StoreCacheEntry(dir / "cache", *key, EncodeCacheEntry(*key, payload)));
    return *key;
  }
  std::optional<std::string> Read(const CacheKey& key) {
    std::string payload;
    if (!ReadCacheEntry(dir / "cache", key, &payload)) return std::nullopt;
    return payload;
  }

  fs::path dir, source;
};

TEST_F(FileCacheTest, AnEntryIsReadBackUntilItsSourceChanges) {
  const CacheKey small = Store("rgba 64", "small pixels");
  const CacheKey large = Store("rgba 256", "large pixels");
  EXPECT_EQ(Read(small), "small pixels");
  EXPECT_EQ(Read(large), "large pixels");
  // The owner replaces the file: its entries no longer count.
  std::ofstream(source) << "second!";
  const auto now = KeyOfSource(source, "rgba 64");
  ASSERT_TRUE(now);
  EXPECT_FALSE(Read(*now));
  EXPECT_FALSE(KeyOfSource(dir / "missing.png", "rgba 64"));
  EXPECT_FALSE(KeyOfSource(dir, "rgba 64"));
}

TEST_F(FileCacheTest, DamagedEntriesAreNotTakenForData) {
  const CacheKey key = Store("rgba 2", "payload");
  fs::path file;
  for (const auto& e : fs::directory_iterator(dir / "cache")) file = e.path();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"a byte too many", bytes + "x"},
      {"empty", ""},
      {"another format", "P6\n2 2\n" + bytes.substr(8)},
      {"a key length past the end", bytes.substr(0, 8) + "\xff\xff\xff\x7f" + bytes.substr(12)},
  };
  for (const auto& [what, b] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
    EXPECT_FALSE(Read(key)) << what;
  }
}

TEST(RgbaBytes, APictureComesBackAndOtherBytesAreRefused) {
  SurfacePtr s = Pattern(3, 2);
  const std::string bytes = EncodeRgba(s.get());
  SurfacePtr back = DecodeRgba(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, 3);
  ASSERT_EQ(back->h, 2);
  EXPECT_EQ(Pixel(back.get(), 2, 1)[0], 20);
  EXPECT_EQ(Pixel(back.get(), 2, 1)[3], 202);
  EXPECT_FALSE(DecodeRgba(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(DecodeRgba(""));
  std::string negative = bytes;
  negative[3] = '\x80';
  EXPECT_FALSE(DecodeRgba(negative));
}

TEST(MipChain, EachLevelAveragesTheOneAboveDownToOnePixel) {
  SurfacePtr base = Pattern(5, 2);  // odd width: the last column is left out
  std::vector<SurfacePtr> mips = MipChain(base.get());
  ASSERT_EQ(mips.size(), 2u);
  EXPECT_EQ(mips[0]->w, 2);
  EXPECT_EQ(mips[0]->h, 1);
  EXPECT_EQ(mips[1]->w, 1);
  EXPECT_EQ(mips[1]->h, 1);
  // Level 1, pixel 1: columns 2 and 3 of rows 0 and 1, each byte averaged and rounded.
  const uint8_t* p = Pixel(mips[0].get(), 1, 0);
  EXPECT_EQ(p[0], 25);   // (20 + 30 + 20 + 30 + 2) / 4
  EXPECT_EQ(p[1], 5);    // (0 + 0 + 10 + 10 + 2) / 4
  EXPECT_EQ(p[2], 3);    // (2 + 3 + 3 + 4 + 2) / 4
  EXPECT_EQ(p[3], 203);  // (202 + 203 + 202 + 203 + 2) / 4
  // A one-pixel-high level halves its width only.
  EXPECT_EQ(Pixel(mips[1].get(), 0, 0)[0], 15);  // (5 + 25 + 5 + 25 + 2) / 4 from level 1
  EXPECT_TRUE(MipChain(Pattern(1, 1).get()).empty());
}

}  // namespace
}  // namespace tv
