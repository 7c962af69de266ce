// Rendering and writing the tunes (see tune_kit.hpp).
#include "sound/common/tune_kit.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/synth/dynamics.hpp"

namespace assetgen::sound {
namespace {

// The seam of a loop is judged over half a second on either side: about a beat, the span in
// which a quiet last beat before a full first one is heard as the loop starting again. What
// rises by more than a decibel is evened out (a swell over the beat before that half second),
// by at most 3 dB; a larger step is the arrangement's to mend (the last bar leading into the
// first).
constexpr double kSeamWindowSeconds = 0.5;
constexpr double kSeamToleranceDb = 1.0;
constexpr double kSeamMaxLiftDb = 3.0;

void report(GroupContext& ctx, std::string_view relPath, const AudioBuffer& b, bool loop,
            double liftDb) {
  char line[200];
  int len = std::snprintf(
      line, sizeof line, "%s: %.1f s, peak %.1f dBFS, RMS %.1f dBFS", std::string(relPath).c_str(),
      b.seconds(), Dynamics::gainToDb(Dynamics::peak(b)), Dynamics::gainToDb(Dynamics::rms(b)));
  if (loop && len > 0 && static_cast<std::size_t>(len) < sizeof line)
    std::snprintf(line + len, sizeof line - static_cast<std::size_t>(len),
                  ", seam %+.1f dB (tail lifted %.1f dB)",
                  Dynamics::seamStepDb(b, kSeamWindowSeconds), liftDb);
  ctx.log(line);
}

}  // namespace

AudioBuffer TuneKit::render(GroupContext& ctx, const Sequencer& seq, double beats, bool loop) {
  if (const auto font = GmRenderer::soundFont()) return GmRenderer::render(seq, beats, loop, *font);
  ctx.log("no General MIDI soundfont at " PIMKA_SOUNDFONT
          " (scripts/install-deps installs it): played by the built-in synthesiser");
  return seq.render(beats, loop);
}

void TuneKit::writeLoop(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                        int bars) {
  AudioBuffer raw = render(ctx, seq, static_cast<double>(bars) * seq.beatsPerBar(), true);
  const double lift = Dynamics::levelSeam(raw, kSeamWindowSeconds, seq.beatSeconds(),
                                          kSeamToleranceDb, kSeamMaxLiftDb);
  const AudioBuffer finished = SoundFile::finishMusic(std::move(raw), true);
  report(ctx, relPath, finished, true, lift);
  SoundFile::write(ctx, relPath, finished);
}

void TuneKit::writeJingle(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                          double beats) {
  const AudioBuffer finished = SoundFile::finishMusic(render(ctx, seq, beats, false), false);
  report(ctx, relPath, finished, false, 0);
  SoundFile::write(ctx, relPath, finished);
}

}  // namespace assetgen::sound
