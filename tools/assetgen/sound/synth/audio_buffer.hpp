// A block of float audio at 44.1 kHz, mono or stereo, interleaved: what every generator of
// the sound set draws into before it is shaped, measured and encoded.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::sound {

class AudioBuffer {
 public:
  static constexpr int kSampleRate = 44100;

  // channels is 1 or 2; frames are sample instants (a stereo frame holds two samples).
  explicit AudioBuffer(int channels = 1, std::size_t frames = 0);

  // The frame count of a span of seconds, rounded to the nearest frame.
  static std::size_t framesFor(double seconds);

  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  bool empty() const { return samples_.empty(); }

  float& at(std::size_t frame, int channel) {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
  }
  float at(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
  }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  // Grows (with silence) or cuts to `frames`.
  void resize(std::size_t frames);
  // Grows to at least `frames`; never cuts.
  void reserveFrames(std::size_t frames);

  // Adds one mono sample at a frame, panned (-1 left .. 1 right, equal power) when this
  // buffer is stereo; grows the buffer when the frame lies past its end.
  void addMono(std::size_t frame, float value, float pan = 0.0f);

  // Adds `source` starting at `atFrame`, scaled by gain. A mono source is panned into a stereo
  // buffer; a stereo source mixed into a mono buffer is folded to mono. Grows as needed.
  void mix(const AudioBuffer& source, std::size_t atFrame, float gain = 1.0f, float pan = 0.0f);

  // Multiplies every sample by gain.
  void scale(float gain);

  // A copy as one channel (the mean of both sides for stereo).
  AudioBuffer toMono() const;
  // A copy as two channels (a mono buffer is copied to both sides).
  AudioBuffer toStereo() const;

 private:
  int channels_;
  std::vector<float> samples_;
};

// Equal-power pan gains of a mono source: pan -1 is all left, 1 all right, 0 both at 0.707.
void panGains(float pan, float& left, float& right);

}  // namespace assetgen::sound
