// One media file being played: FFmpeg demuxing and decoding on a thread of its own, the sound
// mixed into the audio output, the pictures handed to the main thread as RGBA frames.
//
// The clock of a file with sound is the sound itself (frames the output has pulled), so pictures
// follow the sound; a file without sound runs on the wall clock. After the last sample the clock
// keeps running until the last picture is due, then the player reports Finished and its position
// stays at its duration ("running at its end" until stopped or replaced).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/audio_output.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace tv::media {

// One decoded picture, 4 bytes a pixel (R, G, B, A), rows packed (stride = width * 4).
struct VideoFrame {
  int width = 0;
  int height = 0;
  double pts = 0;  // seconds from the start of the file
  std::vector<uint8_t> rgba;
};

// Volume in hundredths of a decibel (-5000 silent .. 0 full) to a linear gain.
float GainFromHundredthsDb(int volume);

class MediaPlayer final : public AudioSource {
 public:
  enum class Streams { kAudioOnly, kAudioAndVideo };

  // Opens the file and starts decoding ahead (paused at position 0). Nothing when the file cannot
  // be opened or has no stream of the wanted kinds (a sound file needs a sound stream; a video
  // file needs a picture stream or a sound stream).
  static std::unique_ptr<MediaPlayer> Open(const std::filesystem::path& file, Streams streams,
                                           AudioOutput& output = AudioOutput::Shared());
  ~MediaPlayer() override;
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  void Play();
  void Pause();
  bool Running() const { return running_.load(); }
  // Moves the position (only the start is ever asked for); it reads the new position at once.
  void Seek(double seconds);

  // Seconds. Duration is the container's, but never less than what was decoded or played so far
  // (containers misstate it); once the end is decoded, the later of the two; unknown until then
  // when the container does not say (a very large value).
  double Position() const;
  double Duration() const;
  bool Finished() const;

  void SetVolume(int hundredths_db);
  int Volume() const { return volume_.load(); }

  bool HasAudio() const { return audio_index_ >= 0; }
  bool HasVideo() const { return video_index_ >= 0; }

  // Main thread: when a picture newer than the one last taken is due at the current position,
  // swaps it into frame and returns true. Late pictures are skipped, never shown late.
  bool TakeFrameIfDue(VideoFrame& frame);
  // True when TakeFrameIfDue would give a picture now (the loop then draws a frame).
  bool FrameDue() const;

  // AudioSource.
  void MixInto(float* out, int frames) override;

 private:
  MediaPlayer(AudioOutput& output) : output_(output) {}
  bool OpenFile(const std::filesystem::path& file, Streams streams);
  void DecodeLoop();
  // packet null drains the decoder(s): audio, video, or both (which).
  enum class Drain { kBoth, kAudio, kVideo };
  void DecodePacket(AVPacket* packet, uint64_t generation, Drain which = Drain::kBoth);
  void PushAudio(AVFrame* frame, uint64_t generation);
  void PushVideo(AVFrame* frame, uint64_t generation);
  void DoSeek();
  double ClockLocked() const;
  void PruneLocked(double clock);
  bool FrontDueLocked(double clock) const;
  bool NeedMoreLocked() const;
  bool FinishedLocked(double clock) const;
  double DurationLocked() const;
  size_t AudioFramesLocked() const { return (audio_.size() - audio_read_) / kOutputChannels; }

  AudioOutput& output_;
  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* audio_ctx_ = nullptr;
  AVCodecContext* video_ctx_ = nullptr;
  SwrContext* swr_ = nullptr;
  SwsContext* sws_ = nullptr;
  int audio_index_ = -1;
  int video_index_ = -1;
  double start_seconds_ = 0;  // the container's start time
  double duration_ = -1;      // the container's duration, -1 when unknown
  double frame_interval_ = 1 / 25.0;
  bool audio_started_ = false;  // decoder thread: the first sound since the start was queued
  int out_width_ = 0;
  int out_height_ = 0;

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::vector<float> audio_;  // interleaved samples, consumed from audio_read_
  size_t audio_read_ = 0;
  std::deque<VideoFrame> video_;
  std::vector<std::vector<uint8_t>> spare_;  // picture buffers for reuse
  int64_t consumed_ = 0;                     // output frames played (the sound clock)
  int64_t last_chunk_ = 0;  // frames handed out by the latest mix, interpolated over
  std::chrono::steady_clock::time_point last_mix_;
  double wall_base_ = 0;  // wall clock position when last paused
  std::chrono::steady_clock::time_point wall_start_;
  double end_pts_ = 0;  // end of the latest decoded sample or picture
  double last_taken_pts_ = -1;
  bool eof_ = false;         // everything decoded
  bool audio_done_ = false;  // no more sound will come: the clock runs on in silence
  bool seek_pending_ = false;
  uint64_t generation_ = 0;
  bool quit_ = false;

  std::atomic<bool> running_{false};
  std::atomic<int> volume_{0};
  std::atomic<float> gain_{1.0f};
  std::thread thread_;
};

}  // namespace tv::media
