// The tables of the main grid and the level pages.
#include "menu/menu_tables.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace pimka::menu {
namespace {

// Entry p - 1 belongs to page p, and the fields run background, y-scale, y: page 2 takes
// background 3 and comes in from y = 1000 at 12 times its height. Pages 3 and 4 share one look.
constexpr std::array<LevelPage, kPages> kLevelPages = {{
    {2, 10, 600},
    {3, 12, 1000},
    {4, 12, 600},
    {4, 12, 600},
}};

}  // namespace

const LevelPage& levelPage(int p) {
  if (p < 1 || p > kPages) throw std::out_of_range("levelPage: no page " + std::to_string(p));
  return kLevelPages[static_cast<size_t>(p - 1)];
}

const GameInfo& gameOfPage(const GameCatalog& games, int p) {
  const GameInfo* game = games.byPage(p);
  if (!game) throw std::out_of_range("gameOfPage: no game on page " + std::to_string(p));
  return *game;
}

// pageOfId undoes this coding, so the game of level page 3 gets id 103 and plain tiles must keep
// numbers below 101. A tile without a game keeps its own number.
int mainTileId(const GameCatalog& games, int n) {
  const GameInfo* game = games.byTile(n);
  return game && game->levelPage != 0 ? 100 + game->levelPage : n;
}

int pageOfId(int id) {
  return id >= 101 && id <= 100 + kPages ? id - 100 : 0;
}

std::string sceneOfGame(const GameCatalog& games, int n) {
  const GameInfo* game = games.byTile(n);
  return game ? game->scene : "";
}

int tilePages(int tiles) {
  // Rounds up: 13 tiles take one page, 14 take (14 + 12) / 13 = 2. The first case also covers no
  // tiles, where the division would give 0 pages.
  return tiles <= kTilesPerPage ? 1 : (tiles + kTilesPerPage - 1) / kTilesPerPage;
}

int tilePageOf(int n) {
  return (n - 1) / kTilesPerPage + 1;
}

pk::Vec2 mainTilePosition(int n, double ancho, double left, double right) {
  // Every page is laid out as the first: row 1 holds its tiles 1-4, row 2 5-9, row 3 10-13.
  n = (n - 1) % kTilesPerPage + 1;
  int row = 0, i = 0;
  if (n <= 4) {
    row = 0;
    i = n;
  } else if (n <= 9) {
    row = 1;
    i = n - 4;
  } else {
    row = 2;
    i = n - 9;
  }
  // The middle index of the row, 3 of five tiles or 2.5 of four, which keeps each row symmetric
  // about ancho / 2.
  const double centre = row == 1 ? 3.0 : 2.5;
  double pitch = ancho / 5;
  if (row == 2) {
    // The outer tiles' edges kCompactGap from the buttons' pictures, on the nearer side.
    const double reach =
        kCornerButtonInset + kCornerButtonHalf + kCompactGap + kTileHalf * kMainTileScale;
    // The outer tiles stand 1.5 pitches from the middle, hence the division below. With ancho 960,
    // left 0 and right 960, reach is 221 and room 259, so the pitch shrinks from 192 to about
    // 172.7 and tile 10 stands at x = 221.
    const double room = std::min(ancho / 2 - (left + reach), (right - reach) - ancho / 2);
    pitch = std::min(pitch, room / 1.5);
  }
  const double x = ancho / 2 + (i - centre) * pitch;
  const double y = 250 + 165 * row;
  return {static_cast<float>(x), static_cast<float>(y)};
}

pk::Vec2 tileArrowPosition(bool next, double left, double right) {
  // Only y is used, and that depends on the row alone, so the 960-wide canvas passed here has no
  // effect on it.
  const float y = mainTilePosition(1, 960, 0, 960).y;
  const double x = next ? right - kCornerButtonInset : left + kCornerButtonInset;
  return {static_cast<float>(x), y};
}

bool compactLevelGrid(double left) {
  const double firstColumnEdge = levelTilePosition(1, 960).x - kTileHalf * kPageTileScale;
  // The first column's edge lies at 96 - 75.6 = 20.4, so the grid turns compact once left is
  // greater than about -107.6.
  return left + kCornerButtonInset + kCornerButtonHalf > firstColumnEdge;
}

pk::Vec2 levelTilePosition(int k, double ancho, bool compact) {
  const int c = (k - 1) % 5 + 1;
  const int r = (k - 1) / 5 + 1;
  if (!compact) {
    return {static_cast<float>((c - 0.5) * ancho / 5), static_cast<float>(152 * r - 20)};
  }
  // Between the corner buttons across, between the frame's bands down.
  const double side = kCornerButtonInset + kCornerButtonHalf + kCompactGap;
  // With ancho 960 the side is 140 and the pitch 136, which puts the first column at x = 208.
  const double pitchX = (ancho - 2 * side) / 5;
  const double pitchY = (720 - 2 * (kFrameBand + kCompactGap)) / 4;
  return {static_cast<float>(side + (c - 0.5) * pitchX),
          static_cast<float>(kFrameBand + kCompactGap + (r - 0.5) * pitchY)};
}

float levelTileScale(bool compact) {
  return compact ? kCompactPageTileScale : kPageTileScale;
}

}  // namespace pimka::menu
