// The backdrops of the twenty hidden-object panoramas (level 1..20), before their details.
#pragma once

#include "sticks/backdrop.hpp"

namespace assetgen::find {

// Throws std::out_of_range for a level outside 1..20.
sticks::Backdrop panoramaBackdrop(int level);

}  // namespace assetgen::find
