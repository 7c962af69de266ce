// The last steps of every sound of the set: level shaping (effects peak at -1 dBFS, tunes sit
// quieter at an even RMS under a -4 dBFS ceiling), clean ends, MP3 encoding and writing
// through the group's context. Also the table form in which each group lists its effects.
#pragma once

#include <span>
#include <string_view>

#include "sound/gm/gm_renderer.hpp"
#include "sound/synth/audio_buffer.hpp"

namespace assetgen {
class GroupContext;
}

namespace assetgen::sound {

// Effect levels, matched by ear's measure of a short sound: the loudest 50 ms of every effect
// sit at kEffectLoudDb, those of the kind "not quite" sounds of a wrong move at kGentleLoudDb,
// so that a success is never quieter than a mistake. A sound whose peak would pass
// kEffectPeakDb is limited by up to kEffectLimitDb, then stays at that peak.
inline constexpr double kEffectPeakDb = -1.0;
inline constexpr double kEffectLoudDb = -10.0;
inline constexpr double kGentleLoudDb = -13.0;
inline constexpr double kLoudWindowSeconds = 0.05;
// At most this much of an effect's peak is limited away on the way to its loudness.
inline constexpr double kEffectLimitDb = 4.0;
// Music levels: every tune at the same RMS, its peaks held under the ceiling.
inline constexpr double kMusicRmsDb = -18.0;
inline constexpr double kMusicCeilingDb = -4.3;

struct EffectRecipe {
  const char* path;         // asset-root relative, e.g. "mp3/pop1.mp3"
  AudioBuffer (*make)();    // renders the raw sound (any level, mono or stereo)
  bool keepLength = false;  // the length is part of the sound (played back to back)
  bool gentle = false;      // a wrong move's sound: set below the others
};

class SoundFile {
 public:
  // Effect shaping: DC removed, silent tail trimmed, a few milliseconds of fade at both ends,
  // the loudest 50 ms at kEffectLoudDb (kGentleLoudDb when gentle) unless the peak would pass
  // kEffectPeakDb. Mono out. With keepLength the length is kept exactly (sounds that are
  // played back to back).
  static AudioBuffer finishEffect(AudioBuffer raw, bool keepLength = false, bool gentle = false);
  // Tune shaping: stereo, DC removed, RMS at kMusicRmsDb, limited under kMusicCeilingDb; a
  // loop is limited as a loop, so its seam stays continuous.
  static AudioBuffer finishMusic(AudioBuffer raw, bool loop);

  // The loudest RMS over any window of `seconds`, in dBFS.
  static double loudestDb(const AudioBuffer& b, double seconds = kLoudWindowSeconds);

  // Encodes and writes one finished buffer.
  static void write(GroupContext& ctx, std::string_view relPath, const AudioBuffer& finished);
  // Renders, finishes and writes every effect of a table, spread over the worker pool.
  static void writeEffects(GroupContext& ctx, std::span<const EffectRecipe> recipes);
};

}  // namespace assetgen::sound

// The inputs every sound group declares: the synthesiser, these finishing steps and the
// soundfont's player with the soundfont itself, so a change to any of them rebuilds the sounds.
#define PIMKA_SOUND_INPUTS                                                                   \
  "tools/assetgen/sound/synth/", "tools/assetgen/sound/common/", "tools/assetgen/sound/gm/", \
      PIMKA_SOUNDFONT
