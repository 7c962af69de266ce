// Pimka's celebration pictures ("celebration/zp1..10.png"), the pieces of the bubble scene
// ("zp101..104") and the blink overlays of the three poses whose eyes blink. The overlays'
// places are fixed by the game code: each is drawn bottom-anchored at an offset from its
// pose's bottom-centre, so the pose is drawn to put her eyes exactly under it.
#pragma once

#include "art/pose_layout.hpp"
#include "core/surface.hpp"

namespace assetgen::art {

Surface celebrationPose(int n);      // 1..10
Surface celebrationEyes(int pose);   // 2, 6 or 8
Surface bubbleScenePart(int n);      // 101..104

}  // namespace assetgen::art
