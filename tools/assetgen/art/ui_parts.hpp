// Pieces of the user interface that several groups share: the round candy buttons and their
// white pictograms, thick outlined strokes, plates and the heart shapes of the counters.
#pragma once

#include "art/kit.hpp"

namespace assetgen::art {

enum class ButtonIcon { Home, HomeOnWhite, Back, Refresh, Settings, Close, Dress };

// A round button 128 x 128 with a pictogram; `pressed` gives the darker, sunken face shown
// while a finger is on it. The games put these 42 to 60 units from a screen corner, so the
// face with its lip and rim stays within kButtonReach of the picture's centre.
inline constexpr double kButtonReach = 49;
Surface roundButton(ButtonIcon icon, Rgb face, bool pressed);

// Draws a pictogram centred on (0, 0), about 64 units across (the dress in Pimka's pink), in `fill` with the ink rim.
void drawButtonIcon(cairo_t* cr, ButtonIcon icon, Rgb fill, Rgb face);

// Strokes the current path as a thick band of `width` user units with the ink rim around it.
void strokeBand(cairo_t* cr, double width, Rgb fill);

// A glossy candy heart of width w centred on (cx, cy), in `fill`, outlined.
void candyHeart(cairo_t* cr, double cx, double cy, double w, Rgb fill, double outline = 1.0);

}  // namespace assetgen::art
