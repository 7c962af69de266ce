// The pictures of further places: under the sea, the space sky, the town street, the jungle,
// a camp under the evening stars and a fairy-tale castle.
#include <cmath>

#include "difs/scenery.hpp"
#include "difs/scenes.hpp"

namespace assetgen::difs {

using namespace art;

namespace {

constexpr double kW = kPictureW, kH = kPictureH;
constexpr double kPi = 3.14159265358979323846;

Canvas canvas() {
  return Canvas(kPictureW, kPictureH);
}

}  // namespace

// Under the sea: light falling through blue water, seaweed and rocks on a sandy floor.
Surface underSea() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(505);
  gradientRect(cr, 0, 0, kW, kH, {0.45, 0.85, 0.95}, {0.18, 0.50, 0.80});
  for (int i = 0; i < 5; ++i) {
    const double x = 40 + i * 110;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 50, 0);
    cairo_line_to(cr, x - 40, 560);
    cairo_line_to(cr, x - 110, 560);
    cairo_close_path(cr);
  }
  setColor(cr, pal::kWhite, 0.08);
  cairo_fill(cr);
  waveLine(cr, 0, kW, 14, 6, 60, pal::kWhite, 5);
  hill(cr, 600, 18, 90, 0.7, {0.98, 0.88, 0.62});
  dots(cr, d, 0, 620, kW, 100, 28, 1.8, {0.85, 0.70, 0.45}, 0.5);
  seaweed(cr, 30, 650, 170, pal::kGrassDark, 14);
  seaweed(cr, 58, 640, 120, pal::kGrass, -10);
  seaweed(cr, 440, 640, 190, pal::kGrassDark, -16);
  seaweed(cr, 410, 650, 110, pal::kMint.darker(0.2), 10);
  seaweed(cr, 250, 620, 90, pal::kGrass, 8);
  rock(cr, 150, 620, 90, 50, {0.55, 0.60, 0.72});
  rock(cr, 350, 630, 70, 40, {0.62, 0.58, 0.72});
  bubbles(cr, d, 20, 40, 440, 560, 40);
  return std::move(c.surface);
}

// The space sky: a soft purple night full of twinkles, a pink planet and a moon ground.
Surface spaceSky() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1010);
  gradientRect(cr, 0, 0, kW, kH, {0.20, 0.16, 0.45}, {0.40, 0.30, 0.65});
  // Soft nebula clouds.
  for (const auto& p : {std::pair{120.0, 200.0}, {360.0, 420.0}, {160.0, 520.0}}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(p.first, p.second, 10, p.first, p.second, 160);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.5, 0.8, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.5, 0.8, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  twinkles(cr, d, 0, 0, kW, 600, 140, pal::kWhite, 0.85);
  twinkles(cr, d, 0, 0, kW, 600, 40, pal::kYellow, 0.8);
  // A big friendly planet low on the left.
  pathCircle(cr, 40, 420, 70);
  fillOutlinedV(cr, pal::kCrosa.lighter(0.3), pal::kCrosa, 0.8);
  pathEllipse(cr, 28, 400, 30, 12);
  pathEllipse(cr, 60, 445, 22, 9);
  setColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  // The moon ground with craters.
  hill(cr, 610, 16, 90, 1.3, {0.80, 0.78, 0.90});
  for (const auto& p : {std::pair{90.0, 680.0}, {250.0, 650.0}, {400.0, 690.0}, {330.0, 700.0}}) {
    pathEllipse(cr, p.first, p.second, 28, 9);
    fillOutlined(cr, {0.68, 0.66, 0.80}, 0.5);
  }
  return std::move(c.surface);
}

// A town street: houses and shops, the pavement and a road with a zebra crossing.
Surface town() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  gradientRect(cr, 0, 0, kW, 440, {0.58, 0.82, 0.98}, {0.86, 0.95, 1.0});
  cloud(cr, 110, 70, 120, 46);
  cloud(cr, 330, 130, 110, 44);
  house(cr, 14, 430, 140, 170, {1.0, 0.86, 0.62}, pal::kRed);
  house(cr, 172, 430, 130, 200, {0.80, 0.90, 1.0}, pal::kBlue);
  house(cr, 320, 430, 146, 150, {1.0, 0.80, 0.86}, pal::kPurple);
  awning(cr, 326, 460, 300, 26, pal::kCrosa, pal::kWhite);
  // The pavement, the kerb and the road.
  gradientRect(cr, 0, 430, kW, 110, {0.90, 0.88, 0.86}, {0.84, 0.82, 0.80});
  for (double x = 0; x < kW; x += 60) {
    cairo_move_to(cr, x, 430);
    cairo_line_to(cr, x - 20, 540);
  }
  strokeDevice(cr, {0.72, 0.70, 0.68}, 2);
  pathRoundedRect(cr, -10, 532, kW + 20, 14, 4);
  fillOutlined(cr, {0.76, 0.74, 0.72}, 0.6);
  gradientRect(cr, 0, 546, kW, kH - 546, {0.45, 0.47, 0.55}, {0.38, 0.40, 0.48});
  for (double x = 10; x < kW; x += 90) {
    pathRoundedRect(cr, x, 628, 50, 8, 4);
  }
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    pathRoundedRect(cr, 190, 556 + i * 32, 100, 18, 3);
  }
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
  // A lamp post and a tree in a pot.
  pathRoundedRect(cr, 158, 330, 8, 130, 3);
  fillOutlined(cr, pal::kInk.lighter(0.3), 0.5);
  pathCircle(cr, 162, 326, 12);
  fillOutlined(cr, pal::kSun.lighter(0.4), 0.6);
  return std::move(c.surface);
}

// The jungle: layers of big leaves, hanging vines and a river.
Surface jungle() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1515);
  gradientRect(cr, 0, 0, kW, kH, {0.70, 0.92, 0.80}, {0.52, 0.80, 0.55});
  sun(cr, 240, 60, 30, false);
  for (int i = 0; i < 5; ++i) bush(cr, 20 + i * 110, 240 + (i % 2) * 20, 170, {0.36, 0.66, 0.40});
  // Two tall trunks with vines.
  for (double x : {70.0, 400.0}) {
    pathRoundedRect(cr, x - 20, 120, 40, 480, 16);
    fillOutlinedV(cr, pal::kBrown.lighter(0.2), pal::kBrown, 0.8);
  }
  for (double x : {130.0, 200.0, 300.0, 350.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_curve_to(cr, x + 20, 80, x - 20, 160, x + 6, 230 + (x > 250 ? 40 : 0));
    strokeDevice(cr, pal::kGrassDark.darker(0.1), 5);
  }
  bush(cr, 80, 70, 220, {0.28, 0.58, 0.32});
  bush(cr, 400, 60, 220, {0.30, 0.62, 0.34});
  // The river across the middle.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 450);
  cairo_curve_to(cr, 150, 420, 300, 480, kW, 440);
  cairo_line_to(cr, kW, 540);
  cairo_curve_to(cr, 300, 570, 150, 520, 0, 550);
  cairo_close_path(cr);
  fillOutlinedV(cr, {0.50, 0.80, 0.90}, {0.36, 0.66, 0.84}, 0.8);
  waveLine(cr, 60, 120, 492, 3, 20, pal::kWhite, 3);
  waveLine(cr, 260, 330, 506, 3, 20, pal::kWhite, 3);
  hill(cr, 600, 12, 70, 0.3, {0.42, 0.72, 0.36});
  // Big leaves along the bottom.
  for (int i = 0; i < 6; ++i) {
    const double x = 10 + i * 90, y = 710;
    const double a = -kPi / 2 + (i % 2 ? 0.35 : -0.35);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + kPi / 2);
    pathEllipse(cr, 0, -50, 26, 52);
    cairo_restore(cr);
    fillOutlinedV(cr, pal::kGrass, pal::kGrassDark, 0.6);
  }
  grassTufts(cr, d, 10, 560, 460, 150, 30, pal::kGrassDark);
  return std::move(c.surface);
}

// A camp at dusk: a starry violet sky, pines, a tent and the lake shore.
Surface campNight() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1717);
  gradientRect(cr, 0, 0, kW, 420, {0.26, 0.24, 0.55}, {0.85, 0.55, 0.65});
  twinkles(cr, d, 0, 0, kW, 300, 90, pal::kWhite, 0.85);
  for (int i = 0; i < 7; ++i) pine(cr, 10 + i * 75, 400, 150 + (i % 3) * 30, {0.22, 0.40, 0.42});
  hill(cr, 380, 10, 90, 0.9, {0.30, 0.50, 0.40});
  // The lake on the right and the shore.
  pathEllipse(cr, 420, 460, 140, 40);
  fillOutlinedV(cr, {0.50, 0.55, 0.85}, {0.36, 0.42, 0.75}, 0.7);
  waveLine(cr, 340, 390, 458, 3, 20, pal::kWhite, 2.5);
  hill(cr, 500, 8, 70, 2.0, {0.38, 0.62, 0.42});
  // The tent.
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 560);
  cairo_line_to(cr, 160, 400);
  cairo_line_to(cr, 260, 560);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kOrange.lighter(0.1), pal::kOrange.darker(0.1), 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, 130, 560);
  cairo_line_to(cr, 160, 470);
  cairo_line_to(cr, 190, 560);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kSun.lighter(0.35), 0.6);
  // Stones round the fire place (the fire itself is one of the objects).
  for (int i = 0; i < 6; ++i) {
    const double a = kPi * (0.1 + 0.16 * i);
    rock(cr, 340 + 58 * std::cos(a), 630 + 16 * std::sin(a), 26, 16, {0.65, 0.62, 0.70});
  }
  grassTufts(cr, d, 10, 520, 460, 190, 40, {0.28, 0.50, 0.32});
  return std::move(c.surface);
}

// A fairy-tale castle: pink towers on a green hill, a rainbow, a moat with a bridge.
Surface castle() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1818);
  gradientRect(cr, 0, 0, kW, 420, {0.70, 0.82, 1.0}, {0.95, 0.88, 1.0});
  rainbowArc(cr, 240, 330, 230, 14);
  cloud(cr, 70, 90, 110, 44);
  cloud(cr, 400, 160, 100, 40);
  hill(cr, 360, 14, 100, 0.2, {0.66, 0.88, 0.56});
  // Towers and the keep.
  const Rgb wall{1.0, 0.82, 0.90}, roof = pal::kPurple;
  for (const auto& t : {std::pair{140.0, 210.0}, {340.0, 210.0}}) {
    pathRoundedRect(cr, t.first - 30, t.second, 60, 200, 4);
    fillOutlinedV(cr, wall, wall.darker(0.06), 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, t.first - 40, t.second + 4);
    cairo_line_to(cr, t.first, t.second - 80);
    cairo_line_to(cr, t.first + 40, t.second + 4);
    cairo_close_path(cr);
    fillOutlinedV(cr, roof.lighter(0.15), roof, 0.8);
    pathRoundedRect(cr, t.first - 10, t.second + 40, 20, 34, 10);
    fillOutlined(cr, pal::kSkyLight, 0.5);
  }
  pathRoundedRect(cr, 170, 270, 140, 140, 4);
  fillOutlinedV(cr, wall.lighter(0.2), wall, 0.8);
  for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 172 + i * 38, 256, 22, 16);
  setColor(cr, wall.lighter(0.2));
  cairo_fill(cr);
  pathRoundedRect(cr, 210, 330, 60, 80, 30);
  fillOutlined(cr, pal::kWood.darker(0.15), 0.7);
  // The moat and the bridge.
  hill(cr, 420, 6, 90, 1.5, pal::kGrass);
  pathRoundedRect(cr, -10, 450, kW + 20, 56, 24);
  fillOutlinedV(cr, {0.55, 0.82, 0.96}, {0.42, 0.70, 0.90}, 0.7);
  pathRoundedRect(cr, 205, 436, 70, 84, 6);
  fillOutlinedV(cr, pal::kWood, pal::kBrown.lighter(0.1), 0.7);
  waveLine(cr, 40, 100, 478, 3, 20, pal::kWhite, 3);
  waveLine(cr, 340, 420, 474, 3, 20, pal::kWhite, 3);
  path(cr, 240, 520, 70, 230, 150, {0.93, 0.86, 0.72});
  meadowSpecks(cr, d, 10, 520, 460, 190, 45);
  return std::move(c.surface);
}

}  // namespace assetgen::difs
