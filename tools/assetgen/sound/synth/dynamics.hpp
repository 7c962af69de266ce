// Levels of the sound set: measuring peak and RMS, setting a peak level, a look-ahead limiter
// (also for loops, where the end feeds the start), fades and trimming of silent tails.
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

  // Linear fades at the ends, in milliseconds.
  static void fadeIn(AudioBuffer& b, double ms);
  static void fadeOut(AudioBuffer& b, double ms);
  // Cuts the tail after the last sample above `thresholdDb` and fades the last `fadeMs` out.
  static void trimTail(AudioBuffer& b, double thresholdDb = -60.0, double fadeMs = 5.0);
  // Removes a constant offset (the mean of each channel), which keeps loops seamless.
  static void removeDc(AudioBuffer& b);
};

}  // namespace assetgen::sound
