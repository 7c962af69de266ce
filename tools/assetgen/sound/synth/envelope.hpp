// The loudness curve of a note or an effect: linear attack, optional hold, exponential decay
// to a sustain level while the gate is open, then an exponential release that reaches zero.
#pragma once

namespace assetgen::sound {

struct Envelope {
  double attack = 0.005;  // seconds from 0 to the peak
  double hold = 0.0;      // seconds at the peak before the decay
  double decay = 0.1;     // seconds to fall (to about 1 %) towards the sustain level
  double sustain = 0.7;   // level (0..1) while the gate stays open
  double release = 0.1;   // seconds from the gate's end to silence

  // Level at `t` seconds after the start of a note whose gate lasts `gate` seconds.
  double at(double t, double gate) const;
  // When the note has fallen silent.
  double end(double gate) const { return gate + release; }
};

}  // namespace assetgen::sound
