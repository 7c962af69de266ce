// Finishing and writing sounds (see sound_file.hpp).
#include "sound/common/sound_file.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/group.hpp"
#include "sound/synth/dynamics.hpp"
#include "sound/synth/mp3_encoder.hpp"

namespace assetgen::sound {

double SoundFile::loudestDb(const AudioBuffer& b, double seconds) {
  const std::size_t n = b.frames();
  const std::size_t w = std::min(n, AudioBuffer::framesFor(seconds));
  if (w == 0) return -200.0;
  const int ch = b.channels();
  double sum = 0, best = 0;
  auto energy = [&](std::size_t i) {
    double e = 0;
    for (int c = 0; c < ch; ++c) e += static_cast<double>(b.at(i, c)) * b.at(i, c);
    return e;
  };
  for (std::size_t i = 0; i < w; ++i) sum += energy(i);
  best = sum;
  for (std::size_t i = w; i < n; ++i) {
    sum += energy(i) - energy(i - w);
    best = std::max(best, sum);
  }
  return Dynamics::gainToDb(
      std::sqrt(std::max(0.0, best) / static_cast<double>(w * static_cast<std::size_t>(ch))));
}

AudioBuffer SoundFile::finishEffect(AudioBuffer raw, bool keepLength, bool gentle) {
  AudioBuffer b = raw.toMono();
  Dynamics::removeDc(b);
  if (!keepLength)
    Dynamics::trimTail(b, -60.0, 8.0);
  else
    Dynamics::fadeOut(b, 3.0);
  // A wrong move's sound swells in over a few milliseconds: no pluck or knock jolts.
  Dynamics::fadeIn(b, gentle ? 12.0 : 1.0);
  const double peak = Dynamics::peak(b);
  if (peak <= 0) return b;
  const double toLoudness = (gentle ? kGentleLoudDb : kEffectLoudDb) - loudestDb(b);
  const double toCeiling = kEffectPeakDb - Dynamics::gainToDb(peak);
  // A click's first milliseconds may be held down a little by the limiter to reach the
  // loudness of the rest; a sound that is all click keeps its peak instead.
  const double gain = std::min(toLoudness, toCeiling + kEffectLimitDb);
  b.scale(static_cast<float>(Dynamics::dbToGain(gain)));
  if (gain > toCeiling) Dynamics::limit(b, kEffectPeakDb, 2.0, 40.0);
  return b;
}

AudioBuffer SoundFile::finishMusic(AudioBuffer raw, bool loop) {
  AudioBuffer b = raw.toStereo();
  Dynamics::removeDc(b);
  // Trimming or fading a loop would break its seam.
  if (!loop) {
    Dynamics::trimTail(b, -60.0, 20.0);
    Dynamics::fadeIn(b, 2.0);
  }
  Dynamics::normaliseRms(b, kMusicRmsDb);
  Dynamics::limit(b, kMusicCeilingDb, 3.0, 120.0, loop);
  return b;
}

void SoundFile::write(GroupContext& ctx, std::string_view relPath, const AudioBuffer& finished) {
  const auto bytes = Mp3Encoder::encode(finished);
  ctx.writeFile(relPath, bytes);
}

void SoundFile::writeEffects(GroupContext& ctx, std::span<const EffectRecipe> recipes) {
  ctx.parallelFor(recipes.size(), [&](std::size_t i) {
    const EffectRecipe& r = recipes[i];
    write(ctx, r.path, finishEffect(r.make(), r.keepLength, r.gentle));
  });
}

}  // namespace assetgen::sound
