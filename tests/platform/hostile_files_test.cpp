// Pictures and fonts from a skin that are broken or hostile: each is refused (with a log line
// where the file claims more than the program will take) and never crashes or eats the memory.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/gl_canvas.h"
#include "platform/image.h"
#include "shared/log.h"
#include "shared/safe_file.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

std::string Be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string Le16(uint32_t v) {
  return {char(v), char(v >> 8)};
}
std::string Le32(uint32_t v) {
  return Le16(v) + Le16(v >> 16);
}

// Headers that claim a picture of w x h and hold no pixel data.
std::string PngHeader(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + Be32(w) + Be32(h) +
         std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}
std::string BmpHeader(uint32_t w, uint32_t h) {
  return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(w) + Le32(h) + Le16(1) + Le16(24) +
         std::string(24, '\0');
}
std::string GifHeader(uint32_t w, uint32_t h) {
  return "GIF89a" + Le16(w) + Le16(h) + "\x80\0\0";
}
std::string JpegHeader(uint32_t w, uint32_t h) {
  return std::string("\xff\xd8\xff\xc0\0\x11\x08", 7) + char(h >> 8) + char(h) + char(w >> 8) +
         char(w) + std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}

class HostileFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("tv-hostile-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    OpenLog(dir_ / "test.log");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  std::string LogText() {
    std::string text;
    ReadWholeFile(dir_ / "test.log", text);
    return text;
  }
  fs::path dir_;
};

TEST_F(HostileFiles, PicturesClaimingTooManyPixelsAreRefusedWithALogLine) {
  const struct {
    const char* name;
    std::string bytes;
  } huge[] = {
      {"huge.png", PngHeader(30000, 30000)}, {"huge.bmp", BmpHeader(30000, 30000)},
      {"huge.gif", GifHeader(30000, 30000)}, {"huge.jpg", JpegHeader(30000, 30000)},
      {"wide.png", PngHeader(100000, 1)},  // one side past any texture, few pixels
  };
  for (const auto& c : huge) {
    EXPECT_EQ(LoadImageRgba(Put(c.name, c.bytes)), nullptr) << c.name;
    EXPECT_NE(LogText().find(std::string("too large: ") + (dir_ / c.name).string()),
              std::string::npos)
        << c.name;
  }
}

TEST_F(HostileFiles, EmptyTruncatedAndFakePicturesGiveNothingAndGoodOnesLoad) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xff0000ff);
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / "good.png").c_str()), 0);
  SDL_FreeSurface(s);
  std::string good;
  ASSERT_TRUE(ReadWholeFile(dir_ / "good.png", good));

  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"empty.png", ""},
           {"cut.png", good.substr(0, good.size() / 2)},
           {"header-only.png", PngHeader(40, 30)},
           {"text.jpg", "this is not a picture\r\n"},
       }) {
    EXPECT_EQ(LoadImageRgba(Put(name, bytes)), nullptr) << name;
  }
  SurfacePtr loaded = LoadImageRgba(dir_ / "good.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 40);
  EXPECT_EQ(loaded->h, 30);
  EXPECT_EQ(LogText().find("refused"), std::string::npos);
}

TEST_F(HostileFiles, SkinFontFilesThatAreNoFontsAreSkippedAndTextStillHasAFace) {
  fs::create_directories(dir_ / "skin");
  Put("skin/junk.ttf", "this is not a font at all\r\n");
  Put("skin/EMPTY.TTF", "");
  Put("skin/cut.ttf", std::string("\0\1\0\0\0\x10\0\x80", 8));  // a TrueType header, no tables
  EXPECT_TRUE(InstallSkinFonts(dir_ / "skin").empty());
  for (const char* name : {"junk.ttf", "EMPTY.TTF", "cut.ttf"})
    EXPECT_NE(LogText().find("not a font file: " + (dir_ / "skin" / name).string()),
              std::string::npos)
        << name;
  EXPECT_NE(OpenFont("junk", 20, false), nullptr);
}

// A 100 KB name or description in one word: drawn cut short, wrapped or not, instead of holding
// the frame while the wrap measures the word again for every line.
TEST(HugeText, ALongWordIsDrawnCutShort) {
  const TextStyle style{.family = "sans-serif", .pixelSize = 20};
  const int line = TextLineHeight(style);
  ASSERT_GT(line, 0);
  const std::string word = "\xC3\xA9" + std::string(100 * 1024, 'W');  // an accent, then W...
  SurfacePtr wrapped = RenderTextSurface(style, word, 725);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->h, line * 200);
  // One line stays narrower than the largest texture a GPU takes (16384 pixels).
  SurfacePtr one = RenderTextSurface(style, word, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_LE(one->w, 16384);
}

}  // namespace
}  // namespace tv
