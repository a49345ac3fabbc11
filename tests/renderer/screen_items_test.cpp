// What the running front end draws for the list's logo, the path caption and an image list's
// favorites without artwork (the frame's drawing operations after start-up).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image_info.h"
#include "tests/renderer/front_end_fixture.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

class ScreenItemsTest : public testing::FrontEndTest {
 protected:
  // The frame the running program describes at 5 s.
  std::vector<DrawOp> FrameAt5s() {
    App app(clock_);
    std::vector<DrawOp> ops;
    At(app, 5000, [&] { ops = app.renderer->BuildFrame(); });
    EXPECT_EQ(Run(app), 0);
    return ops;
  }
  void SetTheme(const std::string& section, const std::string& key, const std::string& value) {
    IniWrite(dir_ / "themes" / "Torvalle" / "theme.ini", section, key, value);
  }
};

TEST_F(ScreenItemsTest, LogoKeepsItsShape) {
  // A 4:3 picture as the first list's logo, in a box of about 4:1.
  fs::copy_file(dir_ / "artwork" / "snap" / "pong.png", dir_ / "logos" / "allgames.png",
                fs::copy_options::overwrite_existing);
  const std::vector<DrawOp> ops = FrameAt5s();
  const DrawOp* logo = nullptr;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::kQuad && fs::path(op.file).filename() == "allgames.png") logo = &op;
  ASSERT_NE(logo, nullptr);
  ASSERT_GT(logo->rect.h, 0);
  EXPECT_NEAR(logo->rect.w / logo->rect.h, 64.0 / 48.0, 0.05)
      << logo->rect.w << "x" << logo->rect.h;
}

TEST_F(ScreenItemsTest, PathCaptionFontIsSharedByItsLines) {
  IniWrite(dir_ / "frontend.ini", "Zarvane", "PathCycles", "-1#1#3%2");
  SetTheme("Path", "Visible", "1");
  const std::vector<DrawOp> ops = FrameAt5s();
  const DrawOp* path = nullptr;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::kText && op.text.find("\r\n") != std::string::npos) path = &op;
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->text, "All Games\r\nPong (Rev E) [TTL]\r\nAtari 1972");
  // Three lines of the font fit the caption's height.
  EXPECT_LE(3 * path->style.pixelSize, path->rect.h) << path->style.pixelSize;
}

TEST_F(ScreenItemsTest, ImageListMarksFavoritesWithoutArtwork) {
  SetTheme("List", "TypeofList", "snap");
  for (const auto& [mark, shown] :
       {std::pair<std::string, std::string>{"F", "*No Snap Game*"}, {"", "No Snap Game"}}) {
    Write("lists/0.lst",
          "nosnap|No Snap Game (Bootleg)|1980|Nobody|nosnap|MAME|Maze|0.1|0||||x|" + mark + "\r\n");
    const std::vector<DrawOp> ops = FrameAt5s();
    std::vector<std::string> texts;
    for (const DrawOp& op : ops)
      if (op.kind == DrawOp::kText) texts.push_back(op.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end())
        << ::testing::PrintToString(texts);
  }
}

}  // namespace
}  // namespace tv
