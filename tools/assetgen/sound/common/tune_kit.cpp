// Rendering and writing the tunes (see tune_kit.hpp).
#include "sound/common/tune_kit.hpp"

#include <cstdio>
#include <string>

#include "core/group.hpp"
#include "sound/common/sound_file.hpp"
#include "sound/synth/dynamics.hpp"

namespace assetgen::sound {
namespace {

void report(GroupContext& ctx, std::string_view relPath, const AudioBuffer& b) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: %.1f s, peak %.1f dBFS, RMS %.1f dBFS",
                std::string(relPath).c_str(), b.seconds(), Dynamics::gainToDb(Dynamics::peak(b)),
                Dynamics::gainToDb(Dynamics::rms(b)));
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
  const AudioBuffer finished =
      SoundFile::finishMusic(render(ctx, seq, static_cast<double>(bars) * seq.beatsPerBar(), true), true);
  report(ctx, relPath, finished);
  SoundFile::write(ctx, relPath, finished);
}

void TuneKit::writeJingle(GroupContext& ctx, std::string_view relPath, const Sequencer& seq,
                          double beats) {
  const AudioBuffer finished = SoundFile::finishMusic(render(ctx, seq, beats, false), false);
  report(ctx, relPath, finished);
  SoundFile::write(ctx, relPath, finished);
}

}  // namespace assetgen::sound
