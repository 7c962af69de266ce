// The dot-to-dot pictures "drawline/": the backdrop that carries the touches (1280 x 720, a
// calm garden sky), two flower pots, Pimka pointing at the board, the board's frame (a lilac
// card: the game scales it by 1.2 round dots that lie within x 230..730, y 110..610), the
// additive glow that marks the current dot, the arrow that follows the finger (pointing to +x)
// and seven star colours for the dots, shown from 0.52 to 1.08 of their size.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/ui_parts.hpp"
#include "core/group.hpp"
#include "core/svg_image.hpp"
#include "games/dot_to_dot/dot_to_dot_layout.hpp"

namespace assetgen::drawline {
namespace {

using namespace art;
constexpr double kPi = 3.14159265358979323846;

// --- the backdrop: sky to meadow, soft clouds, a few flowers along the bottom ---
Surface backdrop() {
  Canvas c(1280, 720);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 720);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.91, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.62, 0.93, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.63, 0.80, 0.93, 0.66);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.68, 0.87, 0.52);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Dice d(611);
  for (int i = 0; i < 9; ++i) {
    pathCloud(cr, d.uniform(0, 1280), d.uniform(40, 330), d.uniform(150, 240), d.uniform(60, 95));
    setColor(cr, pal::kWhite, 0.75);
    cairo_fill(cr);
  }
  // A gentle hill line where the sky meets the meadow.
  cairo_move_to(cr, 0, 460);
  for (int x = 0; x <= 1280; x += 20)
    cairo_line_to(cr, x, 452 + 14 * std::sin(x / 130.0) + 8 * std::sin(x / 47.0));
  cairo_line_to(cr, 1280, 720);
  cairo_line_to(cr, 0, 720);
  cairo_close_path(cr);
  setColor(cr, {0.74, 0.90, 0.60});
  cairo_fill(cr);
  for (int i = 0; i < 60; ++i) {
    const double x = d.uniform(0, 1280), y = d.uniform(500, 715);
    pathStar(cr, x, y, 7, 3.5, 5, d.uniform(0, 72), 0.6);
    setColor(cr, rainbow(d.range(0, 7)).lighter(0.35), 0.8);
    cairo_fill(cr);
    pathCircle(cr, x, y, 2.2);
    setColor(cr, pal::kYellow);
    cairo_fill(cr);
  }
  return std::move(c.surface);
}

// --- a terracotta pot with three flowers (Twemoji) growing from it ---
Surface flowerPot(const std::filesystem::path& tulip, const std::filesystem::path& sunflower,
                  const std::filesystem::path& blossom) {
  return drawWithShadow(150, 230, [&](cairo_t* cr) {
    // stems first, then the flowers, then the pot over the stems' feet
    const double tops[3][2] = {{42, 58}, {80, 40}, {112, 70}};
    for (const auto& t : tops) {
      cairo_new_path(cr);
      cairo_move_to(cr, 76, 170);
      cairo_curve_to(cr, 76, 120, t[0], 110, t[0], t[1] + 20);
      strokeBand(cr, 7, pal::kGrassDark);
    }
    drawSvgInkFitted(cr, tulip, tops[0][0], tops[0][1], 56, 56);
    drawSvgInkFitted(cr, sunflower, tops[1][0], tops[1][1], 66, 66);
    drawSvgInkFitted(cr, blossom, tops[2][0], tops[2][1], 52, 52);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 160);
    cairo_line_to(cr, 118, 160);
    cairo_line_to(cr, 106, 222);
    cairo_line_to(cr, 46, 222);
    cairo_close_path(cr);
    fillOutlinedV(cr, {0.93, 0.55, 0.36}, {0.80, 0.42, 0.28});
    pathRoundedRect(cr, 26, 146, 100, 24, 9);
    fillOutlined(cr, {0.96, 0.62, 0.42});
    candyHeart(cr, 76, 194, 26, pal::kCrosa, 0.7);
  }, Shadow{3, 5, 5, 0.22});
}

// --- Pimka, pointing at the board on her right ---
Surface pimkaPointing() {
  // 24 units of room below her feet for the soft shadow; the canvas grows by twice what she
  // moves down, so on screen (centred at the same point) she stands where she always stood.
  return drawWithShadow(280, 364, [](cairo_t* cr) {
    pimka::Pose p;
    p.scale = 0.6;
    p.x = 132;
    p.y = 344;
    p.arm[pimka::Right] = pimka::armTo(pimka::Right, 150, -120);
    p.hand[pimka::Right] = pimka::Hand::Open;
    p.arm[pimka::Left] = {24, 40};
    p.mouth = pimka::Mouth::Grin;
    p.lookX = 0.35;
    p.headTilt = 4;
    pimka::draw(cr, p);
  }, Shadow{3, 5, 5, 0.22});
}

// --- the board's frame: a lilac card with a pink rim and a dotted inner line ---
namespace layout = ::pimka::dot_to_dot_layout;
constexpr int kFrame = layout::kFrameSize;
Surface boardFrame() {
  return drawWithShadow(
      kFrame, kFrame,
      [](cairo_t* cr) {
        const double m = layout::kFrameMargin, s = layout::kRimSide;
        pathRoundedRect(cr, m, m, s, s, 44);
        fillOutlined(cr, pal::kCrosa.lighter(0.35));
        // The card is a soft lilac, darker than the cream guide lines so they read on it.
        pathRoundedRect(cr, layout::kCardAt, layout::kCardAt, layout::kCardSide, layout::kCardSide,
                        32);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, m, 0, m + s);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.80, 0.74, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.64, 0.90);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        pathRoundedRect(cr, m + 28, m + 28, s - 56, s - 56, 24);
        const double dash[] = {2, 14};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 6);
        setColor(cr, pal::kWhite, 0.5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // little hearts in the corners of the rim
        for (double cx : {m + 8.0, m + s - 8.0})
          for (double cy : {m + 8.0, m + s - 8.0}) candyHeart(cr, cx, cy, 34, pal::kCrosa, 0.7);
      },
      Shadow{4, 6, 8, 0.2});
}

// --- the flare: a warm glow with soft rays (it turns, so the rays show the motion) ---
Surface flare() {
  constexpr int n = 200;
  Canvas c(n, n);
  cairo_t* cr = c.cr();
  const double m = n / 2.0;
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, m, m);
    cairo_rotate(cr, i * kPi / 4);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -9, -m * 0.9);
    cairo_line_to(cr, 9, -m * 0.9);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* ray = cairo_pattern_create_radial(m, m, 0, m, m, m * 0.9);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 0.85, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 0.6, 0.8, 0);
    cairo_set_source(cr, ray);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m * 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.75, 0.9, 0.65);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.4, 0.64, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  return std::move(c.surface);
}

// --- the arrow: a plump pink arrow pointing to +x, centred on its middle ---
Surface arrow() {
  return drawWithShadow(96, 64, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 22);
    cairo_line_to(cr, 48, 22);
    cairo_line_to(cr, 48, 8);
    cairo_line_to(cr, 86, 30);
    cairo_line_to(cr, 48, 52);
    cairo_line_to(cr, 48, 38);
    cairo_line_to(cr, 8, 38);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::kCrosa);
    cairo_move_to(cr, 14, 27);
    cairo_line_to(cr, 46, 27);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    setColor(cr, pal::kWhite, 0.6);
    cairo_stroke(cr);
  }, Shadow{2, 3, 3, 0.2});
}

// --- the stars: bright, soft, with a face-like shine, readable down to half size ---
constexpr Rgb kStarColours[7] = {
    {1.0, 0.80, 0.15}, {0.95, 0.40, 0.62}, {0.35, 0.62, 0.98}, {0.45, 0.80, 0.32},
    {1.0, 0.55, 0.20}, {0.66, 0.48, 0.95}, {0.20, 0.78, 0.78}};

Surface star(int s) {
  const Rgb col = kStarColours[s - 1];
  return drawWithShadow(104, 104, [col](cairo_t* cr) {
    pathStar(cr, 50, 52, 46, 23, 5, 0, 0.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlinedV(cr, col.lighter(0.25), col.darker(0.08), 1.2);
    pathStar(cr, 50, 53, 24, 12, 5, 0, 0.45);
    setColor(cr, col.lighter(0.45));
    cairo_fill(cr);
    gloss(cr, 42, 42, 16, 12, 0.55);
    pathCircle(cr, 50, 54, 6);
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  }, Shadow{2, 3, 3, 0.25});
}

void makeDotToDot(GroupContext& ctx) {
  const auto tulip = ctx.twemojiSvgPath("1f337");
  const auto sunflower = ctx.twemojiSvgPath("1f33b");
  const auto blossom = ctx.twemojiSvgPath("1f33c");
  std::vector<Picture> list = {
      {"drawline/fondo.png", [] { return backdrop(); }},
      {"drawline/maceta.png", [=] { return flowerPot(tulip, sunflower, blossom); }},
      {"drawline/zp.png", [] { return pimkaPointing(); }},
      {"drawline/marco.png", [] { return boardFrame(); }},
      {"drawline/flare.png", [] { return flare(); }},
      {"drawline/flecha.png", [] { return arrow(); }},
  };
  for (int s = 1; s <= 7; ++s)
    list.push_back({"drawline/starg" + std::to_string(s) + ".png", [s] { return star(s); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("drawline", makeDotToDot, "tools/assetgen/art/", "npm:@twemoji/svg");

}  // namespace
}  // namespace assetgen::drawline
