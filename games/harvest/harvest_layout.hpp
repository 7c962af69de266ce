// The harvest field's frame ("oneline/marco.png") in its picture's pixels, shared by the asset
// generator that draws it and the game that scales it round the field, so the two can never
// disagree. Plain numbers only: the generator includes this header too.
#pragma once

namespace pimka::harvest_layout {

// The picture's size.
inline constexpr int kFrameW = 720, kFrameH = 700;
// The wooden fence: kFenceMargin in from the picture's top and left edges, its outer size the
// picture's less twice the margin and kFrameShadowRoom (left on the right and bottom for its
// shadow).
inline constexpr double kFenceMargin = 14;
inline constexpr double kFrameShadowRoom = 6;

}  // namespace pimka::harvest_layout
