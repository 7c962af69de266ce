// What the tunes share: rendering a sequencer as a seamless loop or as a jingle, finishing
// it to the music level and writing it.
#pragma once

#include <string_view>

#include "sound/synth/sequencer.hpp"

namespace assetgen {
class GroupContext;
}

namespace assetgen::sound {

class TuneKit {
 public:
  // Renders `bars` bars as a loop whose end runs into its start, finishes and writes it.
  static void writeLoop(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                        int bars);
  // Renders `beats` beats left to ring out, finishes and writes it.
  static void writeJingle(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                          double beats);
};

}  // namespace assetgen::sound
