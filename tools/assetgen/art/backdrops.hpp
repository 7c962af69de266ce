// The wide backgrounds: eight calm game backgrounds (1280 x 720, so that a 16:9 screen is
// covered and a 4:3 one sees the middle), and the menu's four backgrounds and frame, drawn for
// the widest screen the shell is laid out for (21:9, 1680 x 720), so no screen up to that
// shape sees them stretched. The frame's sides come again as two narrow pieces the screens put
// at the visible edges, so a narrower screen shows its sides too.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

inline constexpr int kWideW = 1280, kWideH = 720;
inline constexpr int kMenuW = 1720;  // the widest 21:9 screens (3440 x 1440) at 720 high
inline constexpr int kFrameSideW = 96;   // menus/marcol.png and menus/marcor.png

Surface gameBackdrop(int i);  // images/fondo1..8
Surface menuBackdrop(int i);  // menus/fondo1..4, kMenuW wide
Surface menuFrame();          // menus/marco.png: a border with a clear middle, kMenuW wide
// menus/marcol.png (left) and menus/marcor.png: one side of the frame, its outer edge at the
// picture's outer edge, with the candy sweets on its two corners; clear elsewhere, so the
// frame's top and bottom bands run on beneath the sweets.
Surface menuFrameSide(bool left);

}  // namespace assetgen::art
