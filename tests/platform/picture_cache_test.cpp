// Scaled pictures on disk and the mip chains made on the CPU: an entry counts only for the
// picture as it was when the entry was made, damaged entries are never taken for pixels, and each
// mip level averages the level above it.
#include "platform/picture_cache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <unistd.h>
#include <fstream>
#include <string>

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

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tv-picture-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    picture = dir / "side.png";
    WritePicture(4, 4);
  }
  void TearDown() override { fs::remove_all(dir); }
  void WritePicture(int w, int h) {
    SurfacePtr s = Pattern(w, h);
    IMG_SavePNG(s.get(), picture.c_str());
  }
  // Stores the 2 x 2 pattern as the cached copy of the picture at 2 x 2.
  PictureKey StorePattern() {
    auto key = KeyOfPicture(picture, 2, 2);
    EXPECT_TRUE(key);
    SurfacePtr small = Pattern(2, 2);
    EXPECT_TRUE(StoreCachedPicture(dir / "cache", *key, EncodeCachedPicture(*key, small.get())));
    return *key;
  }
  fs::path EntryFile() {
    for (const auto& e : fs::directory_iterator(dir / "cache")) return e.path();
    return {};
  }

  fs::path dir, picture;
};

TEST_F(PictureCacheTest, AnEntryIsReadBackUntilThePictureChanges) {
  const PictureKey key = StorePattern();
  SurfacePtr back = ReadCachedPicture(dir / "cache", key);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, 2);
  EXPECT_EQ(Pixel(back.get(), 1, 1)[0], 10);
  EXPECT_EQ(Pixel(back.get(), 1, 1)[3], 201);
  // Another size of the same picture is another entry.
  EXPECT_FALSE(ReadCachedPicture(dir / "cache", *KeyOfPicture(picture, 4, 4)));
  // The owner replaces the picture: the entry no longer counts.
  WritePicture(6, 6);
  const auto now = KeyOfPicture(picture, 2, 2);
  ASSERT_TRUE(now);
  EXPECT_NE(now->text, key.text);
  EXPECT_FALSE(ReadCachedPicture(dir / "cache", *now));
  EXPECT_FALSE(KeyOfPicture(dir / "missing.png", 2, 2));
}

TEST_F(PictureCacheTest, DamagedEntriesAreNotTakenForPixels) {
  const PictureKey key = StorePattern();
  std::string bytes;
  {
    std::ifstream in(EntryFile(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"one byte too many", bytes + "x"},
      {"empty", ""},
      {"another format", "P6\n2 2\n255\n" + bytes.substr(11)},
      {"a key length past the end", bytes.substr(0, 8) + "\xff\xff\xff\x7f" + bytes.substr(12)},
  };
  for (const Case& c : cases) {
    std::ofstream(EntryFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(ReadCachedPicture(dir / "cache", key)) << c.what;
  }
  // Nothing is written for pixels of another size than the key's.
  SurfacePtr big = Pattern(4, 4);
  EXPECT_EQ(EncodeCachedPicture(key, big.get()), "");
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
  EXPECT_EQ(p[0], 25);   // (20 + 30 + 20 + 30) / 4
  EXPECT_EQ(p[1], 5);    // (0 + 0 + 10 + 10) / 4
  EXPECT_EQ(p[2], 3);    // (2 + 3 + 3 + 4) / 4
  EXPECT_EQ(p[3], 203);  // (202 + 203 + 202 + 203 + 2) / 4
  // A one-pixel-high level halves its width only.
  EXPECT_EQ(Pixel(mips[1].get(), 0, 0)[0], 15);  // (5 + 25 + 5 + 25 + 2) / 4 from level 1
  EXPECT_TRUE(MipChain(Pattern(1, 1).get()).empty());
}

}  // namespace
}  // namespace tv
