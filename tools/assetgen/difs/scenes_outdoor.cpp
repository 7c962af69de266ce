// The open-air pictures: garden, beach, farm, park, forest, snowy hill, pond and savanna.
// Each keeps clear, calm ground where its objects stand, and a sky where the flying ones go.
#include <cmath>

#include "difs/scenery.hpp"
#include "difs/scenes.hpp"

namespace assetgen::difs {

using namespace art;

namespace {

constexpr double kW = kPictureW, kH = kPictureH;

Canvas canvas() {
  return Canvas(kPictureW, kPictureH);
}

void daySky(cairo_t* cr, double bottom) {
  gradientRect(cr, 0, 0, kW, bottom, {0.55, 0.80, 0.98}, {0.86, 0.95, 1.0});
}

}  // namespace

// A garden behind the house: an apple tree on the right, a picket fence, flower beds.
Surface garden() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(101);
  daySky(cr, 440);
  sun(cr, 75, 85, 40);
  cloud(cr, 290, 58, 130, 56);
  cloud(cr, 110, 235, 110, 46);
  hill(cr, 390, 14, 90, 0.5, {0.70, 0.90, 0.55});
  fence(cr, 8, 472, 410, 500, pal::kWhite);
  hill(cr, 480, 7, 70, 1.4, pal::kGrass);
  tree(cr, 388, 585, 285, 200, 170, pal::kGrassDark);
  path(cr, 230, 490, 56, 200, 170, {0.93, 0.83, 0.66});
  // Flower beds along the fence.
  for (double x : {70.0, 300.0}) {
    pathEllipse(cr, x, 528, 62, 18);
    fillOutlined(cr, pal::kBrown.lighter(0.25), 0.6);
  }
  meadowSpecks(cr, d, 20, 510, 440, 200, 60);
  grassTufts(cr, d, 10, 500, 460, 215, 45, pal::kGrassDark);
  return std::move(c.surface);
}

// A sunny beach: sky, a calm sea with waves, sand with an umbrella, a towel and a castle.
Surface beach() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(202);
  daySky(cr, 260);
  sun(cr, 380, 110, 38);
  cloud(cr, 110, 80, 120, 50);
  cloud(cr, 250, 170, 100, 40);
  water(cr, 250, 460, {0.35, 0.75, 0.92}, {0.50, 0.86, 0.92}, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 250);
  cairo_line_to(cr, kW, 250);
  strokeDevice(cr, pal::kBlue.darker(0.1), 3);
  hill(cr, 450, 9, 60, 0.3, {1.0, 0.90, 0.66});
  waveLine(cr, 0, kW, 444, 6, 60, pal::kWhite, 6);
  dots(cr, d, 0, 470, kW, 250, 30, 1.6, {0.85, 0.70, 0.45}, 0.6);
  // The umbrella, the towel and the sandcastle.
  cairo_new_path(cr);
  cairo_move_to(cr, 405, 470);
  cairo_line_to(cr, 395, 600);
  strokeDevice(cr, pal::kInk, 7);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 405, 470);
    cairo_arc(cr, 405, 470, 82, 3.14159 + i * 3.14159 / 6, 3.14159 + (i + 1) * 3.14159 / 6);
    cairo_close_path(cr);
    fillOutlined(cr, i % 2 ? pal::kWhite : pal::kCrosa, 0.6);
  }
  cairo_save(cr);
  cairo_translate(cr, 250, 640);
  cairo_rotate(cr, -0.12);
  pathRoundedRect(cr, -85, -38, 170, 76, 10);
  fillOutlined(cr, pal::kSun, 0.7);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, -85 + 30 + i * 45, -38, 18, 76);
  }
  setColor(cr, pal::kOrange, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  // A sandcastle: two towers with flags either side of the keep, a door and a bucket mark.
  const Rgb sandCastle{0.96, 0.82, 0.55};
  for (double x : {128.0, 212.0}) {
    pathRoundedRect(cr, x - 18, 528, 36, 70, 4);
    fillOutlinedV(cr, sandCastle.lighter(0.1), sandCastle.darker(0.05), 0.6);
    for (int k = 0; k < 3; ++k) {
      pathRoundedRect(cr, x - 18 + k * 13, 518, 10, 14, 2);
      fillOutlined(cr, sandCastle, 0.4);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, 518);
    cairo_line_to(cr, x, 492);
    strokeDevice(cr, pal::kInk, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 492);
    cairo_line_to(cr, x + 16, 498);
    cairo_line_to(cr, x, 504);
    cairo_close_path(cr);
    fillOutlined(cr, x < 170 ? pal::kRed : pal::kBlue, 0.4);
  }
  pathRoundedRect(cr, 142, 552, 56, 46, 4);
  fillOutlinedV(cr, sandCastle.lighter(0.05), sandCastle.darker(0.05), 0.6);
  for (int k = 0; k < 4; ++k) {
    pathRoundedRect(cr, 142 + k * 15, 544, 10, 12, 2);
    fillOutlined(cr, sandCastle, 0.4);
  }
  pathRoundedRect(cr, 160, 574, 20, 24, 10);
  fillOutlined(cr, sandCastle.darker(0.25), 0.5);
  pathEllipse(cr, 170, 600, 70, 8);
  setColor(cr, sandCastle.darker(0.15), 0.6);
  cairo_fill(cr);
  return std::move(c.surface);
}

// A farm: a red barn on the left, a fence on the right, a wide meadow in front.
Surface farm() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(404);
  daySky(cr, 300);
  sun(cr, 70, 75, 36);
  cloud(cr, 270, 70, 130, 52);
  cloud(cr, 400, 175, 90, 40);
  hill(cr, 255, 20, 80, 2.0, {0.70, 0.88, 0.55});
  // The barn.
  pathRoundedRect(cr, 22, 262, 176, 140, 6);
  fillOutlinedV(cr, pal::kRed.lighter(0.05), pal::kRed.darker(0.1), 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 270);
  cairo_line_to(cr, 55, 205);
  cairo_line_to(cr, 165, 205);
  cairo_line_to(cr, 210, 270);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kBrown.lighter(0.1), pal::kBrown.darker(0.1), 0.9);
  pathRoundedRect(cr, 78, 318, 64, 84, 4);
  fillOutlined(cr, pal::kWhite, 0.7);
  cairo_new_path(cr);
  cairo_move_to(cr, 84, 324);
  cairo_line_to(cr, 136, 396);
  cairo_move_to(cr, 136, 324);
  cairo_line_to(cr, 84, 396);
  strokeDevice(cr, pal::kRed.darker(0.1), 6);
  pathRoundedRect(cr, 94, 226, 32, 28, 4);
  fillOutlined(cr, pal::kSun.lighter(0.4), 0.6);
  fence(cr, 215, 478, 330, 392, pal::kWood.lighter(0.2));
  hill(cr, 385, 8, 70, 0.9, pal::kGrass);
  // A few hay bales and a dirt track.
  for (double x : {245.0, 290.0}) {
    pathRoundedRect(cr, x - 22, 392, 44, 30, 8);
    fillOutlined(cr, pal::kSun.darker(0.05), 0.6);
  }
  path(cr, 110, 400, 64, 60, 120, {0.86, 0.72, 0.52});
  meadowSpecks(cr, d, 150, 430, 320, 280, 40);
  grassTufts(cr, d, 10, 420, 460, 300, 55, pal::kGrassDark);
  return std::move(c.surface);
}

// A park: two leafy trees, a slide, a little pond and the lawn with a path.
Surface park() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(606);
  daySky(cr, 340);
  sun(cr, 240, 70, 34);
  cloud(cr, 90, 60, 110, 46);
  cloud(cr, 380, 120, 110, 46);
  hill(cr, 300, 16, 100, 1.1, {0.68, 0.88, 0.52});
  tree(cr, 70, 380, 250, 150, 120, pal::kGrassDark);
  tree(cr, 420, 380, 240, 150, 130, pal::kGrass.darker(0.08));
  hill(cr, 360, 6, 80, 0.2, pal::kGrass);
  // The slide.
  cairo_new_path(cr);
  cairo_move_to(cr, 190, 440);
  cairo_line_to(cr, 190, 330);
  cairo_move_to(cr, 230, 440);
  cairo_line_to(cr, 230, 330);
  strokeDevice(cr, pal::kInk, 6);
  for (double y = 350; y < 440; y += 22) {
    cairo_move_to(cr, 190, y);
    cairo_line_to(cr, 230, y);
  }
  strokeDevice(cr, pal::kInk, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 226, 330);
  cairo_curve_to(cr, 270, 360, 290, 430, 330, 440);
  cairo_line_to(cr, 330, 454);
  cairo_curve_to(cr, 280, 444, 262, 374, 224, 346);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kOrange, 0.7);
  pathRoundedRect(cr, 182, 320, 56, 14, 5);
  fillOutlined(cr, pal::kBlue, 0.6);
  meadowSpecks(cr, d, 10, 380, 460, 330, 45);
  grassTufts(cr, d, 10, 380, 460, 330, 50, pal::kGrassDark);
  // The pond.
  pathEllipse(cr, 355, 560, 100, 40);
  fillOutlinedV(cr, {0.55, 0.85, 0.95}, {0.40, 0.72, 0.90}, 0.8);
  waveLine(cr, 300, 340, 556, 3, 20, pal::kWhite, 3);
  waveLine(cr, 360, 410, 570, 3, 20, pal::kWhite, 3);
  path(cr, 160, 460, 50, 150, 150, {0.93, 0.85, 0.70});
  return std::move(c.surface);
}

// A friendly forest: big trees left and right, pines behind, bushes and a clearing.
Surface forest() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(808);
  gradientRect(cr, 0, 0, kW, 420, {0.72, 0.90, 0.96}, {0.88, 0.97, 0.92});
  cloud(cr, 240, 70, 120, 48);
  for (int i = 0; i < 6; ++i) pine(cr, 40 + i * 82, 390, 190 + (i % 2) * 30, {0.36, 0.66, 0.45});
  hill(cr, 370, 12, 80, 0.4, {0.55, 0.80, 0.45});
  tree(cr, 60, 470, 200, 190, 170, {0.30, 0.62, 0.32});
  tree(cr, 420, 470, 190, 190, 170, {0.36, 0.68, 0.36});
  for (double x : {150.0, 330.0}) bush(cr, x, 420, 110, pal::kGrassDark);
  hill(cr, 440, 8, 60, 2.3, {0.52, 0.78, 0.36});
  path(cr, 240, 440, 60, 260, 190, {0.86, 0.74, 0.56});
  // A fallen log by the path.
  pathRoundedRect(cr, 300, 650, 130, 34, 16);
  fillOutlinedV(cr, pal::kBrown.lighter(0.15), pal::kBrown, 0.7);
  pathEllipse(cr, 300, 667, 14, 17);
  fillOutlined(cr, pal::kWood, 0.6);
  meadowSpecks(cr, d, 10, 470, 460, 240, 30);
  grassTufts(cr, d, 10, 460, 460, 255, 55, {0.30, 0.58, 0.28});
  return std::move(c.surface);
}

// A snowy hill on a bright winter day: snowy pines, a little cabin, snow falling.
Surface snowyHill() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(909);
  gradientRect(cr, 0, 0, kW, 400, {0.62, 0.80, 0.98}, {0.88, 0.94, 1.0});
  sun(cr, 80, 80, 32, false);
  cloud(cr, 300, 90, 140, 54);
  hill(cr, 270, 30, 110, 3.0, {0.86, 0.92, 1.0});
  for (int i = 0; i < 4; ++i) pine(cr, 40 + i * 48, 300, 110, {0.30, 0.60, 0.50}, true);
  // The cabin.
  pathRoundedRect(cr, 330, 230, 110, 80, 5);
  fillOutlinedV(cr, pal::kWood, pal::kBrown, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 318, 236);
  cairo_line_to(cr, 385, 185);
  cairo_line_to(cr, 452, 236);
  cairo_close_path(cr);
  fillOutlined(cr, pal::kWhite, 0.8);
  window(cr, 350, 250, 34, 34, pal::kWhite, pal::kSun.lighter(0.3), pal::kOrange.lighter(0.3));
  pathRoundedRect(cr, 400, 262, 26, 48, 8);
  fillOutlined(cr, pal::kRed, 0.6);
  hill(cr, 330, 24, 130, 0.8, pal::kWhite);
  // Blue shadows on the snow and the sledge track.
  cairo_new_path(cr);
  cairo_move_to(cr, 120, 360);
  cairo_curve_to(cr, 260, 420, 120, 560, 330, 720);
  strokeDevice(cr, {0.78, 0.86, 0.98}, 14);
  for (double x : {400.0, 80.0}) {
    pathEllipse(cr, x, 520 + (x < 200 ? 80 : 0), 60, 14);
    setColor(cr, {0.82, 0.89, 1.0});
    cairo_fill(cr);
  }
  pine(cr, 440, 470, 120, {0.30, 0.60, 0.50}, true);
  twinkles(cr, d, 0, 0, kW, kH, 110, pal::kWhite, 0.9);
  return std::move(c.surface);
}

// A pond in a meadow: trees behind, reeds, lily pads, a grassy bank in front.
Surface pond() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1616);
  daySky(cr, 300);
  sun(cr, 400, 95, 34);
  cloud(cr, 150, 70, 140, 52);
  hill(cr, 250, 16, 90, 2.5, {0.70, 0.88, 0.55});
  tree(cr, 80, 330, 220, 150, 110, pal::kGrassDark);
  tree(cr, 300, 300, 215, 110, 80, pal::kGrass.darker(0.05));
  hill(cr, 300, 6, 80, 1.0, pal::kGrass);
  pathEllipse(cr, 240, 465, 225, 125);
  fillOutlinedV(cr, {0.55, 0.85, 0.96}, {0.36, 0.68, 0.90}, 0.9);
  for (int i = 0; i < 5; ++i) {
    const double y = 385 + i * 34, x = 90 + (i % 2) * 150;
    waveLine(cr, x, x + 60, y, 3, 20, pal::kWhite, 3);
    waveLine(cr, x + 170, x + 220, y + 14, 3, 20, pal::kWhite, 3);
  }
  // Lily pads (plain, so the flowers on the water are the objects).
  for (const auto& p : {std::pair{110.0, 500.0}, {380.0, 420.0}, {290.0, 566.0}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, p.first, p.second);
    cairo_arc(cr, p.first, p.second, 26, 0.3, 6.0);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kGrass, 0.6);
  }
  reeds(cr, 14, 420, 90, 4);
  reeds(cr, 430, 470, 80, 3);
  hill(cr, 600, 10, 70, 0.6, pal::kGrass);
  meadowSpecks(cr, d, 10, 615, 460, 100, 24);
  grassTufts(cr, d, 10, 615, 460, 100, 30, pal::kGrassDark);
  return std::move(c.surface);
}

// The savanna: a warm sky, an acacia tree, a waterhole and tall golden grass.
Surface savanna() {
  Canvas c = canvas();
  cairo_t* cr = c.cr();
  Dice d(1919);
  gradientRect(cr, 0, 0, kW, 330, {0.98, 0.84, 0.55}, {1.0, 0.95, 0.78});
  sun(cr, 130, 120, 46);
  cloud(cr, 350, 80, 120, 44, 0.9);
  hill(cr, 290, 18, 100, 1.2, {0.90, 0.78, 0.45});
  // The acacia: a thin trunk and a flat crown.
  cairo_new_path(cr);
  cairo_move_to(cr, 362, 360);
  cairo_curve_to(cr, 366, 300, 350, 250, 330, 215);
  cairo_move_to(cr, 364, 300);
  cairo_curve_to(cr, 380, 260, 410, 235, 420, 215);
  strokeDevice(cr, pal::kBrown, 12);
  pathEllipse(cr, 370, 200, 110, 30);
  fillOutlinedV(cr, {0.55, 0.72, 0.30}, {0.42, 0.60, 0.25}, 0.8);
  hill(cr, 340, 8, 70, 0.4, {0.94, 0.84, 0.50});
  pathEllipse(cr, 150, 470, 120, 34);
  fillOutlinedV(cr, {0.55, 0.82, 0.92}, {0.42, 0.70, 0.88}, 0.7);
  waveLine(cr, 90, 140, 466, 3, 20, pal::kWhite, 3);
  for (double x : {40.0, 270.0, 430.0})
    rock(cr, x, 380 + (x > 300 ? 30 : 0), 54, 34, {0.80, 0.66, 0.50});
  grassTufts(cr, d, 10, 350, 460, 370, 80, {0.80, 0.62, 0.28});
  return std::move(c.surface);
}

}  // namespace assetgen::difs
