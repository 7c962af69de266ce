// The how-to-play hand the games show a child: a plump pointing hand in the house style
// (skin, plum ink line, gloss, a pink cuff), its fingertip at 30 % across and 6 % down.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

Surface demoHand();

}  // namespace assetgen::art
