// The last steps of every sound of the set: level shaping (effects peak at -1 dBFS, tunes sit
// quieter at an even RMS under a -4 dBFS ceiling), clean ends, MP3 encoding and writing
// through the group's context. Also the table form in which each group lists its effects.
#pragma once

#include <span>
#include <string_view>

#include "sound/synth/audio_buffer.hpp"

namespace assetgen {
class GroupContext;
}

namespace assetgen::sound {

// Effect levels: the peak, and a cap on the loudest 100 ms so that long bright sounds (birds,
// chimes) do not stand out against short clicks of the same peak.
inline constexpr double kEffectPeakDb = -1.0;
inline constexpr double kEffectLoudestDb = -9.0;
// Music levels: every tune at the same RMS, its peaks held under the ceiling.
inline constexpr double kMusicRmsDb = -18.0;
inline constexpr double kMusicCeilingDb = -4.3;

struct EffectRecipe {
  const char* path;         // asset-root relative, e.g. "mp3/pop1.mp3"
  AudioBuffer (*make)();    // renders the raw sound (any level, mono or stereo)
  bool keepLength = false;  // the length is part of the sound (played back to back)
};

class SoundFile {
 public:
  // Effect shaping: DC removed, silent tail trimmed, a few milliseconds of fade at both ends,
  // peak at kEffectPeakDb unless its loudest 100 ms would pass kEffectLoudestDb. Mono out.
  // With keepLength the length is kept exactly (sounds that are played back to back).
  static AudioBuffer finishEffect(AudioBuffer raw, bool keepLength = false);
  // Tune shaping: stereo, DC removed, RMS at kMusicRmsDb, limited under kMusicCeilingDb; a
  // loop is limited as a loop, so its seam stays continuous.
  static AudioBuffer finishMusic(AudioBuffer raw, bool loop);

  // The loudest RMS over any 100 ms window, in dBFS.
  static double loudestDb(const AudioBuffer& b);

  // Encodes and writes one finished buffer.
  static void write(GroupContext& ctx, std::string_view relPath, const AudioBuffer& finished);
  // Renders, finishes and writes every effect of a table, spread over the worker pool.
  static void writeEffects(GroupContext& ctx, std::span<const EffectRecipe> recipes);
};

}  // namespace assetgen::sound

// The inputs every sound group declares: the synthesiser and these finishing steps, so a
// change to either rebuilds the sounds.
#define PIMKA_SOUND_INPUTS "tools/assetgen/sound/synth/", "tools/assetgen/sound/common/"
