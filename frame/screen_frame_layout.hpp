// The screen frame's measures ("menus/marco.png" and its sides), in canvas units, shared by
// the asset generator that draws the frame and the screens that keep their buttons and tiles
// clear of its bands and corner sweets, so the two can never disagree. Plain numbers only:
// the generator includes this header too.
#pragma once

namespace pimka::screen_frame_layout {

// The pink band along every edge.
inline constexpr double kBand = 22;
// The round sweets on the four corners: their centres kCornerSweetAt from both outer edges,
// a disc kCornerSweetDisc round inside an outline kCornerSweetOutline wide.
inline constexpr double kCornerSweetAt = 40;
inline constexpr double kCornerSweetDisc = 36;
inline constexpr double kCornerSweetOutline = 4;
// How far a sweet reaches from its centre, its outline included.
inline constexpr double kCornerSweetReach = kCornerSweetDisc + kCornerSweetOutline / 2;

}  // namespace pimka::screen_frame_layout
