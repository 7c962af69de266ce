// What the tunes share: rendering a sequencer as a seamless loop or as a jingle, finishing
// it to the music level and writing it.
#pragma once

#include <string_view>

#include "sound/gm/gm_renderer.hpp"
#include "sound/synth/sequencer.hpp"

// The stamp inputs of a tune's group: the synthesiser, the finishing steps, the General MIDI
// renderer and the soundfont it plays.
#define PIMKA_TUNE_INPUTS PIMKA_SOUND_INPUTS

namespace assetgen {
class GroupContext;
}

namespace assetgen::sound {

class TuneKit {
 public:
  // Renders the sequencer on the soundfont's instruments when it is installed, else (saying
  // so once) on the built-in synthesiser; `loop` as Sequencer::render.
  static AudioBuffer render(GroupContext& ctx, const Sequencer& seq, double beats, bool loop);
  // Renders `bars` bars as a loop whose end runs into its start, evens out a quiet last beat
  // against a louder first one (Dynamics::levelSeam), finishes and writes it.
  static void writeLoop(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                        int bars);
  // Renders `beats` beats left to ring out, finishes and writes it.
  static void writeJingle(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                          double beats);
};

}  // namespace assetgen::sound
