/*
 * Drives the media engine for the front end's background music, event sounds, volume and preview
 * videos, using six event-loop timers that all start disabled. Music starts through
 * StartWaitForBg, whose timer waits until the event sound is no longer busy, then TickPlayBg loads
 * background.mp3 or the skin's playlist and TickBgStatus moves to the next track when one ends.
 * The playlist is a '|'-joined string in playlist_, and track_count_ holds its last index, with -1
 * meaning no music is set up. Previews run from OnSelectionRefreshed through TickCheckForVid to
 * TickCheckForVidEnd, which plays a preview a second time. WaitFor blocks while pumping the event
 * loop.
 */
#include "frontend/media/media_control.h"

#include <chrono>
#include <cmath>
#include <random>

#include "frontend/media/playlist.h"
#include "shared/paths.h"
#include "shared/safe_file.h"
#include "shared/text.h"

namespace tv {

namespace {

// The generator is seeded once, on the first call, and yields values in [0, 1).
double ClockRandom() {
  // Seeded from the clock, as the playlist's random start is meant to differ from run to run.
  static std::mt19937 gen(
      unsigned(std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffff));
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

}  // namespace

MediaControl::MediaControl(Settings& settings, MediaEngine& engine, EventLoop& loop,
                           MediaHooks hooks)
    : settings_(settings),
      engine_(engine),
      loop_(loop),
      hooks_(std::move(hooks)),
      tim_play_bg_(loop.Add("timplayBg", 30, false)),
      tim_bg_status_(loop.Add("timBgStatus", 100, false)),
      tim_wait_for_bg_(loop.Add("timWaitForBg", 3000, false)),
      tim_check_for_vid_(loop.Add("timCheckForVid", settings.VideoDelay, false)),
      tim_check_for_vid_end_(loop.Add("timcheckforvidend", 1, false)),
      tim_vid_frame_(loop.Add("timvidframe", 5, false)) {
  // Random is the member that LoadPlaylist and ResumeMusic draw through.
  Random = ClockRandom;
  tim_play_bg_.OnTick = [this] { TickPlayBg(); };
  tim_bg_status_.OnTick = [this] { TickBgStatus(); };
  tim_wait_for_bg_.OnTick = [this] { TickWaitForBg(); };
  tim_check_for_vid_.OnTick = [this] { TickCheckForVid(); };
  tim_check_for_vid_end_.OnTick = [this] { TickCheckForVidEnd(); };
  tim_vid_frame_.OnTick = [this] { TickVidFrame(); };
}

// The frame timer runs only after a successful load.
bool MediaControl::LoadVideo(const std::string& file, VideoOwner owner) {
  if (!engine_.LoadMovie(file, owner)) return false;
  tim_vid_frame_.Enable();
  return true;
}

// Once the video is no longer visible the timer stops and one last frame is drawn; otherwise a
// frame is drawn only when the engine says one is due.
void MediaControl::TickVidFrame() {
  if (!engine_.VideoVisible()) {
    tim_vid_frame_.Disable();
    if (hooks_.DrawFrame) hooks_.DrawFrame();  // the picture goes away
    return;
  }
  if (engine_.VideoFrameDue() && hooks_.DrawFrame) hooks_.DrawFrame();
}

// An empty skin folder gives the bare file name; otherwise a backslash is added when the folder
// lacks a separator.
std::string MediaControl::SkinFile(const char* name) const {
  std::string folder = SkinFolder(settings_);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + name;
}

bool MediaControl::CurrentSoundIs(const char* name) const {
  return !engine_.CurrentSound.empty() && EqualsNoCase(TrackFileName(engine_.CurrentSound), name);
}

// Uses the host's pump when one is given, otherwise steps the loop itself.
void MediaControl::Pump() {
  if (hooks_.Pump)
    hooks_.Pump();
  else
    loop_.Step(10);
}

// Ends when done() is true, the loop is quitting, the channel cannot report a position or is not
// running, or the position has stayed the same for over five seconds. last starts at -1, so the
// first position read counts as movement.
void MediaControl::WaitFor(MediaChannel channel, const std::function<bool()>& done) {
  using clock = std::chrono::steady_clock;
  constexpr auto kStall = std::chrono::seconds(5);
  double last = -1;
  auto moved = clock::now();
  while (!done() && !loop_.Quitting()) {
    double pos = 0;
    // An empty or stopped channel will never reach its end by itself.
    if (!engine_.Position(channel, pos) || !engine_.Running(channel)) break;
    if (pos != last) {
      last = pos;
      moved = clock::now();
    } else if (clock::now() - moved > kStall) {
      break;
    }
    Pump();
  }
}

void MediaControl::SetStatus(const std::string& text) {
  if (hooks_.SetStatus) hooks_.SetStatus(text);
}

// --- background music ---

void MediaControl::StartWaitForBg() {
  // Muted: the event sound is stopped and the wait timer is never armed.
  if (settings_.Mute) {
    engine_.StopMP3(MediaChannel::kSound);
    return;
  }
  // Until TickPlayBg sets a count, TickBgStatus, NextSong and PrevSong do nothing.
  track_count_ = -1;
  tim_wait_for_bg_.Enable();
}

bool MediaControl::SoundBusy() const {
  // A stopped sound never reaches its end by itself; waiting for it would silence every later
  // event sound (and the music) for good.
  return engine_.Running(MediaChannel::kSound) && !engine_.Finished(MediaChannel::kSound);
}

void MediaControl::TickWaitForBg() {
  if (SoundBusy()) return;
  tim_wait_for_bg_.Disable();
  tim_play_bg_.Enable();
}

void MediaControl::LoadPlaylist() {
  std::string text;
  if (auto m3u = FindFileNoCase(SkinFile("background.m3u"))) ReadWholeFile(*m3u, text);
  playlist_ = BuildPlaylist(text, SkinFolder(settings_));
  const size_t entries = Split(playlist_, '|').size();  // n tracks + the first one again
  // With 4 entries, floor(r * 4) gives 0 to 3; the clamp below covers a Random that returns 1.0.
  track_index_ = int(std::floor(Random() * double(entries)));
  if (track_index_ >= int(entries)) track_index_ = int(entries) - 1;
}

void MediaControl::PlayTrack(int index) {
  auto entries = Split(playlist_, '|');
  // An index outside the list is ignored and nothing plays.
  if (index < 0 || index >= int(entries.size())) return;
  engine_.LoadMP3(MediaChannel::kMusic, entries[size_t(index)]);
  engine_.PlayMP3(MediaChannel::kMusic);
}

void MediaControl::TickPlayBg() {
  track_count_ = -1;
  // The start sound is played to its end before the music begins, so the music does not cut it
  // off.
  if (CurrentSoundIs("start.mp3")) {
    WaitFor(MediaChannel::kSound, [this] { return engine_.Finished(MediaChannel::kSound); });
    engine_.CurrentSound.clear();
  }
  const auto single = FindFileNoCase(SkinFile("background.mp3"));
  const bool m3u = FileExistsNoCase(SkinFile("background.m3u"));
  // A single background.mp3 comes before the m3u. A playlist already built is reused; it is
  // rebuilt only after OnSkinSwitch or OnKillDisplay has cleared it.
  if (single) {
    playlist_ = single->string();
    track_count_ = 0;
  } else if (m3u && playlist_.empty()) {
    LoadPlaylist();
  }
  if (single || m3u) {
    // "a|b|c" gives 2; a single file gives 0. Without either file track_count_ stays -1.
    track_count_ = int(Split(playlist_, '|').size()) - 1;
    if (track_index_ > track_count_ || track_index_ < 0) track_index_ = 0;
    PlayTrack(track_index_);
    tim_bg_status_.Enable();
  }
  tim_play_bg_.Disable();
}

void MediaControl::TickBgStatus() {
  if (!engine_.Finished(MediaChannel::kMusic) || settings_.Mute || track_count_ < 0) return;
  // With track_count_ 2 the order is 0, 1, 2, 0.
  track_index_ = track_index_ + 1 > track_count_ ? 0 : track_index_ + 1;
  PlayTrack(track_index_);
}

void MediaControl::NextSong() {
  if (settings_.Mute || track_count_ < 0) return;
  track_index_ = track_index_ >= track_count_ ? 0 : track_index_ + 1;
  PlayTrack(track_index_);
  auto entries = Split(playlist_, '|');
  SetStatus(">>\n" + TrackFileName(entries[size_t(track_index_)]));
  if (hooks_.StartStatusClear) hooks_.StartStatusClear(500);
}

void MediaControl::PrevSong() {
  if (settings_.Mute || track_count_ < 0) return;
  // Going back from index 0 wraps to the last index.
  track_index_ = track_index_ <= 0 ? track_count_ : track_index_ - 1;
  PlayTrack(track_index_);
  auto entries = Split(playlist_, '|');
  SetStatus("<<\n" + TrackFileName(entries[size_t(track_index_)]));
  if (hooks_.StartStatusClear) hooks_.StartStatusClear(500);
}

void MediaControl::OnSkinSwitch() {
  engine_.StopMP3(MediaChannel::kMusic);
  // Clearing the playlist makes the next TickPlayBg rebuild it from the current skin.
  playlist_.clear();
  engine_.StopMovie();
}

void MediaControl::OnKillDisplay() {
  engine_.StopMP3(MediaChannel::kMusic);
  playlist_.clear();
  engine_.CurrentVideo.clear();
  tim_check_for_vid_.Disable();
}

void MediaControl::PlaySeasonal(const std::string& track) {
  engine_.LoadMP3(MediaChannel::kMusic, track);
  engine_.PlayMP3(MediaChannel::kMusic);
  playlist_ = track;
  track_index_ = 0;
  // A count of 0 makes TickBgStatus replay this one track each time it ends.
  track_count_ = 0;
  tim_bg_status_.Enable();
}

void MediaControl::StopAllMedia() {
  engine_.StopMP3(MediaChannel::kMusic);
  engine_.StopMP3(MediaChannel::kSound);
  engine_.StopMovie();
  // Disabling the play timer keeps a pending music start from firing after everything was stopped.
  tim_play_bg_.Disable();
}

void MediaControl::ResumeMusic() {
  if (settings_.Mute || track_count_ < 0) return;
  // The index is drawn from floor(r * track_count_); TickPlayBg then resets any out-of-range index
  // to 0 before playing.
  track_index_ = int(std::floor(Random() * track_count_));
  tim_play_bg_.Enable();
}

void MediaControl::StopBackgroundMusic() {
  engine_.StopMP3(MediaChannel::kMusic);
}

// --- event sounds ---

void MediaControl::PlayPop() {
  // Another sound still playing is left alone, but a playing pop may be restarted.
  if (SoundBusy() && !CurrentSoundIs("pop.mp3")) return;
  if (settings_.Mute) {
    engine_.CurrentSound.clear();
    return;
  }
  if (!CurrentSoundIs("pop.mp3")) {
    const std::string pop = SkinFile("pop.mp3");
    if (engine_.LoadMP3(MediaChannel::kSound, pop)) {
      engine_.CurrentSound = pop;
      engine_.PlayMP3(MediaChannel::kSound);
    }
    return;
  }
  double pos = -1;
  engine_.SetPosition(MediaChannel::kSound, 0);
  // The output may already have played a few ms of the rewound sound when the position is read.
  if (engine_.Position(MediaChannel::kSound, pos) && pos < 0.05) {
    // When the rewind did not take, the sound is stopped and forgotten, so the next pop loads it
    // afresh.
    engine_.PlayMP3(MediaChannel::kSound);  // plays again from the start
  } else {
    engine_.CurrentSound.clear();
    engine_.StopMP3(MediaChannel::kSound);
  }
}

void MediaControl::PlayCom() {
  // Only a pop or a com sound may be cut short by this one.
  if (SoundBusy() && !CurrentSoundIs("pop.mp3") && !CurrentSoundIs("com.mp3")) return;
  if (settings_.Mute) return;
  const std::string com = SkinFile("com.mp3");
  if (engine_.LoadMP3(MediaChannel::kSound, com)) {
    engine_.PlayMP3(MediaChannel::kSound);
    engine_.CurrentSound = com;
  }
}

void MediaControl::PlayGunshot() {
  if (settings_.Mute) return;
  // The gunshot comes from the application's default images, not from the skin.
  const std::string shot = AppPath() + "\\default images\\gunshot.mp3";
  if (engine_.LoadMP3(MediaChannel::kSound, shot)) {
    engine_.CurrentSound = shot;
    engine_.PlayMP3(MediaChannel::kSound);
  }
}

// --- volume ---

void MediaControl::ApplyVolume() {
  const int level = engine_.MasterLevel();
  engine_.SetPlayBackVolume(MediaChannel::kSound, level);
  engine_.SetPlayBackVolume(MediaChannel::kMusic, level);
  engine_.SetPlayBackVolume(MediaChannel::kVideo, level);
}

void MediaControl::StepVolume(int delta) {
  // The status label is brought to the front only when it shows no text.
  if (hooks_.StatusText && hooks_.StatusText().empty() && hooks_.BringStatusToFront)
    hooks_.BringStatusToFront();
  // VolRate is kept in -100..0 and shown as 100 + level; at -30, a step up stores -29 and shows
  // "71".
  int level = int(std::nearbyint(settings_.VolRate));
  if (delta > 0 && level < 0) level += 1;
  if (delta < 0 && level > -100) level -= 1;
  if (level > 0) level = 0;
  if (level < -100) level = -100;
  SetStatus(std::to_string(100 + level));
  settings_.VolRate = level;
  if (!settings_.Mute) ApplyVolume();
}

void MediaControl::UpVolume() {
  StepVolume(+1);
}
void MediaControl::DownVolume() {
  StepVolume(-1);
}

void MediaControl::ToggleMute() {
  if (settings_.Mute) {
    settings_.Mute = false;
    SetStatus("Sound ON");
    // Unmuting calls TickPlayBg directly, so the music starts at once without the wait timer.
    TickPlayBg();
    if (engine_.Loaded(MediaChannel::kVideo))
      engine_.SetPlayBackVolume(MediaChannel::kVideo, engine_.MasterLevel());
  } else {
    settings_.Mute = true;
    SetStatus("Sound OFF");
    engine_.StopMP3(MediaChannel::kSound);
    engine_.StopMP3(MediaChannel::kMusic);
    // With the sound off the video channel's volume is silent whatever the level.
    if (engine_.Loaded(MediaChannel::kVideo))
      engine_.SetPlayBackVolume(MediaChannel::kVideo, engine_.MasterLevel());
  }
  if (hooks_.StartStatusClear) hooks_.StartStatusClear(0);
}

// --- preview video ---

std::string MediaControl::FindPreviewVideo(const PreviewState& state) {
  static constexpr const char* kExtensions[] = {".mpg",   ".mpeg", ".mpeg2", ".mpeg3",
                                                ".mpeg4", ".avi",  ".divx"};
  std::string folder = state.artwork_folder;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  folder += "vids\\";
  // The extension loop is outer, so game.mpg and then parent.mpg are tried before game.mpeg, and
  // so on down the list.
  for (const char* ext : kExtensions) {
    for (const std::string* name : {&state.game, &state.parent}) {
      if (name->empty()) continue;
      std::string text = folder + *name + ext;
      if (FileExistsNoCase(text)) return text;
    }
  }
  return {};
}

void MediaControl::OnSelectionRefreshed() {
  tim_check_for_vid_.Disable();
  // The replay of the previous game's preview must not start for the new selection.
  tim_check_for_vid_end_.Disable();
  if (!engine_.CurrentVideo.empty() || engine_.Loaded(MediaChannel::kVideo)) engine_.StopMovie();
  const PreviewState state = hooks_.Preview ? hooks_.Preview() : PreviewState{};
  // A preview is armed only when the skin shows videos and no video is current.
  if (state.skin_shows_videos && engine_.CurrentVideo.empty() && !tim_check_for_vid_.Enabled() &&
      !tim_check_for_vid_end_.Enabled()) {
    // The interval is set again so a changed VideoDelay applies to this selection.
    tim_check_for_vid_.SetInterval(settings_.VideoDelay);
    tim_check_for_vid_.Enable();
  }
}

void MediaControl::TickCheckForVid() {
  const PreviewState state = hooks_.Preview ? hooks_.Preview() : PreviewState{};
  // Returning here leaves the timer enabled, so it tries again on each tick until the snapshot is
  // shown.
  if (!settings_.Videos || !state.entry_selected || !state.snapshot_visible ||
      !state.snapshot_shown)
    return;
  tim_check_for_vid_.Disable();
  tim_check_for_vid_end_.Disable();
  if (!engine_.CurrentVideo.empty()) return;
  const std::string file = FindPreviewVideo(state);
  if (file.empty()) return;
  if (hooks_.RefreshArtwork) hooks_.RefreshArtwork();
  // FullScreen false marks the video as a preview; TickCheckForVidEnd replays previews and stops
  // full-screen clips.
  engine_.FullScreen = false;
  LoadVideo(file, VideoOwner::kMain);
  engine_.CurrentVideo = file;
  preview_file_ = file;
  tim_check_for_vid_end_.Enable();
}

void MediaControl::TickCheckForVidEnd() {
  tim_check_for_vid_.Disable();
  // While the video is still running the end timer stays enabled and checks again.
  if (!engine_.Finished(MediaChannel::kVideo)) return;
  tim_check_for_vid_end_.Disable();
  if (engine_.FullScreen) {
    engine_.StopMovie();
    return;
  }
  // Once more; at the end of the second run the last picture stays until the selection changes.
  if (!preview_file_.empty()) LoadVideo(preview_file_, VideoOwner::kMain);
}

}  // namespace tv
