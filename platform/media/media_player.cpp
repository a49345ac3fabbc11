#include "platform/media/media_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/log.h"

namespace tv::media {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How far the decoder runs ahead of playback.
constexpr double kAudioAheadSeconds = 0.75;
constexpr double kAudioMinSeconds = 0.15;  // below this the sound would stutter
constexpr double kFirstPictureLeadSeconds = 0.1;
constexpr double kAudioMaxSeconds = 20;  // beyond this the pictures wait, not the sound
constexpr size_t kVideoAhead = 4;
constexpr size_t kVideoMax = 16;  // beyond this the oldest queued picture is dropped
// Compressed pictures read while the sound was wanted wait here, undecoded, until the picture
// queue has room (files interleave up to a second of one stream before the other).
constexpr size_t kStashMaxBytes = 32 << 20;
constexpr int kMaxPictureWidth = 1920;
constexpr int kMaxPictureHeight = 1080;

AVCodecContext* OpenDecoder(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!ctx) return nullptr;
  if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  ctx->pkt_timebase = stream->time_base;
  // One thread: a preview shares two cores with everything else, and frame threading would
  // delay the first picture by a frame per thread.
  ctx->thread_count = 1;
  if (avcodec_open2(ctx, codec, nullptr) < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  return ctx;
}

}  // namespace

float GainFromHundredthsDb(int volume) {
  if (volume <= -5000) return 0.0f;
  if (volume >= 0) return 1.0f;
  return float(std::pow(10.0, volume / 2000.0));
}

std::unique_ptr<MediaPlayer> MediaPlayer::Open(const std::filesystem::path& file, Streams streams,
                                               AudioOutput& output) {
  // Bad files are expected (the callers fall back to silence); FFmpeg's own chatter would go to
  // a console nobody reads.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
  std::unique_ptr<MediaPlayer> p(new MediaPlayer(output));
  if (!p->OpenFile(file, streams)) return nullptr;
  p->thread_ = std::thread([raw = p.get()] { raw->DecodeLoop(); });
  if (p->HasAudio()) output.Add(p.get());
  return p;
}

bool MediaPlayer::OpenFile(const std::filesystem::path& file, Streams streams) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  if (avformat_open_input(&fmt_, file.c_str(), nullptr, nullptr) < 0) {
    fmt_ = nullptr;
    return false;
  }
  if (avformat_find_stream_info(fmt_, nullptr) < 0) return false;
  if (fmt_->start_time != AV_NOPTS_VALUE) start_seconds_ = double(fmt_->start_time) / AV_TIME_BASE;
  if (fmt_->duration != AV_NOPTS_VALUE && fmt_->duration > 0)
    duration_ = double(fmt_->duration) / AV_TIME_BASE;

  int a = av_find_best_stream(fmt_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (a >= 0 && (audio_ctx_ = OpenDecoder(fmt_->streams[a]))) {
    // Zeroed first: av_channel_layout_copy releases what the destination held, and a layout
    // left as stack garbage made it free a wild pointer.
    AVChannelLayout out_layout{};
    av_channel_layout_default(&out_layout, kOutputChannels);
    AVChannelLayout in_layout{};
    if (audio_ctx_->ch_layout.nb_channels > 0)
      av_channel_layout_copy(&in_layout, &audio_ctx_->ch_layout);
    else
      av_channel_layout_default(&in_layout, 1);
    int r = swr_alloc_set_opts2(&swr_, &out_layout, AV_SAMPLE_FMT_FLT, kOutputRate, &in_layout,
                                audio_ctx_->sample_fmt, audio_ctx_->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in_layout);
    av_channel_layout_uninit(&out_layout);
    if (r >= 0 && audio_ctx_->sample_rate > 0 && swr_init(swr_) >= 0) {
      audio_index_ = a;
    } else {
      swr_free(&swr_);
      avcodec_free_context(&audio_ctx_);
    }
  } else if (audio_ctx_) {
    avcodec_free_context(&audio_ctx_);
  }

  if (streams == Streams::kAudioAndVideo) {
    int v = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A cover picture stored in a sound file is not a video.
    if (v >= 0 && !(fmt_->streams[v]->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
        (video_ctx_ = OpenDecoder(fmt_->streams[v])) && video_ctx_->width > 0 &&
        video_ctx_->height > 0) {
      video_index_ = v;
      AVRational rate = fmt_->streams[v]->avg_frame_rate;
      if (rate.num <= 0 || rate.den <= 0) rate = fmt_->streams[v]->r_frame_rate;
      if (rate.num > 0 && rate.den > 0)
        frame_interval_ = std::clamp(av_q2d(av_inv_q(rate)), 0.005, 1.0);
      double scale = std::min({1.0, double(kMaxPictureWidth) / video_ctx_->width,
                               double(kMaxPictureHeight) / video_ctx_->height});
      out_width_ = std::max(1, int(video_ctx_->width * scale));
      out_height_ = std::max(1, int(video_ctx_->height * scale));
    } else if (video_ctx_) {
      avcodec_free_context(&video_ctx_);
    }
  }
  // Only the streams we play are demuxed.
  for (unsigned i = 0; i < fmt_->nb_streams; ++i)
    if (int(i) != audio_index_ && int(i) != video_index_) fmt_->streams[i]->discard = AVDISCARD_ALL;
  if (streams == Streams::kAudioOnly) return audio_index_ >= 0;
  return audio_index_ >= 0 || video_index_ >= 0;
}

MediaPlayer::~MediaPlayer() {
  if (HasAudio()) output_.Remove(this);
  {
    std::lock_guard lock(mu_);
    quit_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
  sws_freeContext(sws_);
  swr_free(&swr_);
  avcodec_free_context(&audio_ctx_);
  avcodec_free_context(&video_ctx_);
  if (fmt_) avformat_close_input(&fmt_);
}

void MediaPlayer::Play() {
  std::lock_guard lock(mu_);
  if (!running_) wall_start_ = SteadyClock::now();
  running_ = true;
}

void MediaPlayer::Pause() {
  std::lock_guard lock(mu_);
  if (running_ && !HasAudio())
    wall_base_ += std::chrono::duration<double>(SteadyClock::now() - wall_start_).count();
  running_ = false;
}

void MediaPlayer::Seek(double seconds) {
  {
    std::lock_guard lock(mu_);
    ++generation_;
    seek_pending_ = true;
    audio_.clear();
    audio_read_ = 0;
    for (auto& f : video_) spare_.push_back(std::move(f.rgba));
    video_.clear();
    consumed_ = int64_t(std::max(0.0, seconds) * kOutputRate);
    last_chunk_ = 0;
    wall_base_ = std::max(0.0, seconds);
    wall_start_ = SteadyClock::now();
    last_taken_pts_ = -1;
    end_pts_ = 0;
    eof_ = false;
    audio_done_ = false;
  }
  cv_.notify_all();
}

double MediaPlayer::ClockLocked() const {
  if (HasAudio()) {
    // The output takes sound in chunks; the clock runs smoothly through the latest one instead of
    // jumping by a chunk at a time, so pictures are shown when due rather than a chunk late.
    double frames = double(consumed_ - last_chunk_);
    if (last_chunk_ > 0) {
      const double since = std::chrono::duration<double>(SteadyClock::now() - last_mix_).count();
      frames += std::min(double(last_chunk_), std::max(0.0, since) * kOutputRate);
    }
    return frames / kOutputRate;
  }
  double pos = wall_base_;
  if (running_) pos += std::chrono::duration<double>(SteadyClock::now() - wall_start_).count();
  return pos;
}

bool MediaPlayer::FinishedLocked(double clock) const {
  if (!eof_ || seek_pending_) return false;
  if (HasAudio() && AudioFramesLocked() > 0) return false;
  return clock >= end_pts_;
}

double MediaPlayer::Position() const {
  std::lock_guard lock(mu_);
  double clock = ClockLocked();
  // A finished file stays at its end while "running", whatever the content really held.
  if (FinishedLocked(clock)) return DurationLocked();
  return clock;
}

double MediaPlayer::Duration() const {
  std::lock_guard lock(mu_);
  return DurationLocked();
}

double MediaPlayer::DurationLocked() const {
  if (eof_) return std::max(duration_, end_pts_);
  if (duration_ < 0) return std::numeric_limits<double>::max();
  // Containers misstate their length (MPEG program streams most of all, by up to the whole
  // file): until its end is decoded a file lasts at least as long as what was decoded or played,
  // so callers that compare position and duration never end it early.
  return std::max({duration_, end_pts_, ClockLocked() + frame_interval_});
}

bool MediaPlayer::Finished() const {
  std::lock_guard lock(mu_);
  return FinishedLocked(ClockLocked());
}

void MediaPlayer::SetVolume(int hundredths_db) {
  volume_ = hundredths_db;
  gain_ = GainFromHundredthsDb(hundredths_db);
}

void MediaPlayer::PruneLocked(double clock) {
  // Keep at most one picture that is already due: the newest.
  while (video_.size() >= 2 && video_[1].pts <= clock) {
    spare_.push_back(std::move(video_.front().rgba));
    video_.pop_front();
  }
}

bool MediaPlayer::TakeFrameIfDue(VideoFrame& frame) {
  if (!HasVideo()) return false;
  std::unique_lock lock(mu_);
  double clock = ClockLocked();
  PruneLocked(clock);
  if (!FrontDueLocked(clock)) return false;
  VideoFrame& f = video_.front();
  frame.width = f.width;
  frame.height = f.height;
  frame.pts = f.pts;
  std::swap(frame.rgba, f.rgba);
  if (!f.rgba.empty()) spare_.push_back(std::move(f.rgba));
  last_taken_pts_ = f.pts;
  video_.pop_front();
  lock.unlock();
  cv_.notify_all();
  return true;
}

bool MediaPlayer::FrameDue() const {
  if (!HasVideo()) return false;
  std::lock_guard lock(mu_);
  return FrontDueLocked(ClockLocked());
}

bool MediaPlayer::FrontDueLocked(double clock) const {
  if (video_.empty()) return false;
  // The first picture after a load or seek goes up at once when it is due within a moment:
  // codecs that reorder pictures stamp it a few frames after the sound's start.
  const double lead = last_taken_pts_ < 0 ? kFirstPictureLeadSeconds : 0.0;
  return video_.front().pts <= clock + lead;
}

void MediaPlayer::MixInto(float* out, int frames) {
  // The decoder holds the lock only for moments (queue updates, never while decoding).
  std::unique_lock lock(mu_);
  if (!running_) return;
  const size_t have = AudioFramesLocked();
  const int n = int(std::min<size_t>(have, size_t(frames)));
  const float gain = gain_.load();
  const int64_t before = consumed_;
  const float* src = audio_.data() + audio_read_;
  if (gain > 0)
    for (int i = 0; i < n * kOutputChannels; ++i) out[i] += src[i] * gain;
  audio_read_ += size_t(n) * kOutputChannels;
  consumed_ += n;
  // After the last sample the clock runs on in silence until the last picture is due.
  if (n < frames && audio_done_ && !seek_pending_) consumed_ += frames - n;
  last_chunk_ = consumed_ - before;
  last_mix_ = SteadyClock::now();
  if (audio_read_ > audio_.size() / 2 && audio_read_ > 65536) {
    audio_.erase(audio_.begin(), audio_.begin() + std::ptrdiff_t(audio_read_));
    audio_read_ = 0;
  }
  const bool low = AudioFramesLocked() < size_t(kAudioAheadSeconds * kOutputRate);
  lock.unlock();
  if (low) cv_.notify_all();
}

bool MediaPlayer::NeedMoreLocked() const {
  const size_t audio_frames = AudioFramesLocked();
  // Sound must never run dry, even at the cost of pictures; beyond that the sound's lead is only
  // built while the picture queue has room, or interleaved files would push out due pictures.
  if (HasAudio() && audio_frames < size_t(kAudioMinSeconds * kOutputRate)) return true;
  if (HasAudio() && audio_frames < size_t(kAudioAheadSeconds * kOutputRate) &&
      (!HasVideo() || video_.size() < kVideoMax))
    return true;
  if (HasVideo() && video_.size() < kVideoAhead &&
      (!HasAudio() || audio_frames < size_t(kAudioMaxSeconds * kOutputRate)))
    return true;
  return false;
}

void MediaPlayer::DoSeek() {
  int64_t target = fmt_->start_time != AV_NOPTS_VALUE ? fmt_->start_time : 0;
  // A stream that cannot seek is reopened at its start by reading on; failing that it just ends.
  if (avformat_seek_file(fmt_, -1, std::numeric_limits<int64_t>::min(), target, target, 0) < 0)
    av_seek_frame(fmt_, -1, target, AVSEEK_FLAG_BACKWARD);
  if (audio_ctx_) avcodec_flush_buffers(audio_ctx_);
  if (video_ctx_) avcodec_flush_buffers(video_ctx_);
  audio_started_ = false;
  if (swr_) {
    swr_close(swr_);
    swr_init(swr_);
  }
}

void MediaPlayer::DecodeLoop() {
  AVPacket* packet = av_packet_alloc();
  if (!packet) {
    std::lock_guard lock(mu_);
    eof_ = audio_done_ = true;
    return;
  }
  // Picture packets read while the picture queue was full, in file order.
  std::deque<AVPacket*> stash;
  size_t stash_bytes = 0;
  auto clear_stash = [&] {
    for (AVPacket* p : stash) av_packet_free(&p);
    stash.clear();
    stash_bytes = 0;
  };
  bool read_done = false;      // every packet has been read and the sound decoder drained
  bool video_drained = false;  // ... and the picture decoder too
  while (true) {
    uint64_t generation;
    bool decode_stashed = false;
    size_t pictures = 0;
    {
      std::unique_lock lock(mu_);
      auto work = [&] {
        decode_stashed = !stash.empty() && video_.size() < kVideoAhead;
        return decode_stashed || (!read_done && NeedMoreLocked()) ||
               (read_done && stash.empty() && !video_drained);
      };
      while (!quit_ && !seek_pending_ && !work()) {
        PruneLocked(ClockLocked());
        cv_.wait_for(lock, std::chrono::milliseconds(10));
      }
      if (quit_) break;
      if (seek_pending_) {
        seek_pending_ = false;
        lock.unlock();
        clear_stash();
        DoSeek();
        read_done = video_drained = false;
        continue;
      }
      generation = generation_;
      pictures = video_.size();
    }
    if (decode_stashed || (stash_bytes > kStashMaxBytes && !stash.empty())) {
      AVPacket* p = stash.front();
      stash.pop_front();
      stash_bytes -= size_t(std::max(0, p->size));
      DecodePacket(p, generation);
      av_packet_free(&p);
      continue;
    }
    if (read_done) {
      // The last stashed picture is decoded: the picture decoder gives up what it still holds.
      DecodePacket(nullptr, generation, Drain::kVideo);
      video_drained = true;
      std::lock_guard lock(mu_);
      if (generation == generation_) eof_ = true;
      continue;
    }
    int r = av_read_frame(fmt_, packet);
    if (r == AVERROR(EAGAIN)) continue;
    if (r < 0) {
      DecodePacket(nullptr, generation, Drain::kAudio);
      read_done = true;
      std::lock_guard lock(mu_);
      if (generation == generation_) audio_done_ = true;
      continue;
    }
    if (packet->stream_index == video_index_ && (!stash.empty() || pictures >= kVideoAhead)) {
      AVPacket* keep = av_packet_alloc();
      if (keep) {
        av_packet_move_ref(keep, packet);
        stash_bytes += size_t(std::max(0, keep->size));
        stash.push_back(keep);
        continue;
      }
    }
    if (packet->stream_index == audio_index_ || packet->stream_index == video_index_)
      DecodePacket(packet, generation);
    av_packet_unref(packet);
  }
  clear_stash();
  av_packet_free(&packet);
}

void MediaPlayer::DecodePacket(AVPacket* packet, uint64_t generation, Drain which) {
  AVFrame* frame = av_frame_alloc();
  if (!frame) return;
  auto run = [&](AVCodecContext* ctx, bool audio) {
    if (!ctx) return;
    if (avcodec_send_packet(ctx, packet) < 0 && packet) return;  // a damaged packet is skipped
    while (avcodec_receive_frame(ctx, frame) >= 0) {
      if (audio)
        PushAudio(frame, generation);
      else
        PushVideo(frame, generation);
      av_frame_unref(frame);
    }
  };
  if (!packet) {
    if (which != Drain::kVideo) run(audio_ctx_, true);
    if (which != Drain::kAudio) run(video_ctx_, false);
  } else if (packet->stream_index == audio_index_) {
    run(audio_ctx_, true);
  } else {
    run(video_ctx_, false);
  }
  av_frame_free(&frame);
}

void MediaPlayer::PushAudio(AVFrame* frame, uint64_t generation) {
  if (frame->sample_rate <= 0 || frame->nb_samples <= 0) return;
  const int max_out = swr_get_out_samples(swr_, frame->nb_samples);
  if (max_out <= 0) return;
  std::vector<float> buf(size_t(max_out) * kOutputChannels);
  uint8_t* out_planes[1] = {reinterpret_cast<uint8_t*>(buf.data())};
  const int got = swr_convert(swr_, out_planes, max_out,
                              const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  if (got <= 0) return;
  // A sound that begins after the pictures begins after them on the clock too: silence first.
  size_t lead_frames = 0;
  if (!audio_started_) {
    audio_started_ = true;
    const int64_t ts = frame->best_effort_timestamp;
    if (ts != AV_NOPTS_VALUE) {
      const double lead = ts * av_q2d(fmt_->streams[audio_index_]->time_base) - start_seconds_;
      if (lead > 0.001 && lead < 10) lead_frames = size_t(lead * kOutputRate);
    }
  }
  std::lock_guard lock(mu_);
  if (generation != generation_) return;
  audio_.insert(audio_.end(), lead_frames * kOutputChannels, 0.0f);
  audio_.insert(audio_.end(), buf.begin(), buf.begin() + std::ptrdiff_t(got) * kOutputChannels);
  // The sound's end in clock terms: everything queued plays after what was consumed.
  end_pts_ = std::max(end_pts_, double(consumed_ + int64_t(AudioFramesLocked())) / kOutputRate);
}

void MediaPlayer::PushVideo(AVFrame* frame, uint64_t generation) {
  if (frame->width <= 0 || frame->height <= 0) return;
  double pts = 0;
  int64_t ts = frame->best_effort_timestamp;
  if (ts != AV_NOPTS_VALUE) {
    pts = ts * av_q2d(fmt_->streams[video_index_]->time_base) - start_seconds_;
    // A container without presentation times (AVI) gives the decoding time of the packet that
    // completed the picture: with reordered pictures that is later by the reorder delay.
    if (frame->pts == AV_NOPTS_VALUE && video_ctx_ && video_ctx_->has_b_frames > 0)
      pts -= video_ctx_->has_b_frames * frame_interval_;
  } else {
    pts = end_pts_;
  }
  pts = std::max(0.0, pts);

  std::vector<uint8_t> pixels;
  {
    std::lock_guard lock(mu_);
    if (generation != generation_) return;
    if (!spare_.empty()) {
      pixels = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  sws_ = sws_getCachedContext(sws_, frame->width, frame->height, AVPixelFormat(frame->format),
                              out_width_, out_height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                              nullptr, nullptr);
  if (!sws_) return;
  pixels.resize(size_t(out_width_) * out_height_ * 4);
  uint8_t* dst[1] = {pixels.data()};
  int dst_stride[1] = {out_width_ * 4};
  if (sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, dst, dst_stride) <= 0) return;

  std::lock_guard lock(mu_);
  if (generation != generation_) return;
  // A picture older than one already shown is dropped (damaged timestamps).
  if (pts < last_taken_pts_) pts = last_taken_pts_;
  if (video_.size() >= kVideoMax) {
    spare_.push_back(std::move(video_.front().rgba));
    video_.pop_front();
  }
  VideoFrame f;
  f.width = out_width_;
  f.height = out_height_;
  f.pts = pts;
  f.rgba = std::move(pixels);
  video_.push_back(std::move(f));
  end_pts_ = std::max(end_pts_, pts + frame_interval_);
}

}  // namespace tv::media
