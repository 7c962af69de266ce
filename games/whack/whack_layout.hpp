// The whack game's hole geometry, shared by the game (which places the pictures) and the
// generator (which draws them): one hole is a group whose origin is the middle of Pimka's
// frame; the mole's frame sits 23.5 lower; the hole's opening is an ellipse, and the mask
// keeps everything above the opening's front rim. Units are the pictures' pixels at scale 1.
#pragma once

namespace pimka::whack {

inline constexpr int kPimkaFrameW = 298, kPimkaFrameH = 229;
inline constexpr int kMoleFrameW = 298, kMoleFrameH = 182;
inline constexpr double kMoleDrop = 23.5;  // the mole's frame centre below the hole's origin
inline constexpr int kFrames = 20;
inline constexpr int kSheetColumns = 5;  // frames left to right, then the next row

// The opening, from the hole's origin.
inline constexpr double kOpeningY = 62, kOpeningRx = 112, kOpeningRy = 30;

// The mound picture "whack/hoyo.png" behind the sprites, its centre from the hole's origin.
inline constexpr int kMoundW = 320, kMoundH = 130;
inline constexpr double kMoundY = 70;

// The mask "whack/mascara.png", centred on the hole's origin.
inline constexpr int kMaskW = kPimkaFrameW, kMaskH = kPimkaFrameH;

// The butterflies' sheets: four frames, one above the other.
inline constexpr int kButterflyW = 84;
inline constexpr double kButterfly1H = 78, kButterfly2H = 76.5;

}  // namespace pimka::whack
