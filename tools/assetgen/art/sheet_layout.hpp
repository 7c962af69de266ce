// Pimka's menu animation sheets: frame sizes the menu plays them with (frames 500 high, side
// by side), and the function that draws each sheet from her poser.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

struct SheetSpec {
  int frameW;
  int frames;
};
inline constexpr int kSheetCount = 6;
inline constexpr int kSheetFrameH = 500;
inline constexpr SheetSpec kSheets[kSheetCount] = {{421, 4}, {438, 6}, {423, 6},
                                                   {425, 2}, {421, 2}, {422, 2}};

// Sheet v (1..6): kSheets[v-1].frames frames of kSheets[v-1].frameW x 500 side by side.
Surface menuSheet(int v);

}  // namespace assetgen::art
