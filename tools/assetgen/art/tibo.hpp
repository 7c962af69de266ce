// Tibo, Pimka's companion: a chubby little bluebird with a tuft, drawn once with a few
// parameters (wing beat, facing, eyes) for the splash, the celebrations and later scenes.
#pragma once

#include "art/kit.hpp"

namespace assetgen::art::tibo {

struct Look {
  double wing = 0;      // -1 (down) .. 1 (up)
  bool faceRight = true;
  bool eyesClosed = false;
  bool feet = true;     // hidden while flying far away looks nicer without
};

// Draws Tibo with his body centred on (cx, cy); `size` is his body's diameter (about 120
// gives the splash's Tibo). Tuft, wings and tail reach about 0.35 size beyond the body.
void draw(cairo_t* cr, double cx, double cy, double size, const Look& look = Look{});

inline constexpr Rgb kBlue{0.35, 0.68, 0.98};

}  // namespace assetgen::art::tibo
