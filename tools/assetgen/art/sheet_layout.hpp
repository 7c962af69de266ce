// Pimka's menu animation sheets: frame sizes the menu plays them with (frames 500 high, side
// by side), and the function that draws each sheet from her poser.
#pragma once

#include "art/pose_layout.hpp"
#include "core/surface.hpp"

namespace assetgen::art {

// Sheet v (1..6): kSheets[v-1].frames frames of kSheets[v-1].frameW x 500 side by side.
Surface menuSheet(int v);

}  // namespace assetgen::art
