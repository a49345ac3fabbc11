/*
 * Mixes every registered AudioSource into one 48 kHz stereo float stream. The constructor either
 * opens the default SDL device, whose callback pulls each mix, or starts a thread that pulls the
 * same mixes at real-time pace and discards them. Both paths meet in Mix, which holds the mutex
 * across all sources, so Add and Remove wait for a mix in progress. Shared keeps one instance
 * alive for the whole process.
 */
#include "platform/media/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "shared/log.h"

namespace tv::media {

namespace {
constexpr int kDeviceBufferFrames = 1024;  // ~21 ms: the granularity of the audio clock
}

AudioOutput::AudioOutput(Mode mode) {
  // Mode::kSilent skips SDL entirely and goes straight to the silent thread.
  if (mode == Mode::kDeviceOrSilent) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      sdl_audio_init_ = true;
      SDL_AudioSpec want{};
      want.freq = kOutputRate;
      want.format = AUDIO_F32SYS;
      want.channels = kOutputChannels;
      want.samples = kDeviceBufferFrames;
      want.callback = &AudioOutput::DeviceCallback;
      // The callback receives this pointer, so the object must not be copied while the device
      // runs; copying is deleted for that reason.
      want.userdata = this;
      SDL_AudioSpec have{};
      // No changes allowed: SDL converts to whatever the device really takes.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_ == 0) Log(std::string("audio: no device opened (") + SDL_GetError() + ")");
    } else {
      Log(std::string("audio: SDL audio unavailable (") + SDL_GetError() + ")");
    }
  }
  if (device_ != 0) {
    // The device opens paused; unpausing here starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
  } else {
    Log("audio: playing into the silent sink");
    silent_ = std::thread([this] { SilentLoop(); });
  }
}

AudioOutput::~AudioOutput() {
  // quit_ is set before the join so SilentLoop leaves its loop, including a catch-up burst. The
  // device is closed next, which stops its callbacks before the subsystem is shut down.
  quit_ = true;
  if (silent_.joinable()) silent_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (sdl_audio_init_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput& AudioOutput::Shared() {
  // Never destroyed: players released during static destruction must still find it.
  static AudioOutput* output = new AudioOutput();
  return *output;
}

void AudioOutput::Add(AudioSource* source) {
  std::lock_guard lock(mu_);
  // A source added twice is kept only once.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void AudioOutput::Remove(AudioSource* source) {
  std::lock_guard lock(mu_);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioOutput::DeviceCallback(void* self, uint8_t* stream, int len) {
  auto* out = reinterpret_cast<float*>(stream);
  // len is in bytes: 8192 bytes of stereo float is 8192 / 8 = 1024 frames. The buffer is zeroed
  // first because sources add into it rather than overwrite it.
  const int frames = len / int(sizeof(float) * kOutputChannels);
  std::memset(stream, 0, size_t(len));
  static_cast<AudioOutput*>(self)->Mix(out, frames);
}

void AudioOutput::Mix(float* out, int frames) {
  {
    std::lock_guard lock(mu_);
    for (AudioSource* s : sources_) s->MixInto(out, frames);
  }
  // pulled_ is atomic, so it is counted outside the lock.
  pulled_ += frames;
}

void AudioOutput::SilentLoop() {
  using clock = std::chrono::steady_clock;
  std::vector<float> scratch(size_t(kDeviceBufferFrames) * kOutputChannels);
  const auto start = clock::now();
  int64_t produced = 0;
  while (!quit_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
    // due is measured against the total since start, not per wake-up, so oversleeping is caught up
    // rather than lost. After a 100 ms stall, 4800 frames are due and are mixed as 1024, 1024,
    // 1024, 1024 and 704.
    int64_t due = int64_t(elapsed * kOutputRate) - produced;
    while (due > 0 && !quit_) {
      const int n = int(std::min<int64_t>(due, kDeviceBufferFrames));
      std::fill(scratch.begin(), scratch.begin() + n * kOutputChannels, 0.0f);
      Mix(scratch.data(), n);
      produced += n;
      due -= n;
    }
  }
}

}  // namespace tv::media
