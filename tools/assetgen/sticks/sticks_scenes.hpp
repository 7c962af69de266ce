// The backdrops of the twenty sticker scenes (level 1..20), without their stickers.
#pragma once

#include "sticks/backdrop.hpp"

namespace assetgen::sticks {

// Throws std::out_of_range for a level outside 1..20.
Backdrop sceneBackdrop(int level);

}  // namespace assetgen::sticks
