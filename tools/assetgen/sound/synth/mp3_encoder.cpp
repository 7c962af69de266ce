// The LAME wrapper (see mp3_encoder.hpp).
#include "sound/synth/mp3_encoder.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace assetgen::sound {
namespace {

struct LameCloser {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};

// LAME fills some shared tables the first time an encoder is set up; doing that under a lock
// keeps parallel groups from racing on them.
std::mutex& setupMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

std::vector<std::uint8_t> Mp3Encoder::encode(const AudioBuffer& audio,
                                             const Mp3Settings& settings) {
  std::unique_ptr<lame_global_flags, LameCloser> lame;
  {
    std::lock_guard lock(setupMutex());
    lame.reset(lame_init());
    if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
    lame_global_flags* g = lame.get();
    lame_set_in_samplerate(g, AudioBuffer::kSampleRate);
    lame_set_out_samplerate(g, AudioBuffer::kSampleRate);
    lame_set_num_channels(g, audio.channels());
    lame_set_mode(g, audio.channels() == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(g, vbr_off);
    lame_set_brate(g, settings.kbps);
    lame_set_quality(g, settings.quality);
    // The info frame carries delay and padding for gapless decoders; no ID3 tag is written,
    // so nothing of the machine or the date ends up in the file.
    lame_set_bWriteVbrTag(g, 1);
    lame_set_write_id3tag_automatic(g, 0);
    lame_set_findReplayGain(g, 0);
    if (lame_init_params(g) < 0) throw std::runtime_error("the MP3 encoder refused its settings");
  }
  lame_global_flags* g = lame.get();

  const std::size_t frames = audio.frames();
  std::vector<float> left(frames), right(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] = std::clamp(audio.at(i, 0), -1.0f, 1.0f);
    right[i] = audio.channels() == 2 ? std::clamp(audio.at(i, 1), -1.0f, 1.0f) : left[i];
  }

  std::vector<std::uint8_t> out;
  constexpr std::size_t kChunk = 8192;
  std::vector<unsigned char> buf(kChunk * 5 / 4 + 7200);
  for (std::size_t pos = 0; pos < frames; pos += kChunk) {
    const int count = static_cast<int>(std::min(kChunk, frames - pos));
    const int written = lame_encode_buffer_ieee_float(
        g, left.data() + pos, right.data() + pos, count, buf.data(), static_cast<int>(buf.size()));
    if (written < 0)
      throw std::runtime_error("MP3 encoding failed (" + std::to_string(written) + ")");
    out.insert(out.end(), buf.begin(), buf.begin() + written);
  }
  const int tail = lame_encode_flush(g, buf.data(), static_cast<int>(buf.size()));
  if (tail < 0)
    throw std::runtime_error("MP3 encoding failed at the end (" + std::to_string(tail) + ")");
  out.insert(out.end(), buf.begin(), buf.begin() + tail);

  // LAME left an empty frame in front; the finished info frame takes its place.
  std::vector<unsigned char> tag(4096);
  const std::size_t tagSize = lame_get_lametag_frame(g, tag.data(), tag.size());
  if (tagSize > tag.size() || tagSize > out.size())
    throw std::runtime_error("MP3 info frame does not fit");
  std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
  return out;
}

}  // namespace assetgen::sound
