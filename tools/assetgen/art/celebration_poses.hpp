// Pimka's celebration pictures ("celebration/zp1..10.png"), the pieces of the bubble scene
// ("zp101..104") and the blink overlays of the three poses whose eyes blink. The overlays'
// places are fixed by the game code: each is drawn bottom-anchored at an offset from its
// pose's bottom-centre, so the pose is drawn to put her eyes exactly under it.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

struct EyeOverlay {
  int pose;       // celebration/zp<pose>.png, with celebration/zp<pose>ojos.png over it
  double dx, dy;  // the overlay's bottom-centre from the pose's bottom-centre
  int w, h;       // the overlay's size
};
inline constexpr EyeOverlay kEyeOverlays[] = {
    {2, -66, -215, 128, 56}, {6, -75, -169, 122, 54}, {8, -9, -147, 114, 50}};

Surface celebrationPose(int n);      // 1..10
Surface celebrationEyes(int pose);   // 2, 6 or 8
Surface bubbleScenePart(int n);      // 101..104

}  // namespace assetgen::art
