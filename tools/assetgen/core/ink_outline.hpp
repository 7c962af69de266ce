// The house outline for pictures drawn from emoji: the artwork's silhouette, seams and narrow
// gaps closed, grown by a line of the kit's plum ink and laid under the artwork, so emoji
// objects wear the same dark rim as the drawn art.
#pragma once

#include "core/surface.hpp"

#include <filesystem>

namespace assetgen {

// The ink outline of the figure pool and every emoji object, in units of the picture.
inline constexpr int kEmojiOutlineWidth = 6;

// A copy of `art` (ARGB32, any density) with the ink outline `widthUnits` wide round its whole
// silhouette; same pixels, same device scale. Leave room: the rim reaches `widthUnits` (plus
// the closing of gaps) past the artwork, and is clipped at the canvas.
Surface withInkOutline(cairo_surface_t* art, int widthUnits = kEmojiOutlineWidth);

// A w x h picture of the emoji `svg` in its ink outline, emoji and line together fitted by the
// emoji's ink in a boxW x boxH box centred at (cx, cy): the emoji is drawn 2 x `widthUnits`
// smaller, so an outlined object is as big as a bare one fitted in the same box.
Surface outlinedEmoji(const std::filesystem::path& svg, int w, int h, double cx, double cy,
                      double boxW, double boxH, int widthUnits = kEmojiOutlineWidth);

} // namespace assetgen
