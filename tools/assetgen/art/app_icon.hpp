// The program's icon: Pimka's face (the same head, hair, face and bow as every picture of
// her) on a rounded pink tile. One drawing gives the window icon in the asset tree, the
// menu icons of every size and the scalable SVG.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <vector>

namespace assetgen::art {

// The side of the master drawing, in units; smaller sizes are reduced from it so the ink
// line keeps its weight relative to the face.
inline constexpr int kIconMaster = 512;

// The pixel sizes of the icon set (the desktop's hicolor theme and the web manifest's 192
// and 512).
const std::vector<int>& iconSizes();

// Draws the icon into the square 0..kIconMaster in the current user space; vector only, so
// the same call draws the SVG.
void drawAppIcon(cairo_t* cr);

// Writes the icon set into `dir`: pimka-<size>.png for every size of iconSizes(), and
// pimka.svg. Throws on a failed write.
void writeIconSet(const std::filesystem::path& dir);

}  // namespace assetgen::art
