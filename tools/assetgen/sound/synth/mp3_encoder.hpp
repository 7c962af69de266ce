// MP3 encoding of a finished buffer with LAME: 44.1 kHz, constant bit rate, no ID3 tags and
// nothing that depends on the clock, so the same samples always give the same bytes. The
// leading info frame records the encoder delay and padding, which lets a gapless decoder cut
// them and play a loop without a gap.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/synth/audio_buffer.hpp"

namespace assetgen::sound {

struct Mp3Settings {
  int kbps = 128;   // constant bit rate
  int quality = 2;  // LAME's algorithm quality, 0 best .. 9 fastest
};

class Mp3Encoder {
 public:
  // Encodes the whole buffer (mono or stereo, samples within -1..1). Throws on failure.
  static std::vector<std::uint8_t> encode(const AudioBuffer& audio,
                                          const Mp3Settings& settings = {});
};

}  // namespace assetgen::sound
