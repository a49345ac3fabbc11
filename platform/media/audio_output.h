// The sound card as the media players see it: one output stream that mixes every playing source.
//
// The output runs at a fixed format (48 kHz, stereo, 32-bit float). It opens the default SDL audio
// device; when none opens (no sound card, no audio server) it falls back to a silent sink: a thread
// that asks the sources for their samples at the same real-time rate and throws them away. Either
// way the sources are pulled at playback speed, so positions, durations and end detection behave
// the same with or without a sound card.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace tv::media {

inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;

// Something that plays into the output (one per media player with an audio stream).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds (never overwrites) frames * kOutputChannels interleaved samples into out. Runs on the
  // output's thread; must not block for long.
  virtual void MixInto(float* out, int frames) = 0;
};

class AudioOutput {
 public:
  enum class Mode { kDeviceOrSilent, kSilent };
  explicit AudioOutput(Mode mode = Mode::kDeviceOrSilent);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The output the front end plays through, opened on first use.
  static AudioOutput& Shared();

  // After Remove returns, the source is no longer called (a mix in progress has finished).
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

  // True when the output is the silent sink (no device opened).
  bool Silent() const { return device_ == 0; }
  // Frames the output has pulled so far (diagnostics, tests).
  int64_t FramesPulled() const { return pulled_.load(); }

 private:
  static void DeviceCallback(void* self, uint8_t* stream, int len);
  void Mix(float* out, int frames);
  void SilentLoop();

  std::mutex mu_;  // guards sources_; held for the whole of one mix
  std::vector<AudioSource*> sources_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = silent sink
  bool sdl_audio_init_ = false;
  std::atomic<bool> quit_{false};
  std::atomic<int64_t> pulled_{0};
  std::thread silent_;
};

}  // namespace tv::media
