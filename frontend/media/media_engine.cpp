/*
 * Each channel is one owned MediaPlayer slot, found through Slot, which sends every channel other
 * than music and sound to the video slot. A load releases the slot's old player before opening the
 * file found by FindFileNoCase, so a failed load leaves the channel empty rather than still
 * holding the old file. An empty slot reads as finished, not loaded and silent, and most
 * operations return false on it. Volumes are worked out again from the settings at each load and
 * at each SetPlayBackVolume, so the current factors always apply.
 */
#include "frontend/media/media_engine.h"

#include <algorithm>
#include <cmath>

#include "shared/paths.h"

namespace tv {

// Worked: level -20 with factor 0.5 gives 80 * 0.5 = 40 steps, 40 * 50 - 5000 = -3000; level 0
// with factor 1 gives 100 steps and 0; level -100 gives 0 steps and -5000.
int PlaybackVolume(int level, double factor, bool muted_video) {
  if (muted_video) return kSilentVolume;
  double s = std::nearbyint((level + 100) * factor);  // the default rounding: halves to even
  if (factor == 0) return kSilentVolume;
  double v = s * 50 - 5000;
  // The clamp keeps the result in -5000..0: a factor above 1 would go past 0, e.g. level 0 with
  // factor 1.5 gives 150 * 50 - 5000 = 2500, which becomes 0.
  return int(std::clamp(v, double(kSilentVolume), 0.0));
}

MediaEngine::MediaEngine(const Settings& settings, media::AudioOutput& output)
    : settings_(settings), output_(output) {}

MediaEngine::~MediaEngine() {
  TerminateEngine();
}

std::unique_ptr<media::MediaPlayer>& MediaEngine::Slot(MediaChannel channel) {
  switch (channel) {
    case MediaChannel::kMusic:
      return music_;
    case MediaChannel::kSound:
      return sound_;
    default:
      return video_;
  }
}

// The const overload reuses the non-const lookup; the lookup only picks a member and changes
// nothing.
const std::unique_ptr<media::MediaPlayer>& MediaEngine::Slot(MediaChannel channel) const {
  return const_cast<MediaEngine*>(this)->Slot(channel);
}

int MediaEngine::MasterLevel() const {
  // VolRate rounded and held to -100..0, e.g. -37.6 gives -38 and 5 gives 0.
  return int(std::clamp(std::nearbyint(settings_.VolRate), -100.0, 0.0));
}

void MediaEngine::ReleaseChannel(MediaChannel channel) {
  Slot(channel).reset();
}

// The player is opened audio-only and not started, so the channel stays stopped until PlayMP3; the
// master level's volume is applied right after the open.
bool MediaEngine::LoadMP3(MediaChannel channel, const std::string& file) {
  if (channel == MediaChannel::kVideo) return false;
  ReleaseChannel(channel);
  auto found = FindFileNoCase(file);
  if (found)
    Slot(channel) =
        media::MediaPlayer::Open(*found, media::MediaPlayer::Streams::kAudioOnly, output_);
  if (!Slot(channel)) {
    if (channel == MediaChannel::kSound) CurrentSound.clear();
    return false;
  }
  SetPlayBackVolume(channel, MasterLevel());
  return true;
}

// An empty sound channel also clears CurrentSound, so the caller's record never names a sound that
// cannot play.
bool MediaEngine::PlayMP3(MediaChannel channel) {
  auto& p = Slot(channel);
  if (channel == MediaChannel::kVideo) return false;
  if (!p) {
    if (channel == MediaChannel::kSound) {
      CurrentSound.clear();
      StopMP3(channel);
    }
    return false;
  }
  p->Play();
  return true;
}

// Pausing and seeking to 0 keeps the file loaded, so a later PlayMP3 replays it from the start
// without loading it again.
bool MediaEngine::StopMP3(MediaChannel channel) {
  auto& p = Slot(channel);
  if (channel == MediaChannel::kVideo) return false;
  if (!p) {
    if (channel == MediaChannel::kSound) CurrentSound.clear();
    return false;
  }
  p->Pause();
  p->Seek(0);
  return true;
}

// The video factor depends on FullScreen, which the clips set before LoadMovie, and Mute silences
// only the video channel, never music or event sounds.
bool MediaEngine::SetPlayBackVolume(MediaChannel channel, int level) {
  auto& p = Slot(channel);
  if (!p) return true;
  double factor = 1;
  bool muted_video = false;
  switch (channel) {
    case MediaChannel::kMusic:
      factor = settings_.BackgroundMusic;
      break;
    case MediaChannel::kSound:
      factor = settings_.EventSounds;
      break;
    case MediaChannel::kVideo:
      factor = FullScreen ? settings_.VideoSounds : settings_.AttractVideoSounds;
      muted_video = settings_.Mute;
      break;
  }
  p->SetVolume(PlaybackVolume(level, factor, muted_video));
  return true;
}

// video_visible_ goes false before the release, so the renderer takes no frame while the channel
// is being replaced. Unlike LoadMP3, a movie starts playing at once, and CurrentVideo records the
// file name as passed in, not the path that was found.
bool MediaEngine::LoadMovie(const std::string& file, VideoOwner owner) {
  ReleaseChannel(MediaChannel::kVideo);
  video_visible_ = false;
  auto found = FindFileNoCase(file);
  if (found)
    video_ = media::MediaPlayer::Open(*found, media::MediaPlayer::Streams::kAudioAndVideo, output_);
  if (!video_) {
    CurrentVideo.clear();
    return false;
  }
  video_owner_ = owner;
  SetPlayBackVolume(MediaChannel::kVideo, MasterLevel());
  video_visible_ = true;
  video_->Play();
  CurrentVideo = file;
  ++movies_loaded_;
  return true;
}

// FullScreen is reset, so the next movie uses the attract factor unless a clip sets the flag
// again.
void MediaEngine::StopMovie() {
  CurrentVideo.clear();
  if (video_) {
    video_->Pause();
    video_->Seek(0);
  }
  video_visible_ = false;
  ReleaseChannel(MediaChannel::kVideo);
  FullScreen = false;
}

// Each player is paused before it is released; the destructor ends here too, so nothing outlives
// the engine.
void MediaEngine::TerminateEngine() {
  for (auto c : {MediaChannel::kMusic, MediaChannel::kSound, MediaChannel::kVideo}) {
    if (auto& p = Slot(c)) p->Pause();
    ReleaseChannel(c);
  }
  video_visible_ = false;
}

// A position that has reached the duration also counts as the end, and an empty slot counts as
// finished, so waits on a failed load end at once.
bool MediaEngine::Finished(MediaChannel channel) const {
  const auto& p = Slot(channel);
  if (!p) return true;
  return p->Finished() || p->Duration() <= p->Position();
}

bool MediaEngine::Loaded(MediaChannel channel) const {
  return Slot(channel) != nullptr;
}

bool MediaEngine::Running(MediaChannel channel) const {
  const auto& p = Slot(channel);
  return p && p->Running();
}

// seconds is left untouched when the channel is empty.
bool MediaEngine::Position(MediaChannel channel, double& seconds) const {
  const auto& p = Slot(channel);
  if (!p) return false;
  seconds = p->Position();
  return true;
}

bool MediaEngine::Duration(MediaChannel channel, double& seconds) const {
  const auto& p = Slot(channel);
  if (!p) return false;
  seconds = p->Duration();
  return true;
}

bool MediaEngine::SetPosition(MediaChannel channel, double seconds) {
  auto& p = Slot(channel);
  if (!p) return false;
  p->Seek(seconds);
  return true;
}

int MediaEngine::Volume(MediaChannel channel) const {
  const auto& p = Slot(channel);
  return p ? p->Volume() : kSilentVolume;
}

// No frame is taken while the video is hidden, even if the player has one due.
bool MediaEngine::TakeVideoFrameIfDue(media::VideoFrame& frame) {
  return video_ && video_visible_ && video_->TakeFrameIfDue(frame);
}

}  // namespace tv
