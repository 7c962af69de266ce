// The wide backgrounds: eight calm game backgrounds, four menu backgrounds and the frame laid
// over them, all 1280 x 720 so that a 16:9 screen is covered and a 4:3 one sees the middle.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

inline constexpr int kWideW = 1280, kWideH = 720;

Surface gameBackdrop(int i);  // images/fondo1..8
Surface menuBackdrop(int i);  // menus/fondo1..4
Surface menuFrame();          // menus/marco.png: a border with a clear middle

}  // namespace assetgen::art
