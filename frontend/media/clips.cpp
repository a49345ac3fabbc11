// The full-screen clips: intro at start-up, launch clip, exit clip.
#include "frontend/media/media_control.h"
#include "shared/paths.h"

namespace tv {

namespace {

// The end check of a full-screen clip stops the video; the wait ends with it.
bool ClipOver(MediaControl& m) {
  if (!m.Engine().Loaded(MediaChannel::kVideo)) return true;  // stopped by a key or a failure
  m.TickCheckForVidEnd();
  return !m.Engine().Loaded(MediaChannel::kVideo);
}

}  // namespace

void MediaControl::PlayStartSound() {
  const std::string start = SkinFile("start.mp3");
  if (!settings_.Mute && engine_.LoadMP3(MediaChannel::kSound, start)) {
    engine_.CurrentSound = start;
    engine_.PlayMP3(MediaChannel::kSound);
  }
}

bool MediaControl::PlayIntro() {
  std::string intro;
  if (settings_.Videos && FileExistsNoCase(SkinFile("intro.mpeg"))) intro = SkinFile("intro.mpeg");
  if (intro.empty()) return false;
  const std::string start = SkinFile("start.mp3");
  if (hooks_.CoverKeyPressed && hooks_.CoverKeyPressed()) key_on_cover_ = true;
  engine_.CurrentVideo = intro;  // marked as playing
  bool sound = false;
  if (!settings_.Mute && engine_.LoadMP3(MediaChannel::kSound, start)) {
    engine_.CurrentSound = start;
    sound = true;
  }
  engine_.FullScreen = true;
  if (!LoadVideo(intro, VideoOwner::kCover)) {
    engine_.FullScreen = false;
    engine_.CurrentVideo.clear();
  }
  if (key_on_cover_) {
    // A key before the intro began: no intro and no start sound. The sound is released rather
    // than left loaded, so the music does not wait for a sound that will never play.
    engine_.StopMovie();
    if (sound) {
      engine_.StopMP3(MediaChannel::kSound);
      engine_.CurrentSound.clear();
    }
    return true;
  }
  if (sound) engine_.PlayMP3(MediaChannel::kSound);
  if (engine_.Loaded(MediaChannel::kVideo))
    WaitFor(MediaChannel::kVideo, [this] {
      if (hooks_.CoverKeyPressed && hooks_.CoverKeyPressed()) OnCoverKey();
      return ClipOver(*this);
    });
  engine_.StopMovie();  // also when the wait gave up on a stalled file
  return true;
}

void MediaControl::OnCoverKey() {
  key_on_cover_ = true;
  if (engine_.Loaded(MediaChannel::kVideo) || !engine_.CurrentVideo.empty()) engine_.StopMovie();
}

bool MediaControl::PlayLaunchClip() {
  StopAllMedia();
  const std::string sound_file = SkinFile("com.mp3");
  const std::string video_file = SkinFile("com.mpeg");
  const bool video = settings_.Videos && FileExistsNoCase(video_file);
  const bool sound = !settings_.Mute && FileExistsNoCase(sound_file);
  if (!video && !sound) return false;
  return PlayClip(sound_file, video_file);
}

void MediaControl::PlayExitClip() {
  StopBackgroundMusic();
  const std::string sound_file = SkinFile("end.mp3");
  const std::string video_file = SkinFile("end.mpeg");
  const bool video = settings_.Videos && FileExistsNoCase(video_file);
  const bool sound = !settings_.Mute && FileExistsNoCase(sound_file);
  if (video || sound) PlayClip(sound_file, video_file);
}

bool MediaControl::PlayClip(const std::string& sound_file, const std::string& video_file) {
  bool sound = false;
  if (!settings_.Mute && engine_.LoadMP3(MediaChannel::kSound, sound_file)) {
    engine_.CurrentSound = sound_file;
    engine_.PlayMP3(MediaChannel::kSound);
    sound = true;
  }
  bool video = false;
  if (settings_.Videos && FileExistsNoCase(video_file)) {
    engine_.FullScreen = true;
    if (LoadVideo(video_file, VideoOwner::kMain)) {
      video = true;
      WaitFor(MediaChannel::kVideo, [this] { return ClipOver(*this); });
      engine_.StopMovie();
    }
  }
  if (!video) {
    engine_.FullScreen = false;
    engine_.CurrentVideo.clear();
    if (sound)
      WaitFor(MediaChannel::kSound, [this] { return engine_.Finished(MediaChannel::kSound); });
  }
  return video;
}

}  // namespace tv
