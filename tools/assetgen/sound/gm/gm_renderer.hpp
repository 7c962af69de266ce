// Plays a sequencer's tracks on real instruments: a General MIDI soundfont (Debian's
// musescore-general-soundfont-small) through FluidSynth, offline, one channel per track and
// the percussion on the drum channel. Rendering is deterministic: no audio device, one thread,
// no chorus, a fixed reverb, so the same score and soundfont give the same samples.
#pragma once

#include <optional>
#include <string>

#include "sound/synth/audio_buffer.hpp"
#include "sound/synth/sequencer.hpp"

namespace assetgen::sound {

// Where Debian installs the soundfont; a stamp input of every group that renders with it.
#define PIMKA_SOUNDFONT "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"

class GmRenderer {
 public:
  // The soundfont's path when it is installed.
  static std::optional<std::string> soundFont();

  // Renders `lengthBeats` beats of the sequencer as stereo, like Sequencer::render: with
  // `loop` the result is exactly that long and what rings past the end is folded onto the
  // start; without it the last notes ring out until silent. Throws std::runtime_error when
  // FluidSynth cannot load the soundfont.
  static AudioBuffer render(const Sequencer& seq, double lengthBeats, bool loop,
                            const std::string& soundFontPath);

  // One General MIDI sound on its own: `program` (0..127, or -1 for the drum kit) playing
  // `midi` at `velocity` (1..127) for `holdSeconds`, rendered until silent (at most
  // `maxSeconds`). For effects that imitate real things (birds, applause).
  static AudioBuffer renderOne(int program, int midi, int velocity, double holdSeconds,
                               double maxSeconds, const std::string& soundFontPath);
};

}  // namespace assetgen::sound
