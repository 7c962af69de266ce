// The dot-to-dot board's frame ("drawline/marco.png") in its picture's pixels, shared by the
// asset generator that draws it and the game that keeps every star on its card, so the two
// can never disagree. Plain numbers only: the generator includes this header too.
#pragma once

namespace pimka::dot_to_dot_layout {

// The picture is square; the game shows it at kFrameScale on the canvas centre.
inline constexpr int kFrameSize = 540;
inline constexpr double kFrameScale = 1.2;
// The pink rim: kFrameMargin in from the picture's top and left edges, a square kRimSide
// across (kFrameShadowRoom more is left on the right and bottom for its shadow).
inline constexpr double kFrameMargin = 12;
inline constexpr double kFrameShadowRoom = 6;
inline constexpr double kRimSide = kFrameSize - 2 * kFrameMargin - kFrameShadowRoom;
// The lilac card inside the rim, where the stars belong.
inline constexpr double kRimWidth = 16;
inline constexpr double kCardAt = kFrameMargin + kRimWidth;
inline constexpr double kCardSide = kRimSide - 2 * kRimWidth;

}  // namespace pimka::dot_to_dot_layout
