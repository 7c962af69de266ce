// The menu's fixed tables: which tile opens which game or level page, the four level pages,
// and where the tiles of the main grid and of a page stand (canvas units, centres).
#pragma once

#include <string>

#include "engine/display/geometry.hpp"

namespace pimka::menu {

inline constexpr int kMainTiles = 13;
inline constexpr int kPageTiles = 20;
inline constexpr int kPages = 4;
inline constexpr float kMainTileScale = 0.75f;
inline constexpr float kPageTileScale = 0.7f;

// One level page: the game it launches, its level states in the profile, its background and
// the y-scale and y it comes in from when opened.
struct LevelPage {
  int game;             // nJuego of its level tiles (1, 2, 4 or 6)
  const char* valores;  // "VALORES1".."VALORES4"
  int background;       // 1..4 ("menus/fondo" + n + ".png")
  float fromYScale;
  float fromY;
};

// Page p, 1..4. Out of range is a programming error (std::out_of_range).
const LevelPage& levelPage(int p);

// The id of main tile n (1..13): n, except 101..104 for the page openers 1, 2, 4 and 6.
int mainTileId(int n);
// The page an id opens (1..4 for 101..104), 0 for any other id.
int pageOfId(int id);
// The scene of game n (1..13, in tile order); "" for any other number.
std::string sceneOfGame(int n);

// Main tile n (1..13): rows of 4, 5 and 4 at y = 250, 415, 580.
pk::Vec2 mainTilePosition(int n, double ancho);
// Level tile k (1..20): four rows of five, column c at (c - 0.5) * ANCHO / 5, row r at
// 152 * r - 20.
pk::Vec2 levelTilePosition(int k, double ancho);

}  // namespace pimka::menu
