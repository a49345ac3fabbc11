// The three channels: load, play, stop, position, duration, volume, and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/media/media_engine.h"
#include "tests/media/fixtures.h"

namespace tv {
namespace {

using tvtest::Fixture;
using tvtest::WaitFor;

TEST(PlaybackVolume, MapsLevelAndFactorToHundredthsOfDecibel) {
  struct Case {
    int level;
    double factor;
    bool muted_video;
    int expected;
  } cases[] = {
      {0, 1, false, 0},         {-100, 1, false, -5000},   {-100, 0.75, false, -5000},
      {-100, 2, false, -5000},  {-20, 0.75, false, -2000}, {-20, 1, false, -1000},
      {-50, 1, false, -2500},   {0, 0, false, -5000},      {-10, 0, false, -5000},
      {0, 1, true, -5000},      {-97, 0.5, false, -4900},  // 1.5 rounds to 2
      {-99, 0.5, false, -5000},                            // 0.5 rounds to 0 (halves to even)
      {0, 2, false, 0},                                    // never louder than full
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaybackVolume(c.level, c.factor, c.muted_video), c.expected)
        << c.level << " x " << c.factor << (c.muted_video ? " muted" : "");
}

class EngineTest : public ::testing::Test {
 protected:
  Settings settings;
  MediaEngine engine{settings};
};

TEST_F(EngineTest, EachChannelLoadsPlaysToItsEndAndStopsAtZero) {
  struct Case {
    MediaChannel channel;
    const char* file;
  } cases[] = {{MediaChannel::kMusic, "tone.mp3"},
               {MediaChannel::kSound, "tone.wav"},
               {MediaChannel::kVideo, "clip.mpeg"},
               {MediaChannel::kVideo, "h264.avi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixture(c.file).string();
    if (c.channel == MediaChannel::kVideo) {
      ASSERT_TRUE(engine.LoadMovie(file, VideoOwner::kMain));
      EXPECT_EQ(engine.CurrentVideo, file);
    } else {
      ASSERT_TRUE(engine.LoadMP3(c.channel, file));
      double pos = -1;
      ASSERT_TRUE(engine.Position(c.channel, pos));
      EXPECT_EQ(pos, 0);  // loaded, not started
      EXPECT_FALSE(engine.Running(c.channel));
      ASSERT_TRUE(engine.PlayMP3(c.channel));
    }
    // Until its end is decoded a file lasts at least as long as it has played, so on a loaded
    // machine the length read now may be longer; the file's own length is read at its end.
    double duration = 0;
    ASSERT_TRUE(engine.Duration(c.channel, duration));
    EXPECT_GE(duration, 0.35);
    EXPECT_TRUE(WaitFor([&] {
      double p = 0;
      return engine.Position(c.channel, p) && p > 0.1;
    }));
    EXPECT_FALSE(engine.Finished(c.channel));
    EXPECT_TRUE(WaitFor([&] { return engine.Finished(c.channel); }));
    ASSERT_TRUE(engine.Duration(c.channel, duration));
    EXPECT_NEAR(duration, 0.5, 0.15);
    double pos = 0;
    ASSERT_TRUE(engine.Position(c.channel, pos));
    EXPECT_LE(duration, pos);  // running at its end
    if (c.channel == MediaChannel::kVideo) {
      engine.StopMovie();
      EXPECT_TRUE(engine.CurrentVideo.empty());
      EXPECT_FALSE(engine.Loaded(c.channel));
    } else {
      ASSERT_TRUE(engine.StopMP3(c.channel));
      ASSERT_TRUE(engine.Position(c.channel, pos));
      EXPECT_EQ(pos, 0);
      EXPECT_FALSE(engine.Finished(c.channel));
    }
  }
}

TEST_F(EngineTest, VideosShowEveryPictureInOrderAgainWhenRewoundOrReloaded) {
  // With sound, the sound runs ahead of the pictures in the decoder; that lead must not push out
  // pictures that are about to be shown. Without sound the wall clock paces them. A preview plays
  // twice (reloaded) and a rewound video starts over: every run shows all of its pictures.
  for (const char* name : {"interleaved.avi", "interleaved.mpg", "pictures.avi"}) {
    SCOPED_TRACE(name);
    const std::string file = Fixture(name).string();
    ASSERT_TRUE(engine.LoadMovie(file, VideoOwner::kMain));
    for (const char* run : {"first", "rewound", "reloaded"}) {
      SCOPED_TRACE(run);
      if (run == std::string("rewound")) {
        ASSERT_TRUE(engine.SetPosition(MediaChannel::kVideo, 0));
      }
      if (run == std::string("reloaded")) {
        ASSERT_TRUE(engine.LoadMovie(file, VideoOwner::kMain));
      }
      media::VideoFrame frame;
      int shown = 0;
      double last = -1;
      bool ordered = true;
      EXPECT_TRUE(WaitFor([&] {
        while (engine.TakeVideoFrameIfDue(frame)) {
          ++shown;
          ordered = ordered && frame.pts > last;
          last = frame.pts;
        }
        return engine.Finished(MediaChannel::kVideo);
      }));
      EXPECT_TRUE(ordered);
      EXPECT_GE(shown, 40);  // 45 pictures; a descheduled test may miss a few
      EXPECT_GT(last, 1.4);  // up to the last one
    }
  }
}

TEST_F(EngineTest, VideoPlaysToItsRealEndWhateverItsContainerClaims) {
  // MPEG program streams state lengths well short of their content (red.mpg claims 0.04 s of its
  // 0.5 s, late_sound.mpg 1.3 of 1.5): the video must not be ended (and replayed) early.
  struct Case {
    const char* file;
    double last_picture;
  } cases[] = {{"red.mpg", 0.44}, {"late_sound.mpg", 1.44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(engine.LoadMovie(Fixture(c.file).string(), VideoOwner::kMain));
    media::VideoFrame frame;
    double last = -1;
    EXPECT_TRUE(WaitFor([&] {
      while (engine.TakeVideoFrameIfDue(frame)) last = frame.pts;
      return engine.Finished(MediaChannel::kVideo);
    }));
    EXPECT_GE(last, c.last_picture);
    double pos = 0, duration = 0;
    ASSERT_TRUE(engine.Position(MediaChannel::kVideo, pos));
    ASSERT_TRUE(engine.Duration(MediaChannel::kVideo, duration));
    EXPECT_EQ(pos, duration);  // running at its end
    EXPECT_GE(pos, c.last_picture);
  }
}

TEST_F(EngineTest, VolumeFollowsMasterLevelAndChannelFactors) {
  settings.VolRate = -20;
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, Fixture("tone.mp3").string()));
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kSound, Fixture("tone.wav").string()));
  EXPECT_EQ(engine.Volume(MediaChannel::kMusic), -2000);
  EXPECT_EQ(engine.Volume(MediaChannel::kSound), -1000);

  settings.AttractVideoSounds = 0.5;
  settings.VideoSounds = 1;
  ASSERT_TRUE(engine.LoadMovie(Fixture("clip.mpeg").string(), VideoOwner::kMain));
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), -3000);  // 80 x .5 = 40
  engine.FullScreen = true;
  EXPECT_TRUE(engine.SetPlayBackVolume(MediaChannel::kVideo, -20));
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), -1000);
  settings.Mute = true;  // the video channel alone is silenced by the sound-off flag
  EXPECT_TRUE(engine.SetPlayBackVolume(MediaChannel::kVideo, -20));
  EXPECT_TRUE(engine.SetPlayBackVolume(MediaChannel::kMusic, -20));
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), -5000);
  EXPECT_EQ(engine.Volume(MediaChannel::kMusic), -2000);

  engine.TerminateEngine();
  EXPECT_TRUE(engine.SetPlayBackVolume(MediaChannel::kMusic, 0));  // no graph: nothing to set
}

TEST_F(EngineTest, NewSoundCutsTheOldOneAndMusicLeavesTheSoundAlone) {
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kSound, Fixture("long.mp3").string()));
  ASSERT_TRUE(engine.PlayMP3(MediaChannel::kSound));
  ASSERT_TRUE(WaitFor([&] {
    double p = 0;
    return engine.Position(MediaChannel::kSound, p) && p > 0.05;
  }));
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, Fixture("tone.mp3").string()));
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));
  double pos = 0;
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kSound, Fixture("tone.wav").string()));
  ASSERT_TRUE(engine.Position(MediaChannel::kSound, pos));
  EXPECT_EQ(pos, 0);
  EXPECT_FALSE(engine.Running(MediaChannel::kSound));
}

TEST_F(EngineTest, BadFilesFailQuietlyAndCountAsFinished) {
  const std::string files[] = {"/nonexistent/x.mp3", Fixture("empty.mp3").string(),
                               Fixture("text.mp3").string(),
                               Fixture("empty.mp3").parent_path().string(), ""};
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    engine.CurrentSound = "pop.mp3";
    EXPECT_FALSE(engine.LoadMP3(MediaChannel::kSound, f));
    EXPECT_TRUE(engine.CurrentSound.empty());
    EXPECT_TRUE(engine.Finished(MediaChannel::kSound));
    EXPECT_FALSE(engine.PlayMP3(MediaChannel::kSound));
    EXPECT_FALSE(engine.LoadMP3(MediaChannel::kMusic, f));
    EXPECT_TRUE(engine.Finished(MediaChannel::kMusic));
    EXPECT_FALSE(engine.LoadMovie(f, VideoOwner::kMain));
    EXPECT_TRUE(engine.CurrentVideo.empty());
    EXPECT_TRUE(engine.Finished(MediaChannel::kVideo));
    double pos;
    EXPECT_FALSE(engine.Position(MediaChannel::kVideo, pos));
  }
  // A video file on a sound channel: no sound stream, nothing loaded.
  EXPECT_FALSE(engine.LoadMP3(MediaChannel::kSound, Fixture("h264.avi").string()));
}

TEST_F(EngineTest, DamagedOrOneSidedFilesStillReachTheirEnd) {
  // A truncated file plays what it has and ends; a "video" with only sound plays no picture; a
  // video without sound runs on the wall clock.
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, Fixture("truncated.mp3").string()));
  engine.PlayMP3(MediaChannel::kMusic);
  ASSERT_TRUE(engine.LoadMovie(Fixture("soundonly.mpg").string(), VideoOwner::kMain));
  media::VideoFrame frame;
  EXPECT_TRUE(WaitFor([&] { return engine.Finished(MediaChannel::kVideo); }));
  EXPECT_FALSE(engine.TakeVideoFrameIfDue(frame));
  ASSERT_TRUE(engine.LoadMovie(Fixture("h264.avi").string(), VideoOwner::kMain));
  EXPECT_TRUE(WaitFor([&] { return engine.TakeVideoFrameIfDue(frame); }));
  EXPECT_EQ(frame.width, 64);
  EXPECT_EQ(frame.height, 48);
  EXPECT_TRUE(WaitFor([&] { return engine.Finished(MediaChannel::kVideo); }));
  // A video cut off part way shows what it has and ends.
  ASSERT_TRUE(engine.LoadMovie(Fixture("truncated.avi").string(), VideoOwner::kMain));
  EXPECT_TRUE(WaitFor([&] { return engine.Finished(MediaChannel::kVideo); }));
  EXPECT_TRUE(WaitFor([&] { return engine.Finished(MediaChannel::kMusic); },
                      std::chrono::milliseconds(6000)));
}

TEST(MediaPlayerClock, SoundThatBeginsAfterThePicturesBeginsAfterThemOnTheClock) {
  media::AudioOutput output(media::AudioOutput::Mode::kSilent);
  auto player = media::MediaPlayer::Open(Fixture("late_sound.mpg"),
                                         media::MediaPlayer::Streams::kAudioAndVideo, output);
  ASSERT_TRUE(player);
  output.Remove(player.get());  // the test pulls the sound itself, 10 ms at a time
  player->Play();
  std::vector<float> chunk(480 * media::kOutputChannels);
  double heard_at = -1;
  EXPECT_TRUE(WaitFor([&] {
    std::fill(chunk.begin(), chunk.end(), 0.0f);
    player->MixInto(chunk.data(), 480);
    if (std::any_of(chunk.begin(), chunk.end(), [](float v) { return std::abs(v) > 1e-3f; })) {
      heard_at = player->Position();  // the start of the chunk just pulled
      return true;
    }
    return false;
  }));
  EXPECT_NEAR(heard_at, 0.49, 0.05);
}

TEST(SilentSink, AdvancesTheClockWithoutASoundCard) {
  media::AudioOutput silent(media::AudioOutput::Mode::kSilent);
  EXPECT_TRUE(silent.Silent());
  Settings settings;
  MediaEngine engine(settings, silent);
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, Fixture("tone.mp3").string()));
  engine.PlayMP3(MediaChannel::kMusic);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor([&] { return engine.Finished(MediaChannel::kMusic); }));
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(took, 0.3);  // played at playback speed, not decoded as fast as possible
  EXPECT_GT(silent.FramesPulled(), 0);
}

}  // namespace
}  // namespace tv
