// Where a hidden detail of a panorama sits: on the ground (with its contact shadow, and every
// other one half behind a bush, a drift, a mound or a crate front), on a wall shelf, in a bubble
// under water, tucked into a cloud, or in the air when it flies or swims. The seat is drawn
// round the detail: its back part before it, its front part after.
#pragma once

#include <cairo.h>

#include <string>

#include "sticks/backdrop.hpp"

namespace assetgen::find {

enum class Seat { Air, Ground, Shelf, Bubble, Cloud };

// The seat a spot of a level has before its picture is chosen: above the horizon the air
// (outdoors, under water) or a shelf (indoors), below it the ground.
Seat placeSeat(const sticks::Backdrop& b, int y);
// Whether a picture (Twemoji file name) is at home in the air of this backdrop: what flies,
// or under water what swims.
bool livesInAir(const sticks::Backdrop& b, const std::string& emoji);
// Every picture that lives in this backdrop's air (Twemoji file names, space-separated): the
// last pool a level's spots in the air draw from.
const char* airPool(const sticks::Backdrop& b);
// The seat of a spot in the air whose picture cannot fly: a shelf indoors, a bubble under
// water, a cloud outdoors.
Seat seatForNonFlyer(const sticks::Backdrop& b);

// Where a detail's ink begins and ends, in units below its spot (negative: above): its feet
// stand at `bottom`.
struct InkSpan {
  double top = -28, bottom = 28;
};

// Draws the seat's parts behind (`front` false) or in front of (`front` true) the detail
// centred at (x, y) with its ink over `ink`; `half` hides the lower part (about a third) of
// a detail on the ground.
void paintSeat(cairo_t* cr, const sticks::Backdrop& b, Seat seat, double x, double y, InkSpan ink,
               bool half, bool front);

}  // namespace assetgen::find
