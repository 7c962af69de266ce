// Storage and mixing of float audio blocks (see audio_buffer.hpp).
#include "sound/synth/audio_buffer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen::sound {

// Holds interleaved float samples and mixes other buffers into them, growing with silence whenever
// a write lands past the end. The channel count is checked once here, and the frame arithmetic
// everywhere else depends on it being 1 or 2. Mixing picks a path from the two channel counts and
// the pan, then adds to what is already there without clipping, so sums may pass 1.0 until a later
// step lowers them.
AudioBuffer::AudioBuffer(int channels, std::size_t frames) : channels_(channels) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("an audio buffer has one or two channels");
  samples_.assign(frames * static_cast<std::size_t>(channels), 0.0f);
}

std::size_t AudioBuffer::framesFor(double seconds) {
  // Written as a negated comparison so that NaN gives 0 frames as well as negative times.
  if (!(seconds >= 0.0)) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

void AudioBuffer::resize(std::size_t frames) {
  samples_.resize(frames * static_cast<std::size_t>(channels_), 0.0f);
}

void AudioBuffer::reserveFrames(std::size_t frames) {
  if (frames > this->frames()) resize(frames);
}

void panGains(float pan, float& left, float& right) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Maps -1..1 onto 0..pi/2, where the squares of cosine and sine sum to 1, so loudness stays even
  // across the pan.
  const float angle = (p + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  left = std::cos(angle);
  right = std::sin(angle);
}

void AudioBuffer::addMono(std::size_t frame, float value, float pan) {
  reserveFrames(frame + 1);
  if (channels_ == 1) {
    samples_[frame] += value;
    return;
  }
  float l, r;
  panGains(pan, l, r);
  samples_[frame * 2] += value * l;
  samples_[frame * 2 + 1] += value * r;
}

void AudioBuffer::mix(const AudioBuffer& source, std::size_t atFrame, float gain, float pan) {
  const std::size_t n = source.frames();
  reserveFrames(atFrame + n);
  // Equal layouts line up sample for sample and skip the pan gains, so an unpanned stereo source
  // keeps its full level instead of dropping to 0.707.
  if (source.channels_ == channels_ && pan == 0.0f) {
    const std::size_t base = atFrame * static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < source.samples_.size(); ++i)
      samples_[base + i] += gain * source.samples_[i];
    return;
  }
  if (source.channels_ == 1 && channels_ == 2) {
    float l, r;
    panGains(pan, l, r);
    for (std::size_t i = 0; i < n; ++i) {
      samples_[(atFrame + i) * 2] += gain * l * source.samples_[i];
      samples_[(atFrame + i) * 2 + 1] += gain * r * source.samples_[i];
    }
    return;
  }
  if (source.channels_ == 2 && channels_ == 1) {
    for (std::size_t i = 0; i < n; ++i)
      samples_[atFrame + i] += gain * 0.5f * (source.samples_[i * 2] + source.samples_[i * 2 + 1]);
    return;
  }
  // Stereo into stereo with a pan: lean the image without losing either side.
  float l, r;
  panGains(pan, l, r);
  // The factor of root two makes the centre gain 1, matching the unpanned path; pan 0.5 gives
  // about 0.54 on the left and 1.31 on the right.
  const float kl = l * std::numbers::sqrt2_v<float>, kr = r * std::numbers::sqrt2_v<float>;
  for (std::size_t i = 0; i < n; ++i) {
    samples_[(atFrame + i) * 2] += gain * kl * source.samples_[i * 2];
    samples_[(atFrame + i) * 2 + 1] += gain * kr * source.samples_[i * 2 + 1];
  }
}

void AudioBuffer::scale(float gain) {
  for (float& s : samples_) s *= gain;
}

AudioBuffer AudioBuffer::toMono() const {
  if (channels_ == 1) return *this;
  AudioBuffer out(1, frames());
  for (std::size_t i = 0; i < frames(); ++i)
    out.samples_[i] = 0.5f * (samples_[i * 2] + samples_[i * 2 + 1]);
  return out;
}

AudioBuffer AudioBuffer::toStereo() const {
  if (channels_ == 2) return *this;
  AudioBuffer out(2, frames());
  // Both sides get the full sample, unlike a centred mix at 0.707, so folding back to mono returns
  // the same level.
  for (std::size_t i = 0; i < frames(); ++i)
    out.samples_[i * 2] = out.samples_[i * 2 + 1] = samples_[i];
  return out;
}

}  // namespace assetgen::sound
