// The pictures of places with walls and shelves: kitchen, toy room, birthday party,
// bathroom, classroom and the fruit market. Shelves, sills and table tops are where the
// level's objects stand, so they are drawn wide and empty.
#include <cmath>

#include "art/letters.hpp"
#include "difs/scenery.hpp"
#include "difs/scenes.hpp"

namespace assetgen::difs {

using namespace art;

namespace {

constexpr double kW = kPictureW, kH = kPictureH;

Canvas canvas() {
  return Canvas(kPictureW, kPictureH);
}

void cabinet(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  pathRoundedRect(cr, x, y, w, h, 6);
  fillOutlinedV(cr, c.lighter(0.1), c.darker(0.05), 0.7);
  pathCircle(cr, x + w - 14, y + h / 2, 4.5);
  fillOutlined(cr, pal::kSun, 0.4);
}

}  // namespace

// A kitchen: a window with curtains, two shelves, a rail of hooks, the counter and a table.
Surface kitchen() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(303);
  gradientRect(cr, 0, 0, kW, 240, {1.0, 0.96, 0.80}, {1.0, 0.93, 0.74});
  chequer(cr, 0, 240, kW, 180, 30, {1.0, 1.0, 1.0}, {0.80, 0.95, 0.88});
  window(cr, 160, 30, 170, 170, pal::kWhite, pal::kSky, pal::kGrass.lighter(0.3));
  curtains(cr, 160, 30, 170, 150, pal::kCrosa.lighter(0.25));
  shelf(cr, 150, 340, 206, pal::kWood);
  shelf(cr, 14, 140, 200, pal::kWood);
  shelf(cr, 350, 466, 200, pal::kWood);
  pathRoundedRect(cr, 30, 250, 420, 10, 5);
  fillOutlined(cr, pal::kGrey, 0.5);
  for (double x = 60; x < 440; x += 60) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 260);
    cairo_curve_to(cr, x, 272, x + 8, 272, x + 8, 264);
    strokeDevice(cr, pal::kInk, 3);
  }
  // The counter with its cupboards.
  gradientRect(cr, 0, 430, kW, 130, {0.98, 0.78, 0.62}, {0.94, 0.70, 0.55});
  for (int i = 0; i < 4; ++i) cabinet(cr, 10 + i * 117, 444, 106, 104, {1.0, 0.82, 0.66});
  pathRoundedRect(cr, -10, 418, kW + 20, 22, 6);
  fillOutlinedV(cr, pal::kWhite, pal::kGrey, 0.8);
  // The floor and the table in front.
  chequer(cr, 0, 560, kW, 160, 40, {1.0, 0.92, 0.95}, {0.96, 0.80, 0.88});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 560);
  cairo_line_to(cr, kW, 560);
  strokeInk(cr, 0.6);
  table(cr, 90, 400, 585, 730, pal::kWood);
  cairo_save(cr);
  cairo_rectangle(cr, 90, 585, 310, 12);
  cairo_clip(cr);
  stripes(cr, 90, 585, 310, 12, 6, pal::kRed.lighter(0.3), pal::kWhite);
  cairo_restore(cr);
  dots(cr, d, 0, 0, kW, 220, 60, 2, pal::kOrange, 0.25);
  return std::move(c.surface);
}

// A toy room: star wallpaper, a window, two shelves, a toy box and a round rug.
Surface toyRoom() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(707);
  gradientRect(cr, 0, 0, kW, 460, {0.88, 0.84, 1.0}, {0.80, 0.76, 0.98});
  for (double y = 30; y < 450; y += 70)
    for (double x = 20 + (static_cast<int>(y / 70) % 2) * 35; x < kW; x += 70) {
      pathStar(cr, x, y, 9, 4, 5, 0, 0.4);
    }
  setColor(cr, pal::kWhite, 0.45);
  cairo_fill(cr);
  window(cr, 40, 40, 150, 150, pal::kWhite, pal::kSky, pal::kSkyLight);
  cloud(cr, 90, 90, 60, 26);
  curtains(cr, 40, 40, 150, 130, pal::kSun.lighter(0.2));
  shelf(cr, 30, 200, 200, pal::kWood);
  shelf(cr, 262, 466, 170, pal::kCrosa.lighter(0.2));
  shelf(cr, 262, 466, 310, pal::kCrosa.lighter(0.2));
  // A framed drawing on the wall.
  pathRoundedRect(cr, 70, 260, 110, 86, 6);
  fillOutlined(cr, pal::kWhite, 0.7);
  rainbowArc(cr, 125, 330, 42, 7);
  floorBoards(cr, 460, pal::kWood.lighter(0.15));
  rug(cr, 270, 600, 190, 80, pal::kMint, pal::kTeal);
  // The toy box.
  pathRoundedRect(cr, 20, 480, 140, 100, 10);
  fillOutlinedV(cr, pal::kBlue.lighter(0.2), pal::kBlue, 0.8);
  pathRoundedRect(cr, 12, 468, 156, 22, 8);
  fillOutlined(cr, pal::kBlue.lighter(0.35), 0.7);
  pathStar(cr, 90, 532, 22, 10, 5, 0, 0.4);
  fillOutlined(cr, pal::kSun, 0.6);
  return std::move(c.surface);
}

// A birthday party: bunting and hearts on the wall, the big table, a little table in front.
Surface party() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1212);
  gradientRect(cr, 0, 0, kW, 390, pal::kPinkPale, pal::kPinkLight);
  for (double y = 110; y < 380; y += 60)
    for (double x = 30 + (static_cast<int>(y / 60) % 2) * 40; x < kW; x += 80) {
      pathHeart(cr, x, y, 14);
    }
  setColor(cr, pal::kWhite, 0.6);
  cairo_fill(cr);
  bunting(cr, -10, 30, 250, 40, 40, 7);
  bunting(cr, 230, 40, 490, 26, 40, 7);
  floorBoards(cr, 470, pal::kWood.lighter(0.2));
  rug(cr, 240, 640, 230, 70, pal::kSun.lighter(0.3), pal::kOrange);
  // The big table with its cloth.
  pathRoundedRect(cr, 6, 378, kW - 12, 20, 6);
  fillOutlined(cr, pal::kWhite, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 396);
  cairo_line_to(cr, kW - 6, 396);
  cairo_line_to(cr, kW - 6, 476);
  for (double x = kW - 6; x > 6; x -= 39) cairo_curve_to(cr, x - 8, 494, x - 31, 494, x - 39, 476);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kSkyLight, pal::kSky, 0.7);
  dots(cr, d, 10, 400, kW - 20, 70, 26, 3, pal::kWhite, 0.7);
  // The little table.
  table(cr, 250, 460, 610, 730, pal::kCrosa.lighter(0.15));
  return std::move(c.surface);
}

// A bathroom: tiles, a mirror and basin, a shelf, a towel and a bubbly bathtub.
Surface bathroom() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  chequer(cr, 0, 0, kW, 560, 40, {0.86, 0.95, 1.0}, {0.76, 0.90, 0.98});
  pathEllipse(cr, 130, 140, 64, 84);
  fillOutlined(cr, pal::kWood.lighter(0.2), 0.8);
  pathEllipse(cr, 130, 140, 52, 72);
  fillOutlinedV(cr, {0.90, 0.98, 1.0}, {0.70, 0.86, 0.96}, 0.4);
  cairo_new_path(cr);
  cairo_move_to(cr, 100, 110);
  cairo_line_to(cr, 120, 90);
  strokeDevice(cr, pal::kWhite, 6, 0.8);
  // The basin on its stand.
  pathRoundedRect(cr, 112, 300, 36, 260, 10);
  fillOutlinedV(cr, pal::kWhite, pal::kGrey, 0.7);
  pathRoundedRect(cr, 50, 282, 160, 40, 18);
  fillOutlinedV(cr, pal::kWhite, pal::kGrey.lighter(0.4), 0.8);
  pathRoundedRect(cr, 122, 262, 16, 24, 4);
  fillOutlined(cr, pal::kGrey, 0.5);
  shelf(cr, 280, 466, 200, pal::kWhite);
  // The towel rail.
  pathRoundedRect(cr, 300, 280, 150, 8, 4);
  fillOutlined(cr, pal::kGrey, 0.5);
  pathRoundedRect(cr, 330, 284, 90, 60, 8);
  fillOutlinedV(cr, pal::kCrosa.lighter(0.3), pal::kCrosa.lighter(0.1), 0.7);
  // The floor and the bathtub.
  chequer(cr, 0, 560, kW, 160, 48, {1.0, 0.95, 0.88}, {0.96, 0.88, 0.78});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 560);
  cairo_line_to(cr, kW, 560);
  strokeInk(cr, 0.6);
  for (double x : {230.0, 440.0}) {
    pathRoundedRect(cr, x - 10, 580, 22, 36, 8);
    fillOutlined(cr, pal::kSun, 0.6);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 196, 436);
  cairo_line_to(cr, 476, 436);
  cairo_curve_to(cr, 476, 560, 440, 596, 380, 596);
  cairo_line_to(cr, 290, 596);
  cairo_curve_to(cr, 230, 596, 196, 560, 196, 436);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kWhite, {0.85, 0.90, 0.96}, 0.9);
  for (int i = 0; i < 6; ++i) {
    pathCloud(cr, 215 + i * 48, 432, 70, 34);
  }
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  pathRoundedRect(cr, 190, 430, 292, 14, 7);
  fillOutlined(cr, pal::kWhite, 0.7);
  pathEllipse(cr, 100, 640, 70, 24);
  fillOutlined(cr, pal::kMint, 0.6);
  return std::move(c.surface);
}

// A classroom: the blackboard, a pin board, a bookcase, the teacher's desk.
Surface classroom() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  gradientRect(cr, 0, 0, kW, 470, {1.0, 0.95, 0.84}, {0.98, 0.90, 0.76});
  pathRoundedRect(cr, 30, 34, 280, 180, 10);
  fillOutlined(cr, pal::kWood, 0.9);
  pathRoundedRect(cr, 42, 46, 256, 156, 6);
  setColor(cr, {0.25, 0.50, 0.42});
  cairo_fill(cr);
  // Chalk drawings: a sun, a smile and a wavy line.
  pathCircle(cr, 90, 90, 18);
  strokeDevice(cr, pal::kWhite, 3, 0.8);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 0.785;
    cairo_move_to(cr, 90 + 24 * std::cos(a), 90 + 24 * std::sin(a));
    cairo_line_to(cr, 90 + 32 * std::cos(a), 90 + 32 * std::sin(a));
  }
  strokeDevice(cr, pal::kWhite, 3, 0.8);
  waveLine(cr, 150, 270, 100, 8, 40, pal::kSun.lighter(0.4), 3);
  waveLine(cr, 150, 270, 150, 8, 40, pal::kCrosa.lighter(0.4), 3);
  pathRoundedRect(cr, 40, 208, 260, 12, 4);
  fillOutlined(cr, pal::kWood.darker(0.1), 0.6);
  // Alphabet cards along the wall under the board.
  LetterStyle cardLetters;
  cardLetters.cap = 18;
  cardLetters.weight = 0.32;
  cardLetters.gloss = false;
  const char* kCards = "ABCDEF";
  for (int i = 0; i < 6; ++i) {
    const double x = 44 + i * 44;
    cairo_save(cr);
    cairo_translate(cr, x + 17, 247);
    cairo_rotate(cr, (i % 2 ? 1 : -1) * 0.06);
    pathRoundedRect(cr, -17, -17, 34, 34, 5);
    fillOutlined(cr, pal::kWhite, 0.5);
    cardLetters.fill = rainbow(i);
    const char letter[2] = {kCards[i], 0};
    drawWord(cr, letter, -letterAdvance(kCards[i], cardLetters) / 2 + 2, -9, cardLetters);
    cairo_restore(cr);
  }
  // The pin board.
  pathRoundedRect(cr, 330, 80, 130, 130, 8);
  fillOutlined(cr, {0.86, 0.66, 0.45}, 0.8);
  pathRoundedRect(cr, 346, 150, 40, 46, 3);
  fillOutlined(cr, pal::kSun.lighter(0.5), 0.4);
  // The bookcase.
  pathRoundedRect(cr, 330, 240, 140, 230, 8);
  fillOutlinedV(cr, pal::kWood.lighter(0.1), pal::kWood.darker(0.05), 0.8);
  for (double y : {250.0, 360.0}) {
    pathRoundedRect(cr, 342, y, 116, 90, 4);
    setColor(cr, pal::kWood.darker(0.25));
    cairo_fill(cr);
  }
  shelf(cr, 336, 464, 340, pal::kWood);
  shelf(cr, 336, 464, 450, pal::kWood);
  floorBoards(cr, 470, pal::kWood.lighter(0.25));
  // The desk.
  pathRoundedRect(cr, 36, 530, 270, 26, 8);
  fillOutlinedV(cr, pal::kWood.lighter(0.15), pal::kWood, 0.8);
  cabinet(cr, 46, 556, 90, 170, pal::kWood.darker(0.05));
  pathRoundedRect(cr, 270, 556, 20, 170, 6);
  fillOutlined(cr, pal::kWood.darker(0.1), 0.7);
  return std::move(c.surface);
}

// The fruit market: two stalls with striped awnings, crates on two levels, baskets in front.
Surface market() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(2020);
  gradientRect(cr, 0, 0, kW, 300, {0.62, 0.84, 0.98}, {0.90, 0.96, 1.0});
  sun(cr, 240, 60, 30);
  cloud(cr, 90, 50, 110, 42);
  cloud(cr, 400, 70, 90, 38);
  // The square behind the stalls: a row of little houses.
  for (int i = 0; i < 5; ++i) {
    const double x = -20 + i * 104, h = 170 + (i % 3) * 30;
    pathRoundedRect(cr, x, 330 - h, 100, h + 40, 6);
    fillOutlinedV(cr, rainbow(i + 3).lighter(0.55), rainbow(i + 3).lighter(0.4), 0.6);
    for (int w = 0; w < 2; ++w) {
      pathRoundedRect(cr, x + 18 + w * 40, 350 - h, 24, 30, 4);
      fillOutlined(cr, pal::kSkyLight, 0.4);
    }
  }
  gradientRect(cr, 0, 300, kW, 260, {1.0, 0.92, 0.80}, {0.98, 0.86, 0.72});
  for (const auto& s : {std::pair{10.0, 235.0}, {245.0, 470.0}}) {
    // A rail under the awning for the bunches that hang.
    pathRoundedRect(cr, s.first + 10, 196, s.second - s.first - 20, 8, 4);
    fillOutlined(cr, pal::kGrey, 0.4);
    for (double x : {s.first + 6, s.second - 18}) {
      pathRoundedRect(cr, x, 150, 12, 410, 4);
      fillOutlined(cr, pal::kWood.darker(0.1), 0.6);
    }
    awning(cr, s.first - 6, s.second + 6, 120, 46, s.first < 100 ? pal::kRed : pal::kGrass,
           pal::kWhite);
    for (double y : {370.0, 510.0}) {
      pathRoundedRect(cr, s.first + 4, y, s.second - s.first - 8, 50, 6);
      fillOutlinedV(cr, pal::kWood.lighter(0.1), pal::kWood.darker(0.08), 0.8);
      cairo_new_path(cr);
      cairo_move_to(cr, s.first + 10, y + 25);
      cairo_line_to(cr, s.second - 10, y + 25);
      strokeDevice(cr, pal::kBrown.lighter(0.2), 3);
      // Little chalk price tags on the crates.
      for (double tx : {s.first + 40, s.second - 70}) {
        pathRoundedRect(cr, tx, y + 12, 30, 24, 4);
        fillOutlined(cr, {0.25, 0.40, 0.35}, 0.4);
        pathHeart(cr, tx + 15, y + 24, 12);
        setColor(cr, pal::kWhite, 0.9);
        cairo_fill(cr);
      }
    }
  }
  gradientRect(cr, 0, 560, kW, 160, {0.88, 0.84, 0.80}, {0.80, 0.76, 0.72});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 560);
  cairo_line_to(cr, kW, 560);
  strokeInk(cr, 0.6);
  dots(cr, d, 0, 570, kW, 150, 36, 3, {0.70, 0.66, 0.62}, 0.6);
  // An empty basket waiting by the stall.
  pathEllipse(cr, 55, 640, 44, 30);
  fillOutlinedV(cr, pal::kWood, pal::kBrown.lighter(0.2), 0.7);
  cairo_new_path(cr);
  cairo_arc(cr, 55, 630, 30, 3.14159, 2 * 3.14159);
  strokeDevice(cr, pal::kBrown, 5);
  return std::move(c.surface);
}

}  // namespace assetgen::difs
