// A parametric backdrop for the sticker scenes and the hidden-object panoramas: a sky or a
// wall above a horizon, a ground or a floor below it, and a list of props (hills, trees,
// houses, shelves, stalls, water...) repeated across any width with a seeded dice. One line of
// description makes one place; the same painter draws a 480-wide scene or a 1920-wide panorama.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "art/kit.hpp"

namespace assetgen::sticks {

using art::Rgb;

enum class Sky { Day, Sunset, Night, Wall, Tent, Deep };
// Paving: stone slabs laid in courses that widen towards the viewer, behind a kerb.
enum class Ground { Grass, Sand, Snow, Boards, Tiles, Water, Deck, Earth, Seabed, Paving };
enum class Prop {
  Sun,
  Moon,
  Stars,
  Clouds,
  Rainbow,
  Mountains,
  Hills,
  Volcano,
  Trees,
  Pines,
  Palms,
  Houses,
  Towers,
  Fence,
  Shelves,
  Windows,
  Bunting,
  Stalls,
  Rails,
  Waves,
  Ships,
  Tents,
  Flowers,
  Rocks,
  Seaweed,
  Bubbles,
  Lamps,
  Pennants,
  Ice,
  Dunes,
  Picture,
  Crates,
  Planters,
  Rugs
};

struct Backdrop {
  Sky sky = Sky::Day;
  Rgb top{0.55, 0.80, 0.98}, bottom{0.86, 0.95, 1.0};  // sky or wall, top to horizon
  Ground ground = Ground::Grass;
  Rgb land{0.50, 0.82, 0.35};
  int horizon = 400;       // where the sky or wall meets the ground or floor
  std::uint64_t seed = 1;  // the dice of every prop
  std::vector<Prop> props;
  double skyLightX = -1;  // where the sun or moon stands (its centre 80 down); below 0: by dice
};

// Paints the whole backdrop over a width x height canvas.
void paintBackdrop(cairo_t* cr, int width, int height, const Backdrop& b);

}  // namespace assetgen::sticks
