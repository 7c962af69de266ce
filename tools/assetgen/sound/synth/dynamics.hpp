// Levels of the sound set: measuring peak and RMS, setting a peak level, a look-ahead limiter
// (also for loops, where the end feeds the start), levelling a loop's seam, fades and trimming
// of silent tails.
#pragma once

#include "sound/synth/audio_buffer.hpp"

namespace assetgen::sound {

class Dynamics {
 public:
  static double dbToGain(double db);
  static double gainToDb(double gain);

  // The largest absolute sample (0..).
  static double peak(const AudioBuffer& b);
  // The root mean square over every sample of every channel.
  static double rms(const AudioBuffer& b);

  // Scales so that the peak sits at `peakDb` dBFS; a silent buffer stays silent.
  static void normalisePeak(AudioBuffer& b, double peakDb);
  // Scales so that the RMS sits at `rmsDb` dBFS.
  static void normaliseRms(AudioBuffer& b, double rmsDb);

  // Keeps every sample within `ceilingDb` dBFS with smooth gain changes: the gain reaches
  // each peak over `lookaheadMs` and recovers over `releaseMs`. With `loop` the buffer is
  // treated as one period of an endless loop, so the gain is continuous across the seam.
  static void limit(AudioBuffer& b, double ceilingDb, double lookaheadMs = 3.0,
                    double releaseMs = 80.0, bool loop = false);

  // A loop's step in level over its seam: the RMS of its first `windowSeconds` over that of
  // its last, in dB (positive: the loop comes round louder than it ended).
  static double seamStepDb(const AudioBuffer& b, double windowSeconds);
  // Evens out a loop whose end is quieter than its start by more than `toleranceDb` (over
  // `windowSeconds` on either side): the gain swells smoothly over `rampSeconds` up to the
  // shortfall (at most `maxLiftDb`), holds it over the last window and settles back within
  // the first 10 ms of the start, so the gain is continuous round the loop. Returns the lift
  // in dB (0 when none was needed).
  static double levelSeam(AudioBuffer& b, double windowSeconds, double rampSeconds,
                          double toleranceDb, double maxLiftDb);

  // Linear fades at the ends, in milliseconds.
  static void fadeIn(AudioBuffer& b, double ms);
  static void fadeOut(AudioBuffer& b, double ms);
  // Cuts the tail after the last sample above `thresholdDb` and fades the last `fadeMs` out.
  static void trimTail(AudioBuffer& b, double thresholdDb = -60.0, double fadeMs = 5.0);
  // Removes a constant offset (the mean of each channel), which keeps loops seamless.
  static void removeDc(AudioBuffer& b);
};

}  // namespace assetgen::sound
