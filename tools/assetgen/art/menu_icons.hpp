// The game icons of the menu tiles ("menus/ico1..13.png"), one picture per game in tile order.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

// Icon of game tile `game` (1..13), 176 x 176, drawn to sit on "menus/window0.png".
Surface gameIcon(int game);

}  // namespace assetgen::art
