// Preview videos and the full-screen clips.
#include <chrono>

#include "tests/media/control_fixture.h"

namespace tv {
namespace {

using namespace std::chrono_literals;

// Fixture in which every condition the preview checks holds: the skin shows videos, an entry is
// selected, its snapshot is visible and shown, and a clip sits in the artwork's vids folder under
// the game's name.
class PreviewTest : public MediaControlTest {
 protected:
  void SetUp() override {
    MediaControlTest::SetUp();
    // The first test expects timCheckForVid's interval to equal this value, so VideoDelay sets how
    // often the preview check runs.
    settings.VideoDelay = 20;
    preview.skin_shows_videos = true;
    preview.entry_selected = true;
    preview.snapshot_visible = true;
    preview.snapshot_shown = true;
    // This folder ends with a backslash, while the search test passes one without, so both forms
    // are covered.
    preview.artwork_folder = (tmp.path / "art").string() + "\\";
    preview.game = "g";
    preview.parent = "p";
    tvtest::CopyFixture("clip.mpeg", tmp.path / "art" / "vids" / "g.mpg");
  }
};

// Refreshing the selection arms timCheckForVid. The clip is then loaded twice, after which both
// preview timers stop and the last picture stays on screen in the preview area, not full-window.
TEST_F(PreviewTest, PlaysTwiceThenHoldsItsLastPicture) {
  int frames_drawn = 0;
  media::VideoFrame picture;
  // Counts every draw and takes a frame only when one is due, so frames_drawn follows the pictures
  // actually shown.
  control->Hooks().DrawFrame = [&] {
    ++frames_drawn;
    engine.TakeVideoFrameIfDue(picture);  // as the renderer's video quad does
  };
  control->OnSelectionRefreshed();
  EXPECT_TRUE(loop.Get("timCheckForVid").Enabled());
  EXPECT_EQ(loop.Get("timCheckForVid").Interval(), 20);
  // ASSERT ends the test if the loop gives up, so the later checks never run on a half-played
  // preview.
  ASSERT_TRUE(RunLoopUntil(
      [&] { return engine.MoviesLoaded() == 2 && engine.Finished(MediaChannel::kVideo); }));
  // Gives a further 300 ms in which a third load would show up if the preview kept repeating.
  RunLoopFor(300ms);
  EXPECT_EQ(engine.MoviesLoaded(), 2);
  EXPECT_FALSE(engine.CurrentVideo.empty());
  EXPECT_TRUE(engine.VideoVisible());  // the last picture stays on screen
  EXPECT_FALSE(engine.VideoFullWindow());
  EXPECT_FALSE(loop.Get("timCheckForVid").Enabled());
  EXPECT_FALSE(loop.Get("timcheckforvidend").Enabled());

  EXPECT_GE(frames_drawn, 20);  // two runs of 15 pictures, each drawn when due
  // The range allows for loop timing rather than demanding an exact number of draws.
  EXPECT_LE(frames_drawn, 31);

  preview.snapshot_shown = false;   // a game without a snapshot is selected
  control->OnSelectionRefreshed();  // ... which takes the picture away
  EXPECT_FALSE(engine.VideoVisible());
  EXPECT_TRUE(engine.CurrentVideo.empty());
  RunLoopFor(50ms);
  // Once the picture is gone the frame timer stops too; this is checked after the loop has had 50
  // ms to act.
  EXPECT_FALSE(loop.Get("timvidframe").Enabled());
}

// Without a shown snapshot nothing loads, but the check timer stays on and keeps polling. With
// Videos off it still loads nothing, and a skin without videos turns the timer off on the next
// refresh.
TEST_F(PreviewTest, NothingPlaysWithoutASnapshotPictureOrWithVideosOff) {
  preview.snapshot_shown = false;
  control->OnSelectionRefreshed();
  RunLoopFor(150ms);
  EXPECT_EQ(engine.MoviesLoaded(), 0);
  EXPECT_TRUE(loop.Get("timCheckForVid").Enabled());  // it keeps watching

  preview.snapshot_shown = true;
  settings.Videos = false;
  // There is no refresh here: the timer still running from the refresh above picks up the changed
  // snapshot and setting by itself.
  RunLoopFor(100ms);
  EXPECT_EQ(engine.MoviesLoaded(), 0);

  settings.Videos = true;
  preview.skin_shows_videos = false;
  control->OnSelectionRefreshed();
  EXPECT_FALSE(loop.Get("timCheckForVid").Enabled());
}

// The selection moves to a game with no clip while the first clip is playing; over 900 ms the old
// clip is neither loaded again nor left loaded.
TEST_F(PreviewTest, ANewSelectionDuringThePreviewDoesNotReplayTheOldOne) {
  control->OnSelectionRefreshed();
  ASSERT_TRUE(RunLoopUntil([&] { return engine.MoviesLoaded() == 1; }));
  preview.game = "other";
  preview.parent = "other";
  control->OnSelectionRefreshed();
  RunLoopFor(900ms);
  EXPECT_EQ(engine.MoviesLoaded(), 1);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
}

// .mpg beats .avi even when only the parent has it, .mpg beats .mpeg for the same game, a lone
// .divx is found, and .mp4 is not searched at all.
TEST_F(PreviewTest, SearchOrderIsExtensionFirstThenGameBeforeParent) {
  struct Case {
    std::vector<std::string> files;
    std::string expected;
  } cases[] = {
      {{"g.avi", "p.mpg"}, "p.mpg"},
      {{"g.mpeg", "g.mpg"}, "g.mpg"},
      {{"p.divx"}, "p.divx"},
      {{"G.MPEG4"}, "g.mpeg4"},  // names match without regard to case
      {{"g.mp4"}, ""},
  };
  for (const Case& c : cases) {
    tvtest::TempFolder art;
    // Any file will do, because the search looks only at names.
    for (const auto& f : c.files) tvtest::CopyFixture("text.mp3", art.path / "vids" / f);
    PreviewState s = preview;
    s.artwork_folder = art.path.string();  // without a final separator
    std::string found = MediaControl::FindPreviewVideo(s);
    // Only the tail is compared, because the found path starts with the temporary folder. For
    // G.MPEG4 a lower-case tail is expected, so the returned path is spelled as searched, not as
    // stored.
    EXPECT_EQ(found.empty() ? "" : found.substr(found.size() - c.expected.size()), c.expected)
        << found;
  }
}

// An audio file under the clip's name fails to load. After 200 ms nothing is loaded or named, and
// the end timer was never armed.
TEST_F(PreviewTest, BrokenPreviewFileEndsQuietly) {
  tvtest::CopyFixture("text.mp3", tmp.path / "art" / "vids" / "g.mpg");
  control->OnSelectionRefreshed();
  RunLoopFor(200ms);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
  EXPECT_TRUE(engine.CurrentVideo.empty());
  EXPECT_FALSE(loop.Get("timcheckforvidend").Enabled());
}

class ClipTest : public MediaControlTest {};

// PlayIntro blocks, pumping the loop, until the intro ends. It takes over 400 ms, shows the clip
// full-window on some pump, unloads the video and leaves start.mp3 playing.
TEST_F(ClipTest, IntroPlaysToItsEndWithTheStartSound) {
  SkinFile("clip.mpeg", "intro.mpeg");
  SkinFile("long.mp3", "start.mp3");
  bool full_window = false;
  // Sampled on each pump, because the full-window state exists only while PlayIntro is waiting.
  on_pump = [&] { full_window = full_window || engine.VideoFullWindow(); };
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(control->PlayIntro());
  EXPECT_GT(std::chrono::steady_clock::now() - t0, 400ms);
  EXPECT_TRUE(full_window);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
  EXPECT_TRUE(engine.CurrentVideo.empty());
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));  // start.mp3 plays on
}

TEST_F(ClipTest, KeyOnTheCoverStopsTheIntro) {
  SkinFile("clip.mpeg", "intro.mpeg");
  SkinFile("long.mp3", "start.mp3");
  bool key = false;  // the window's key handler only sets a flag
  // The hook is polled during the wait, and the key turns on at the third pump.
  control->Hooks().CoverKeyPressed = [&] { return key; };
  on_pump = [&] {
    if (pumps == 3) key = true;
  };
  control->PlayIntro();
  // The wait ends at the next pumps after the key, long before the clip's own end.
  EXPECT_LT(pumps, 10);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));  // it had started: it keeps playing
}

// A key already pressed makes PlayIntro return true without pumping, loading the video or starting
// start.mp3. The background music then starts without waiting for that sound.
TEST_F(ClipTest, KeyBeforeTheIntroStartsMeansNoIntroAndNoStartSound) {
  SkinFile("clip.mpeg", "intro.mpeg");
  SkinFile("long.mp3", "start.mp3");
  SkinFile("tone.wav", "background.mp3");
  control->OnCoverKey();
  EXPECT_TRUE(control->PlayIntro());
  EXPECT_EQ(pumps, 0);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
  EXPECT_FALSE(engine.Running(MediaChannel::kSound));
  EXPECT_TRUE(engine.CurrentSound.empty());
  control->TickPlayBg();  // the music does not wait for a sound that never played
  EXPECT_EQ(pumps, 0);
  EXPECT_TRUE(engine.Running(MediaChannel::kMusic));
}

// With Videos off, PlayIntro returns false and leaves the sound alone. PlayStartSound then plays
// start.mp3 at once, and with Mute on it plays nothing.
TEST_F(ClipTest, NoIntroPlaysTheStartSoundUnlessMuted) {
  SkinFile("long.mp3", "start.mp3");
  SkinFile("clip.mpeg", "intro.mpeg");
  settings.Videos = false;  // no intro without videos: the caller plays the start sound
  EXPECT_FALSE(control->PlayIntro());
  EXPECT_FALSE(engine.Loaded(MediaChannel::kSound));
  control->PlayStartSound();
  EXPECT_EQ(pumps, 0);
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));

  // Stops the channel and forgets its file, so the muted call starts from a quiet state.
  engine.StopMP3(MediaChannel::kSound);
  engine.CurrentSound.clear();
  settings.Mute = true;
  control->PlayStartSound();
  EXPECT_FALSE(engine.Running(MediaChannel::kSound));
}

// The launch clip stops the music already playing and shows com.mpeg full-window while waiting. It
// then unloads the clip and leaves the engine out of full screen.
TEST_F(ClipTest, LaunchClipStopsEverythingAndWaitsForTheVideo) {
  SkinFile("clip.mpeg", "com.mpeg");
  SkinFile("long.mp3", "com.mp3");
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, tvtest::Fixture("long.mp3").string()));
  engine.PlayMP3(MediaChannel::kMusic);
  bool full_window = false;
  on_pump = [&] { full_window = full_window || engine.VideoFullWindow(); };
  EXPECT_TRUE(control->PlayLaunchClip());
  EXPECT_TRUE(full_window);
  EXPECT_FALSE(engine.Running(MediaChannel::kMusic));
  EXPECT_FALSE(engine.Loaded(MediaChannel::kVideo));
  EXPECT_FALSE(engine.FullScreen);
}

// There is end.mp3 but no end.mpeg: the exit clip waits for the sound to finish, and muted with no
// video it does nothing. With Videos off and Mute on, the launch clip has neither part and returns
// false.
TEST_F(ClipTest, ClipsWithoutVideoWaitForTheirSoundAndMutedOnesForNothing) {
  SkinFile("tone.mp3", "end.mp3");
  SkinFile("clip.mpeg", "com.mpeg");
  control->PlayExitClip();  // the sound alone, waited for
  EXPECT_GT(pumps, 0);
  EXPECT_TRUE(engine.Finished(MediaChannel::kSound));

  // Reset so that the muted run's pumps are counted alone.
  pumps = 0;
  settings.Mute = true;
  control->PlayExitClip();  // muted and no video: nothing
  EXPECT_EQ(pumps, 0);

  settings.Videos = false;  // a launch clip needs its video (videos on) or its sound (not muted)
  EXPECT_FALSE(control->PlayLaunchClip());
  EXPECT_EQ(pumps, 0);
}

// Muted, the exit clip still plays its video, at kSilentVolume, and never loads end.mp3.
TEST_F(ClipTest, MutedClipStillShowsItsVideoSilently) {
  SkinFile("clip.mpeg", "end.mpeg");
  SkinFile("tone.mp3", "end.mp3");
  settings.Mute = true;
  int video_volume = 0;
  // The volume is read on each pump, because the clip is unloaded by the time PlayExitClip
  // returns.
  on_pump = [&] { video_volume = engine.Volume(MediaChannel::kVideo); };
  control->PlayExitClip();
  EXPECT_GT(pumps, 0);
  EXPECT_EQ(video_volume, kSilentVolume);
  EXPECT_FALSE(engine.Loaded(MediaChannel::kSound));
}

}  // namespace
}  // namespace tv
