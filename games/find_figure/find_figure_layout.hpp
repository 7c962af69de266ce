// The find-the-figure magnifier ("images/lupa.png") in its picture's pixels, shared by the
// asset generator that draws it and the game that puts its lens over the figure it asks for,
// so the two can never disagree. Plain numbers only: the generator includes this header too.
#pragma once

namespace pimka::find_figure_layout {

// The picture is square.
inline constexpr int kLupaSize = 340;
// The lens's centre from the picture's centre, as drawn (upright): the ring is drawn off the
// middle so the handle fits the picture once it is turned.
inline constexpr double kLensDX = 29.7, kLensDY = -23.2;
// The ring round the lens: its inner and outer radii (its outline not included).
inline constexpr double kRingInner = 108, kRingOuter = 123;
// The picture as the game shows it: turned by kLupaTurn degrees, so the handle points down-left.
inline constexpr double kLupaTurn = -20;

}  // namespace pimka::find_figure_layout
