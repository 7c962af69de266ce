// The "menus/" group: menu backgrounds and frames, the options panel and its large buttons
// and switches, the game tile and its thirteen icons, the hidden-object side bar and Pimka's
// six animation sheets (frames 500 high, the widths and counts the menu plays).
#include "art/backdrops.hpp"
#include "art/kit.hpp"
#include "art/menu_icons.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/sheet_layout.hpp"
#include "art/ui_parts.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen::art {
namespace {

Surface largeButton(bool pressed) {
  const Rgb face = pressed ? pal::kCrosa.darker(0.2) : pal::kCrosa;
  return drawWithShadow(340, 104, [&](cairo_t* cr) {
    const double y = pressed ? 12 : 8;
    if (!pressed) {
      pathRoundedRect(cr, 8, y + 6, 320, 80, 40);
      fillOutlined(cr, face.darker(0.25));
    }
    pathRoundedRect(cr, 8, y, 320, 80, 40);
    fillOutlinedV(cr, face.lighter(0.25), face);
    pathRoundedRect(cr, 34, y + 9, 268, 18, 9);
    setColor(cr, pal::kWhite, pressed ? 0.2 : 0.45);
    cairo_fill(cr);
  }, pressed ? Shadow{1, 2, 3, 0.2} : Shadow{3, 5, 5, 0.3});
}

// The options panel (shown at 1.45): a pale body, and a frame of the same size over it.
constexpr int kPanelW = 624, kPanelH = 484;

Surface optionsBody() {
  Canvas c(kPanelW, kPanelH);
  cairo_t* cr = c.cr();
  pathRoundedRect(cr, 10, 10, kPanelW - 20, kPanelH - 20, 56);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kPanelH);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.99);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.88, 0.94);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Dice d(7);
  for (int i = 0; i < 26; ++i) {
    pathHeart(cr, d.uniform(60, kPanelW - 60), d.uniform(60, kPanelH - 60), d.uniform(16, 30));
    setColor(cr, pal::kCrosa, 0.08);
    cairo_fill(cr);
  }
  return std::move(c.surface);
}

Surface optionsFrame() {
  return drawWithShadow(kPanelW, kPanelH, [](cairo_t* cr) {
    pathRoundedRect(cr, 10, 10, kPanelW - 24, kPanelH - 24, 56);
    pathRoundedRect(cr, 30, 30, kPanelW - 64, kPanelH - 64, 38);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa.darker(0.05));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    pathRoundedRect(cr, 20, 20, kPanelW - 44, kPanelH - 44, 47);
    const double dash[] = {0.1, 16};
    cairo_set_dash(cr, dash, 2, 0);
    strokeDevice(cr, pal::kWhite, 6, 0.85);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Hearts on the corners.
    const double cx[] = {34, kPanelW - 48.0, 34, kPanelW - 48.0};
    const double cy[] = {34, 34, kPanelH - 48.0, kPanelH - 48.0};
    for (int i = 0; i < 4; ++i) candyHeart(cr, cx[i], cy[i], 44, pal::kSun, 0.8);
  }, Shadow{4, 6, 8, 0.3});
}

// The side frame of narrow games, centred on the screen edge: only its right half shows
// (the game turns it by 180 degrees on the right edge).
Surface sideFrame() {
  Canvas c(100, kWideH);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 70, 0);
  for (int k = 0; k < 24; ++k) {
    const double y0 = k * 30.0;
    cairo_curve_to(cr, 88, y0 + 4, 88, y0 + 26, 70, y0 + 30);
  }
  cairo_line_to(cr, 0, kWideH);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kCrosa.lighter(0.15), pal::kCrosa.darker(0.05));
  for (int k = 0; k < 24; ++k) pathCircle(cr, 61, k * 30.0 + 15, 4.5);
  setColor(cr, pal::kWhite, 0.85);
  cairo_fill(cr);
  return std::move(c.surface);
}

// The hidden-object side bar: a panel from the screen's left edge with five round slots
// at (-12, k * 112 - 20) from the bar's own position (0, 360), k = 1..5.
Surface sideBar() {
  const int w = 184, h = kWideH;
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    pathRoundedRect(cr, -40, 8, w - 8 + 40, h - 16, 40);
    fillOutlinedV(cr, pal::kSkyLight, pal::kSky);
    for (int k = 1; k <= 5; ++k) {
      const double x = w / 2.0 - 12, y = h / 2.0 + (k * 112 - 20 - 360);
      pathCircle(cr, x, y, 52);
      fillOutlined(cr, pal::kBlue.darker(0.1), 0.8);
      pathCircle(cr, x, y + 3, 46);
      setColor(cr, pal::kWhite, 0.9);
      cairo_fill(cr);
    }
  }, Shadow{5, 0, 8, 0.3});
}

// The game tile. Level tiles are turned by multiples of 90 degrees, so everything on it is
// the same on all four sides: square, a centred shadow, a light that falls from the middle
// and a shine all round the inner edge (a shine along one side would turn with the tile).
Surface tile() {
  return drawWithShadow(216, 216, [](cairo_t* cr) {
    pathRoundedRect(cr, 12, 12, 192, 192, 42);
    fillOutlined(cr, pal::kWhite);
    pathRoundedRect(cr, 22, 22, 172, 172, 34);
    cairo_path_t* inner = cairo_copy_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(108, 108, 20, 108, 108, 120);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::kPinkPale.r, pal::kPinkPale.g, pal::kPinkPale.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::kPinkLight.r, pal::kPinkLight.g, pal::kPinkLight.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    pathRoundedRect(cr, 30, 30, 156, 156, 27);
    strokeDevice(cr, pal::kWhite, 5, 0.6);
    cairo_append_path(cr, inner);
    strokeInk(cr, 0.5);
    cairo_path_destroy(inner);
  }, Shadow{0, 0, 7, 0.35});
}

// The switch: "won" is on (green, knob right), "woff" covers it exactly when off.
Surface toggle(bool on) {
  return drawWithShadow(150, 80, [&](cairo_t* cr) {
    const Rgb face = on ? pal::kGrass : pal::kGrey;
    pathRoundedRect(cr, 6, 8, 134, 62, 31);
    fillOutlinedV(cr, face.darker(0.12), face.lighter(0.2));
    const double kx = on ? 108 : 38;
    pathCircle(cr, kx, 39, 25);
    fillOutlinedV(cr, pal::kWhite, pal::kCream);
    gloss(cr, kx, 39, 25, 25, 0.6);
    cairo_new_path(cr);
    if (on) {
      cairo_move_to(cr, 30, 40);
      cairo_line_to(cr, 40, 50);
      cairo_line_to(cr, 58, 28);
    } else {
      cairo_move_to(cr, 92, 30);
      cairo_line_to(cr, 112, 50);
      cairo_move_to(cr, 112, 30);
      cairo_line_to(cr, 92, 50);
    }
    strokeDevice(cr, pal::kWhite, 8);
  }, Shadow{2, 3, 3, 0.25});
}

void makeMenus(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"menus/marco.png", [] { return menuFrame(); }},
      {"menus/marcol.png", [] { return menuFrameSide(true); }},
      {"menus/marcor.png", [] { return menuFrameSide(false); }},
      {"menus/marcov.png", [] { return sideFrame(); }},
      {"menus/barrav.png", [] { return sideBar(); }},
      {"menus/botonl.png", [] { return largeButton(false); }},
      {"menus/botonlp.png", [] { return largeButton(true); }},
      {"menus/fondomg.png", [] { return optionsBody(); }},
      {"menus/marcog.png", [] { return optionsFrame(); }},
      {"menus/window0.png", [] { return tile(); }},
      {"menus/won.png", [] { return toggle(true); }},
      {"menus/woff.png", [] { return toggle(false); }},
  };
  for (int i = 1; i <= 4; ++i)
    list.push_back({"menus/fondo" + std::to_string(i) + ".png", [i] { return menuBackdrop(i); }});
  for (int i = 1; i <= 13; ++i)
    list.push_back({"menus/ico" + std::to_string(i) + ".png", [i] { return gameIcon(i); }});
  for (int v = 1; v <= kSheetCount; ++v)
    list.push_back({"menus/zp" + std::to_string(v) + ".png", [v] { return menuSheet(v); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("menus", makeMenus, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::art
