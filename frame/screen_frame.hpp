// The pink frame round a whole screen ("menus/marco.png", drawn for the widest 21:9 screens)
// on every screen shape: the picture centred and never stretched up to its own width, and its
// two sides ("menus/marcol.png", "menus/marcor.png") again on the visible left and right
// edges, so a narrower screen shows its sides too. The menu, its level pages, the daily gift
// and the games that frame their screen share it.
#pragma once

#include <memory>

#include "frame/screen_frame_layout.hpp"

namespace pk {
class Display;
class Group;
}  // namespace pk

namespace pimka {

struct Globals;

// The round sweets on the frame's four corners (as the asset generator draws them): their
// centres kCornerSweetAt from both visible edges, kCornerSweetRadius round with their outline.
inline constexpr double kCornerSweetAt = screen_frame_layout::kCornerSweetAt;
inline constexpr double kCornerSweetRadius = screen_frame_layout::kCornerSweetReach;

// How far from the other edge a round button `radius` round, its centre `inset` from one
// visible edge near a corner, must stand so that `gap` units lie between it and the corner's
// sweet (at least `inset` itself).
double clearOfCornerSweet(double inset, double radius, double gap);

// Adds a group named "frame" to `parent`, holding "frameBands" (the whole picture) and the
// sides "frameLeft" and "frameRight" over it; returns the group.
std::shared_ptr<pk::Group> addScreenFrame(pk::Display& display, pk::Group& parent,
                                          const Globals& g);

}  // namespace pimka
