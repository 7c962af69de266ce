// Sizes and offsets of Pimka's pictures that the game code fixes: the menu sheets' frames and
// the blink overlays' places over their poses. Plain numbers, no drawing, so tests and game
// code can include it.
#pragma once

namespace assetgen::art {

struct SheetLayout {
  int frameW;
  int frames;
};
inline constexpr int kSheetCount = 6;
inline constexpr int kSheetFrameH = 500;
// menus/zp1..6.png: frames 500 high side by side.
inline constexpr SheetLayout kSheets[kSheetCount] = {{421, 4}, {438, 6}, {423, 6},
                                                   {425, 2}, {421, 2}, {422, 2}};

struct EyeOverlay {
  int pose;       // celebration/zp<pose>.png, with celebration/zp<pose>ojos.png over it
  double dx, dy;  // the overlay's bottom-centre from the pose's bottom-centre
  int w, h;       // the overlay's size
};
// Both pictures are bottom-anchored; the game puts the overlay at (dx, dy) from the pose.
inline constexpr EyeOverlay kEyeOverlays[] = {
    {2, -66, -215, 128, 56}, {6, -75, -169, 122, 54}, {8, -9, -147, 114, 50}};

}  // namespace assetgen::art
