// The three playback channels of the front end: background music, event sounds and video.
//
// Each channel holds one file at a time (a MediaPlayer, or nothing). Callers load a file, start
// it, poll its position to find its end, stop and release it; every operation answers true or
// false and never shows a message. Volume is one master level (-100..0) weighted per channel by
// the Volume factors of the settings.
//
// The video channel's pictures are not a window of their own: the renderer takes each due frame
// (TakeVideoFrameIfDue) and draws it in the snapshot quad, or over the whole window for the
// full-screen clips (VideoFullWindow).
#pragma once

#include <memory>
#include <string>

#include "frontend/core/settings.h"
#include "platform/media/media_player.h"

namespace tv {

enum class MediaChannel { kMusic, kSound, kVideo };

// Who a video plays for: the main window (previews, launch and exit clips) or the black start-up
// cover (the intro), which always shows it over the whole window.
enum class VideoOwner { kMain, kCover };

inline constexpr int kSilentVolume = -5000;

// Volume in hundredths of a decibel for a channel at the master level: level + 100 times the
// factor (halves to even), 50 hundredths a step below 0; a factor of 0, or muted_video, is silent.
int PlaybackVolume(int level, double factor, bool muted_video);

class MediaEngine {
 public:
  // The settings give the channel factors, the master level (VolRate), Mute and the screen size;
  // they are read at every operation, so changes apply to the next one.
  explicit MediaEngine(const Settings& settings,
                       media::AudioOutput& output = media::AudioOutput::Shared());
  ~MediaEngine();
  MediaEngine(const MediaEngine&) = delete;
  MediaEngine& operator=(const MediaEngine&) = delete;

  // Music and sound channels. LoadMP3 replaces what the channel held and leaves it stopped at 0;
  // on failure the sound channel's current sound is cleared.
  bool LoadMP3(MediaChannel channel, const std::string& file);
  bool PlayMP3(MediaChannel channel);
  bool StopMP3(MediaChannel channel);

  // Applies the volume for the master level to the channel; success when the channel is empty.
  bool SetPlayBackVolume(MediaChannel channel, int level);
  // The master level as the settings hold it, as an integer.
  int MasterLevel() const;

  // Video channel. On success CurrentVideo is the file; on failure it is empty.
  bool LoadMovie(const std::string& file, VideoOwner owner);
  void StopMovie();

  // Stops and releases every channel (program exit).
  void TerminateEngine();

  // A channel has finished when its duration is at most its position; an empty channel has.
  bool Finished(MediaChannel channel) const;
  bool Loaded(MediaChannel channel) const;
  bool Running(MediaChannel channel) const;
  // Seconds; false when the channel is empty.
  bool Position(MediaChannel channel, double& seconds) const;
  bool Duration(MediaChannel channel, double& seconds) const;
  bool SetPosition(MediaChannel channel, double seconds);
  // The volume last set on the channel (hundredths of a dB), kSilentVolume when empty.
  int Volume(MediaChannel channel) const;

  // The renderer's side of the video channel.
  bool TakeVideoFrameIfDue(media::VideoFrame& frame);
  bool VideoFrameDue() const { return video_ && video_visible_ && video_->FrameDue(); }
  bool VideoVisible() const { return video_visible_ && video_ != nullptr; }
  bool VideoFullWindow() const { return video_owner_ == VideoOwner::kCover || FullScreen; }
  // Counts every successful LoadMovie (tests, diagnostics).
  long MoviesLoaded() const { return movies_loaded_; }

  // The current-file records of the callers (empty = none).
  std::string CurrentSound;
  std::string CurrentVideo;
  // Set by the full-screen clips before LoadMovie.
  bool FullScreen = false;

 private:
  std::unique_ptr<media::MediaPlayer>& Slot(MediaChannel channel);
  const std::unique_ptr<media::MediaPlayer>& Slot(MediaChannel channel) const;
  void ReleaseChannel(MediaChannel channel);

  const Settings& settings_;
  media::AudioOutput& output_;
  std::unique_ptr<media::MediaPlayer> music_;
  std::unique_ptr<media::MediaPlayer> sound_;
  std::unique_ptr<media::MediaPlayer> video_;
  bool video_visible_ = false;
  VideoOwner video_owner_ = VideoOwner::kMain;
  long movies_loaded_ = 0;
};

}  // namespace tv
