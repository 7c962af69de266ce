// The top-level shared pictures: the round buttons (home, back, refresh, settings, close) with
// their pressed faces, the sparkles "brillo1..4", the particles "particle0..8" and the games'
// how-to-play hand "demohand".
#include "art/demo_hand.hpp"
#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/ui_parts.hpp"

#include <string>
#include <vector>

namespace assetgen::art {
namespace {

// A soft four-pointed glint with a warm glow, the sparkle of menus and celebrations.
Surface sparkle(int size, Rgb tint, int points, double spin) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double m = size / 2.0;
  // The glow ends at radius m, the picture's half width, with alpha 0. Cairo pads a gradient with
  // its last stop, so the corners stay clear and painting the whole surface leaves no square edge.
  cairo_pattern_t* glow = cairo_pattern_create_radial(m, m, 0, m, m, m);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, tint.r, tint.g, tint.b, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, tint.r, tint.g, tint.b, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  // The context holds its own reference to its source, so this gives up only ours.
  cairo_pattern_destroy(glow);
  // Three layers, each smaller and painted over the last: a tinted star, a white star with the
  // same points and spin, and a white dot at the centre.
  pathStar(cr, m, m, m * 0.96, m * 0.16, points, spin, 0.5);
  setColor(cr, tint.lighter(0.15));
  cairo_fill(cr);
  pathStar(cr, m, m, m * 0.62, m * 0.10, points, spin, 0.5);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  pathCircle(cr, m, m, m * 0.13);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  // A member of a local is not moved implicitly on return, so without std::move this would ask for
  // a copy.
  return std::move(c.surface);
}

// Particles: a round glow (0) and eight bright shapes (stars, hearts, dots, diamonds).
Surface particle(int k) {
  const int size = 56;
  if (k == 0) {
    Canvas c(size, size);
    // The 28s are half of `size` written out; change them together.
    cairo_pattern_t* g = cairo_pattern_create_radial(28, 28, 0, 28, 28, 28);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.95, 0.75, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    return std::move(c.surface);
  }
  static constexpr Rgb kColors[] = {pal::kCrosa, pal::kSun,   pal::kBlue,  pal::kGrass,
                                    pal::kOrange, pal::kLilac, pal::kRed,  pal::kTeal};
  // k = 0 has already returned, so 1..8 map to entries 0..7.
  const Rgb col = kColors[(k - 1) % 8];
  return drawWithShadow(size, size, [&](cairo_t* cr) {
    const double m = size / 2.0 - 2;
    // Shapes repeat every four while colours run through eight, so 1 and 5 are both five-pointed
    // stars, but kCrosa and kOrange. A k of 9 would repeat picture 1 exactly.
    switch (k % 4) {
      case 1: pathStar(cr, m, m, 22, 10, 5, 0, 0.45); break;
      case 2: pathHeart(cr, m, m + 1, 40); break;
      case 3: pathCircle(cr, m, m, 18); break;
      default: pathStar(cr, m, m, 22, 11, 4, 45, 0.4); break;
    }
    fillOutlined(cr, col, 0.6);
    gloss(cr, m, m, 18, 18, 0.6);
  }, Shadow{2, 3, 3, 0.2});
}

// Entries only describe pictures; drawing waits for writePictures, which spreads the calls over
// workers, so the drawing functions must not share changing state.
void makeUi(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"bhome.png", [] { return roundButton(ButtonIcon::Home, pal::kCrosa, false); }},
      {"bhomep.png", [] { return roundButton(ButtonIcon::Home, pal::kCrosa, true); }},
      // The "x" home is the same house on a white face, for busy game screens.
      {"bhomex.png", [] { return roundButton(ButtonIcon::HomeOnWhite, pal::kWhite, false); }},
      {"bback.png", [] { return roundButton(ButtonIcon::Back, pal::kBlue, false); }},
      {"bbackp.png", [] { return roundButton(ButtonIcon::Back, pal::kBlue, true); }},
      {"brefresh.png", [] { return roundButton(ButtonIcon::Refresh, pal::kGrass, false); }},
      {"brefreshp.png", [] { return roundButton(ButtonIcon::Refresh, pal::kGrass, true); }},
      {"bsettings.png", [] { return roundButton(ButtonIcon::Settings, pal::kPurple, false); }},
      {"bsettingsp.png", [] { return roundButton(ButtonIcon::Settings, pal::kPurple, true); }},
      {"backx.png", [] { return roundButton(ButtonIcon::Close, pal::kRed, false); }},
      {"brillo1.png", [] { return sparkle(72, pal::kSun, 4, 0); }},
      {"brillo2.png", [] { return sparkle(64, pal::kPinkLight, 4, 45); }},
      {"brillo3.png", [] { return sparkle(80, pal::kYellow, 6, 0); }},
      {"brillo4.png", [] { return sparkle(60, pal::kSkyLight, 8, 22.5); }},
      {"demohand.png", demoHand},
  };
  // k is captured by value because the function runs after the loop, when a reference to k would
  // dangle.
  for (int k = 0; k <= 8; ++k)
    list.push_back({"particle" + std::to_string(k) + ".png", [k] { return particle(k); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("ui", makeUi, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::art
