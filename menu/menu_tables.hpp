// The menu's fixed tables: the look of the four level pages, which tile opens which game or
// level page (from the game catalog), and where the tiles of the main grid, its arrows and the
// tiles of a level page stand (canvas units, centres).
#pragma once

#include <string>

#include "app/game_catalog.hpp"
#include "engine/display/geometry.hpp"
#include "frame/screen_frame_layout.hpp"

namespace pimka::menu {

// The main grid shows the catalog's tiles thirteen at a time; a fourteenth opens a second
// page of tiles, reached by the grid's arrows.
inline constexpr int kTilesPerPage = 13;
inline constexpr int kPageTiles = 20;
inline constexpr int kPages = 4;
inline constexpr float kMainTileScale = 0.75f;
inline constexpr float kPageTileScale = 0.7f;
// On a screen whose side bands cannot hold the back and settings buttons (4:3), the level
// tiles are a little smaller and their columns stand between the buttons, so no button ever
// covers a tile a child aims at.
inline constexpr float kCompactPageTileScale = 0.6f;
// The screen frame's band along the top and bottom.
inline constexpr double kFrameBand = screen_frame_layout::kBand;
inline constexpr double kCompactGap = 12;         // round a compact grid
inline constexpr double kTileHalf = 108;          // half of menus/window0.png
inline constexpr double kCornerButtonInset = 64;  // the buttons' centres from the corner
inline constexpr double kCornerButtonHalf = 64;   // half of the round buttons' pictures
// The grid's arrows: the back button's picture, smaller, beside the first row of tiles in the
// corner buttons' column, where even 4:3 leaves room between the row and the edge.
inline constexpr float kArrowScale = 0.6f;
inline constexpr const char* kNextTilesName = "tilesNext";
inline constexpr const char* kPreviousTilesName = "tilesBack";

// The look of one level page: its background and the y-scale and y it comes in from.
struct LevelPage {
  int background;  // 1..4 ("menus/fondo" + n + ".png")
  float fromYScale;
  float fromY;
};

// Page p, 1..4. Out of range is a programming error (std::out_of_range).
const LevelPage& levelPage(int p);
// The game whose level tiles page p shows. A page without a game in the catalog is a
// programming error (std::out_of_range).
const GameInfo& gameOfPage(const GameCatalog& games, int p);

// The id of main tile n (1..tileCount): n, except 100 + p for a game that opens level page p.
int mainTileId(const GameCatalog& games, int n);
// The page an id opens (1..4 for 101..104), 0 for any other id.
int pageOfId(int id);
// The scene of game n (its tile); "" for any other number.
std::string sceneOfGame(const GameCatalog& games, int n);

// The pages of tiles `tiles` tiles take (1 for none), and the page tile n (from 1) is on.
int tilePages(int tiles);
int tilePageOf(int n);
// Main tile n (1..): on each page of thirteen, rows of 4, 5 and 4 at y = 250, 415, 580, a
// fifth of ANCHO apart. The bottom row stands level with the corner buttons: on a screen
// whose visible edges `left` and `right` bring the buttons within kCompactGap of its outer
// tiles (4:3), the row closes up round the middle so no tile's touch area meets a button's.
pk::Vec2 mainTilePosition(int n, double ancho, double left, double right);
// The grid's arrow to the next page (right) or the previous one (left), between the visible
// area's edges `left` and `right`.
pk::Vec2 tileArrowPosition(bool next, double left, double right);
// Whether the level grid must leave the bottom corners to the buttons: the side band left of
// the canvas (-LEFT) is too narrow for a button clear of the first column.
bool compactLevelGrid(double left);
// Level tile k (1..20): four rows of five, column c at (c - 0.5) * ANCHO / 5, row r at
// 152 * r - 20; a compact grid spreads its columns between the two corner buttons and its
// rows between the frame's top and bottom bands, so no tile runs into a corner.
pk::Vec2 levelTilePosition(int k, double ancho, bool compact = false);
float levelTileScale(bool compact);

}  // namespace pimka::menu
