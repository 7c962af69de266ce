// The tilt maze's measures in maze units (the maze group's own coordinates), shared by the
// asset generator that draws the walls, the ball and the background tile for them and the
// game that builds the maze's bodies under those pictures, so the two can never disagree.
// Plain numbers only: the generator includes this header too.
#pragma once

namespace pimka::maze_layout {

// A cell across; the ball's body, a circle.
inline constexpr double kCell = 128;
inline constexpr double kBallRadius = 36;
// A wall's body: the length the wall picture is drawn for (the game stretches it to a body
// of another length) and its thickness.
inline constexpr double kWallLength = 144, kWallThickness = 24;
// The wall picture ("maze/top<T>.png"), its bar with room for the ink and a soft shadow.
inline constexpr int kWallPictureW = 156, kWallPictureH = 36;
// The background tile ("maze/fondo<T>.png"), square and seamless.
inline constexpr int kTile = 256;

}  // namespace pimka::maze_layout
