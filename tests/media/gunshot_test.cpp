// The light-gun shot's sound inside the front end: a click in light-gun mode plays "gunshot.mp3"
// of the application's "default images" folder, and the move sound of a slot hit does not cut it.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/core/app.h"
#include "frontend/core/path_captions.h"
#include "frontend/media/playlist.h"
#include "frontend/root/wiring.h"
#include "platform/clock.h"
#include "shared/paths.h"
#include "tests/media/fixtures.h"

namespace tv {
namespace {

class GunshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAppPath(tmp.path.string());
    tvtest::CopyFixture("long.mp3", tmp.path / "default images" / "gunshot.mp3");
    tvtest::CopyFixture("tone.mp3", tmp.path / "themes" / "skin" / "pop.mp3");
    app.settings.ThemesDir = (tmp.path / "themes").string();
    app.settings.CurrentSkin = "\\skin\\";
    app.lists.N = 100;
    app.lists.Dimension(0);
    app.lists.EnsureDir(0);
    for (int i = 0; i < 20; ++i) {
      GameRecord g;
      g[kRom] = g[kCloneOf] = "game" + std::to_string(i);
      g[kDescription] = "Game " + std::to_string(i);
      app.lists.dirs[0].push_back(g);
    }
    app.lists.CurrentDir = 0;
    ListView& list = app.model.list;
    list.slots.assign(5, ListSlot{});
    for (int i = 0; i < 5; ++i)
      list.slots[i].box = list.slots[i].label.rect = {0, 300 * i, 3000, 300};
    list.centreSlot = 2;
    app.model.UnitsPerPixel = 15;
    app.bindings.Lightgun = true;
    input = InstallInput(app);
    media = InstallMedia(app, input.get());
    FillVisibleList(app);
    app.hooks.RefreshList();
  }
  void TearDown() override {
    media.reset();
    SetAppPath("");
  }
  std::string Current() { return TrackFileName(media->engine.CurrentSound); }

  tvtest::TempFolder tmp;
  FakeClock clock;
  App app{clock};
  std::shared_ptr<InputController> input;
  std::unique_ptr<MediaSystem> media;
};

TEST_F(GunshotTest, ShotPlaysOnTheSoundChannelAndTheMoveSoundLeavesIt) {
  const int before = app.ListIndex;
  input->WindowClicked(10, 75);  // slot 3 (pixels 60..80): one entry on, with its move sound
  EXPECT_EQ(app.ListIndex, before + 1);
  EXPECT_EQ(Current(), "gunshot.mp3");
  EXPECT_TRUE(media->engine.Running(MediaChannel::kSound));

  // Off the list: only the shot, cutting the sound that played.
  media->control.PlayCom();  // no com.mp3 in the skin: nothing
  input->WindowClicked(1000, 1000);
  EXPECT_EQ(Current(), "gunshot.mp3");
  double pos = -1;
  ASSERT_TRUE(media->engine.Position(MediaChannel::kSound, pos));
  EXPECT_LT(pos, 0.5);
}

TEST_F(GunshotTest, MutedOrMissingShotIsSilenceAndMovesStillSound) {
  app.settings.Mute = true;
  input->WindowClicked(10, 75);
  EXPECT_FALSE(media->engine.Loaded(MediaChannel::kSound));

  app.settings.Mute = false;
  std::filesystem::remove(tmp.path / "default images" / "gunshot.mp3");
  input->WindowClicked(10, 75);  // the move's own sound plays instead
  EXPECT_EQ(Current(), "pop.mp3");
  EXPECT_TRUE(media->engine.Running(MediaChannel::kSound));
}

}  // namespace
}  // namespace tv
