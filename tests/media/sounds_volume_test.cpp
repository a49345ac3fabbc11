// Event sounds, the volume keys and mute.
#include "frontend/media/playlist.h"
#include "tests/media/control_fixture.h"

namespace tv {
namespace {

class SoundsTest : public MediaControlTest {
 protected:
  void SetUp() override {
    MediaControlTest::SetUp();
    SkinFile("long.mp3", "pop.mp3");
    SkinFile("long.mp3", "com.mp3");
  }
  std::string Current() { return TrackFileName(engine.CurrentSound); }
  double SoundPosition() {
    double p = -1;
    engine.Position(MediaChannel::kSound, p);
    return p;
  }
};

TEST_F(SoundsTest, PopRestartsItselfButNeverCutsAnotherSound) {
  control->PlayPop();
  EXPECT_EQ(Current(), "pop.mp3");
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));
  ASSERT_TRUE(tvtest::WaitFor([&] { return SoundPosition() > 0.1; }));
  control->PlayPop();  // rewinds the same sound
  EXPECT_LT(SoundPosition(), 0.05);
  EXPECT_EQ(Current(), "pop.mp3");
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));

  control->PlayCom();  // a confirmation cuts into the movement sound
  EXPECT_EQ(Current(), "com.mp3");
  ASSERT_TRUE(tvtest::WaitFor([&] { return SoundPosition() > 0.1; }));
  control->PlayPop();  // ... but a movement does not cut into the confirmation
  EXPECT_EQ(Current(), "com.mp3");
  EXPECT_GT(SoundPosition(), 0.1);
}

TEST_F(SoundsTest, MutedSoundsStaySilentAndFactorZeroPlaysSilently) {
  settings.Mute = true;
  engine.CurrentSound = "x";
  control->PlayPop();
  EXPECT_TRUE(engine.CurrentSound.empty());
  control->PlayCom();
  EXPECT_FALSE(engine.Loaded(MediaChannel::kSound));

  settings.Mute = false;
  settings.EventSounds = 0;
  control->PlayPop();
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));
  EXPECT_EQ(engine.Volume(MediaChannel::kSound), kSilentVolume);
}

TEST_F(SoundsTest, AStoppedSoundDoesNotBlockLaterSounds) {
  // Muted, a move clears the current sound; the stopped sound channel must not then keep every
  // later sound (and the music's wait) from playing.
  control->PlayCom();
  control->ToggleMute();
  control->PlayPop();
  control->ToggleMute();
  control->PlayPop();
  EXPECT_EQ(Current(), "pop.mp3");
  EXPECT_TRUE(engine.Running(MediaChannel::kSound));
}

TEST_F(SoundsTest, MissingSoundFilesAreSilence) {
  std::filesystem::remove(skin / "pop.mp3");
  std::filesystem::remove(skin / "com.mp3");
  control->PlayPop();
  control->PlayPop();
  control->PlayCom();
  EXPECT_FALSE(engine.Loaded(MediaChannel::kSound));
  EXPECT_TRUE(engine.CurrentSound.empty());
}

TEST_F(MediaControlTest, VolumeKeysStepTheLevelAndShowIt) {
  settings.VolRate = -10;
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kMusic, tvtest::Fixture("tone.mp3").string()));
  for (int i = 0; i < 5; ++i) control->UpVolume();
  EXPECT_EQ(statuses, (std::vector<std::string>{"91", "92", "93", "94", "95"}));
  EXPECT_EQ(settings.VolRate, -5);
  EXPECT_EQ(engine.Volume(MediaChannel::kMusic), PlaybackVolume(-5, 0.75, false));

  settings.VolRate = 0;
  control->UpVolume();
  EXPECT_EQ(status, "100");
  settings.VolRate = -100;
  control->DownVolume();
  EXPECT_EQ(status, "0");
  EXPECT_EQ(settings.VolRate, -100);

  // With the sound off the level changes and shows but is not applied.
  settings.Mute = true;
  const int before = engine.Volume(MediaChannel::kMusic);
  control->UpVolume();
  EXPECT_EQ(status, "1");
  EXPECT_EQ(engine.Volume(MediaChannel::kMusic), before);
}

TEST_F(MediaControlTest, MuteDuringAVideoSilencesItAndUnmuteRestoresItsVolume) {
  SkinFile("long.mp3", "background.mp3");
  settings.VolRate = -20;
  ASSERT_TRUE(engine.LoadMovie(tvtest::Fixture("clip.mpeg").string(), VideoOwner::kMain));
  control->TickPlayBg();
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), -1000);

  control->ToggleMute();
  EXPECT_TRUE(settings.Mute);
  EXPECT_EQ(status, "Sound OFF");
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), kSilentVolume);
  EXPECT_TRUE(engine.Running(MediaChannel::kVideo));  // the video plays on, silently
  EXPECT_FALSE(engine.Running(MediaChannel::kMusic));
  EXPECT_EQ(clear_ms, 0);

  control->ToggleMute();
  EXPECT_FALSE(settings.Mute);
  EXPECT_EQ(status, "Sound ON");
  EXPECT_EQ(engine.Volume(MediaChannel::kVideo), -1000);
  EXPECT_TRUE(engine.Running(MediaChannel::kMusic));  // the music starts again at once
}

}  // namespace
}  // namespace tv
