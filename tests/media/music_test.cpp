// Background music: playlist reading and order, the watcher, next/previous song, waiting for
// start.mp3, and the single-track skin.
#include <fstream>
#include <set>

#include "frontend/media/playlist.h"
#include "shared/text.h"
#include "tests/media/control_fixture.h"

namespace tv {
namespace {

TEST(BuildPlaylist, SkipsCommentsAndEmptyLinesAndPlacesRelativeTracksInTheSkin) {
  struct Case {
    const char* m3u;
    const char* expected;
  } cases[] = {
      {"a.mp3\r\nb.mp3\n#EXTM3U\n\nsub\\c.mp3\r\\abs\\d.mp3\n/x/e.mp3\n",
       "S\\a.mp3|S\\b.mp3|sub\\c.mp3|S\\\\abs\\d.mp3|/x/e.mp3|S\\a.mp3"},
      {"  a.mp3  \n   \n", "S\\a.mp3|S\\|S\\a.mp3"},  // a line of blanks stays an entry
      {"", ""},
      {"#only\r\n#comments\r\n", ""},
      {"\r\n\r\n\n\r", ""},
      {"x.mp3", "S\\x.mp3|S\\x.mp3"},
  };
  // The expected strings show the rules. A bare name gets the skin prefix. A name with an inner
  // backslash or a leading slash is kept as it is. A leading backslash is still prefixed, which
  // doubles the backslash. The first entry is appended again at the end, so three tracks give four
  // entries. Text with only comments or blank lines gives an empty playlist, with no repeated
  // entry.
  for (const Case& c : cases) EXPECT_EQ(BuildPlaylist(c.m3u, "S\\"), c.expected) << c.m3u;
  EXPECT_EQ(BuildPlaylist("a.mp3", "S"), "S\\a.mp3|S\\a.mp3");  // a separator is added
  EXPECT_EQ(TrackFileName("S\\music\\song.mp3"), "song.mp3");
  EXPECT_EQ(TrackFileName("/x/y.mp3"), "y.mp3");
}

class MusicTest : public MediaControlTest {
 protected:
  // Writes background.m3u into the skin folder, where TickPlayBg and LoadPlaylist read it.
  void WriteM3u(const std::string& text) { std::ofstream(skin / "background.m3u") << text; }
  std::string CurrentTrack() {
    auto entries = Split(control->Playlist(), '|');
    // TrackIndex indexes the pipe-split playlist, which includes the repeated first entry, so
    // index 3 of three tracks is A.mp3 again. at() throws if the index is out of range.
    return TrackFileName(entries.at(size_t(control->TrackIndex())));
  }
};

TEST_F(MusicTest, PlaylistPlaysTheFirstTrackTwiceAtEachWrapAndSkipsMissingTracks) {
  WriteM3u("A.mp3\nB.mp3\nC.mp3\n");  // none exists: each counts as finished at once
  control->TickPlayBg();
  // TrackCount counts the lines of the m3u, not the repeated entry.
  EXPECT_EQ(control->TrackCount(), 3);
  std::vector<std::string> order{CurrentTrack()};
  for (int i = 0; i < 6; ++i) {
    control->TickBgStatus();
    order.push_back(CurrentTrack());
  }
  // The indices run 0,1,2,3,0,1,2. Index 3 is the repeated first entry, so A plays twice in a row
  // at each wrap.
  EXPECT_EQ(order, (std::vector<std::string>{"A.mp3", "B.mp3", "C.mp3", "A.mp3", "A.mp3", "B.mp3",
                                             "C.mp3"}));
  EXPECT_TRUE(loop.Get("timBgStatus").Enabled());
  EXPECT_FALSE(loop.Get("timplayBg").Enabled());

  settings.Mute = true;  // the watcher does not advance while the sound is off
  control->TickBgStatus();
  EXPECT_EQ(CurrentTrack(), "C.mp3");
}

TEST_F(MusicTest, RandomStartCoversEveryEntryIncludingTheRepeatedFirst) {
  WriteM3u("A.mp3\nB.mp3\nC.mp3\n");
  // A random value near 1 reaches index 3, the repeated first entry, so a random start can land on
  // it. A value of 0.0 gives index 0.
  control->Random = [] { return 0.999; };
  control->LoadPlaylist();
  EXPECT_EQ(control->TrackIndex(), 3);
  control->Random = [] { return 0.0; };
  control->LoadPlaylist();
  EXPECT_EQ(control->TrackIndex(), 0);
}

TEST_F(MusicTest, NextAndPreviousSongWrapAndShowTheTrack) {
  WriteM3u("A.mp3\nB.mp3\nC.mp3\n");
  control->TickPlayBg();
  control->PrevSong();  // from the first track to the repeated first track at the end
  EXPECT_EQ(control->TrackIndex(), 3);
  EXPECT_EQ(status, "<<\nA.mp3");
  EXPECT_EQ(clear_ms, 500);
  control->NextSong();
  EXPECT_EQ(control->TrackIndex(), 0);
  control->NextSong();
  EXPECT_EQ(status, ">>\nB.mp3");

  // With the sound off, NextSong leaves the index at 1.
  settings.Mute = true;
  control->NextSong();
  EXPECT_EQ(control->TrackIndex(), 1);
}

// A background.mp3 in the skin takes precedence over the m3u: TrackCount is 0 and the playlist
// holds a single entry.
TEST_F(MusicTest, SingleTrackWinsOverThePlaylistAndRepeats) {
  SkinFile("tone.mp3", "background.mp3");
  WriteM3u("A.mp3\nB.mp3\n");
  control->TickPlayBg();
  EXPECT_EQ(control->TrackCount(), 0);
  EXPECT_EQ(Split(control->Playlist(), '|').size(), 1u);
  EXPECT_TRUE(engine.Running(MediaChannel::kMusic));
  // Waits for the short tone to end, so the watcher's tick finds a finished track and starts index
  // 0 again.
  ASSERT_TRUE(tvtest::WaitFor([&] { return engine.Finished(MediaChannel::kMusic); }));
  control->TickBgStatus();
  EXPECT_EQ(control->TrackIndex(), 0);
  EXPECT_FALSE(engine.Finished(MediaChannel::kMusic));  // the same track again
}

TEST_F(MusicTest, MusicWaitsForTheStartSoundToFinish) {
  const std::string start = SkinFile("tone.mp3", "start.mp3");
  SkinFile("tone.wav", "background.mp3");
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kSound, start));
  engine.CurrentSound = start;
  engine.PlayMP3(MediaChannel::kSound);
  // TickPlayBg waits here for start.mp3 to finish, running events meanwhile. Then it clears
  // CurrentSound and starts the music.
  control->TickPlayBg();
  EXPECT_GT(pumps, 0);  // events ran while it waited
  EXPECT_TRUE(engine.Finished(MediaChannel::kSound));
  EXPECT_TRUE(engine.CurrentSound.empty());
  EXPECT_TRUE(engine.Running(MediaChannel::kMusic));
}

TEST_F(MusicTest, WaitForBgStartsTheMusicOnceTheSoundChannelIsFree) {
  SkinFile("tone.wav", "background.mp3");
  ASSERT_TRUE(engine.LoadMP3(MediaChannel::kSound, SkinFile("tone.mp3", "com.mp3")));
  engine.PlayMP3(MediaChannel::kSound);
  // A short interval lets RunLoopUntil see the timer fire quickly.
  loop.Get("timWaitForBg").SetInterval(20);
  control->StartWaitForBg();
  // While the sound channel is busy no playlist is loaded yet, and TrackCount stays -1.
  EXPECT_EQ(control->TrackCount(), -1);
  EXPECT_TRUE(RunLoopUntil([&] { return engine.Running(MediaChannel::kMusic); }));
  EXPECT_TRUE(engine.Finished(MediaChannel::kSound));
  EXPECT_FALSE(loop.Get("timWaitForBg").Enabled());

  settings.Mute = true;  // with the sound off the sound channel is stopped instead
  engine.PlayMP3(MediaChannel::kSound);
  control->StartWaitForBg();
  EXPECT_FALSE(loop.Get("timWaitForBg").Enabled());
  EXPECT_FALSE(engine.Running(MediaChannel::kSound));
}

TEST_F(MusicTest, GarbagePlaylistNeverStopsTheWatcher) {
  // The explicit length keeps the embedded NUL byte, which a plain C-string constructor would
  // drop.
  std::string garbage("\x01\x02|||\xff\xfe\n#\n   \n..\\..\\..\n\0zz\n", 24);
  WriteM3u(garbage);
  control->TickPlayBg();
  EXPECT_TRUE(loop.Get("timBgStatus").Enabled());
  ASSERT_GE(control->TrackCount(), 1);
  // Every tick finds the track over (nothing plays) and goes on to the next: all are visited.
  std::set<int> visited;
  for (int i = 0; i < 20; ++i) {
    control->TickBgStatus();
    visited.insert(control->TrackIndex());
  }
  EXPECT_FALSE(engine.Loaded(MediaChannel::kMusic));
  EXPECT_TRUE(loop.Get("timBgStatus").Enabled());
  // Reaching TrackCount + 1 distinct indices shows the watcher also visits the repeated first
  // entry.
  EXPECT_EQ(static_cast<int>(visited.size()), control->TrackCount() + 1);
}

TEST_F(MusicTest, LaunchStopsEverythingAndTheReturnPicksARandomTrack) {
  WriteM3u("A.mp3\nB.mp3\nC.mp3\n");
  control->TickPlayBg();
  // StopAllMedia stands in for a launch. ResumeMusic then picks a random track and enables
  // timplayBg again.
  control->StopAllMedia();
  control->Random = [] { return 0.7; };
  control->ResumeMusic();
  EXPECT_EQ(control->TrackIndex(), 2);  // whole part of .7 x 3
  EXPECT_TRUE(loop.Get("timplayBg").Enabled());
}

}  // namespace
}  // namespace tv
