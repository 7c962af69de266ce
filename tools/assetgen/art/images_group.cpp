// The "images/" group: hearts of counters, bursts and badges, the counter plate, gift boxes
// closed and open with their rays, memory card backs, the tick and cross, the magnifier,
// the symmetry half mask, the word search board and the eight game backgrounds.
#include <cmath>
#include <string>
#include <vector>

#include "art/backdrops.hpp"
#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/ui_parts.hpp"
#include "games/find_figure/find_figure_layout.hpp"

namespace assetgen::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The figures' canvas (figuras/*.png): the half mask is made for it.
constexpr int kFigureCanvas = 200;

Surface heartPicture(int w, int h, double heartW, Rgb fill, double outline, Shadow sh) {
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    candyHeart(cr, w / 2.0 - sh.dx / 2, h / 2.0 - sh.dy / 2 + heartW * 0.02, heartW, fill, outline);
  }, sh);
}

// The drifting hearts behind the menu are scaled up to three times: no ink line, so they
// stay soft and light at any size.
Surface softHeart() {
  Canvas c(96, 90);
  cairo_t* cr = c.cr();
  pathHeart(cr, 48, 46, 88);
  cairo_pattern_t* g = cairo_pattern_create_radial(36, 30, 4, 48, 46, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.93);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::kCrosa.r, pal::kCrosa.g, pal::kCrosa.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  gloss(cr, 30, 34, 26, 26, 0.55);
  return std::move(c.surface);
}

// The heart counter's plate: a white pill with a pink rim; the heart sits over its left
// end and the number, pink, in the middle of the rest.
Surface counterPlate() {
  return drawWithShadow(448, 120, [](cairo_t* cr) {
    pathRoundedRect(cr, 6, 8, 432, 100, 50);
    fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa.darker(0.05));
    pathRoundedRect(cr, 18, 19, 408, 78, 39);
    fillOutlinedV(cr, pal::kWhite, pal::kPinkPale, 0.7);
    pathRoundedRect(cr, 40, 24, 360, 18, 9);
    setColor(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  }, Shadow{3, 5, 5, 0.25});
}

// Sun rays behind a gift box: soft wedges fading out from the middle.
// The light behind a gift box. The three boxes stand 300 apart with their rays at 1.65 and
// each box's rays are drawn over the box beside it, so the light dies out 130 pixels from
// the centre (215 on screen), short of the next box (about 230 away at its nearest).
Surface rays() {
  constexpr double kReach = 130;
  Canvas c(320, 320);
  cairo_t* cr = c.cr();
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    const double a0 = 2 * kPi * i / n, a1 = a0 + kPi / n;
    cairo_move_to(cr, 160, 160);
    cairo_arc(cr, 160, 160, kReach, a0, a1);
    cairo_close_path(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_radial(160, 160, 10, 160, 160, kReach);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.9, 0.45, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.35, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return std::move(c.surface);
}

// Gift boxes. The closed box (shown at scale 0.7) and the open one (at scale 0.9, 75 units
// higher) are drawn so that the open box's body lands exactly on the closed one's.
struct GiftColors {
  Rgb box, ribbon;
};
GiftColors giftColors(int i) {
  static constexpr GiftColors kSet[] = {{pal::kCrosa, pal::kSun},
                                        {pal::kBlue, pal::kPinkLight},
                                        {pal::kGrass, pal::kRed}};
  return kSet[(i - 1) % 3];
}
constexpr double kClosedScale = 0.7, kOpenScale = 0.9, kOpenRise = 75;
constexpr int kClosedW = 280, kClosedH = 280;
constexpr double kBodyW = 200, kBodyH = 140, kBodyCy = 192;  // in the closed picture

void giftBody(cairo_t* cr, double cx, double cy, double w, double h, GiftColors c) {
  pathRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, w * 0.08);
  fillOutlinedV(cr, c.box.lighter(0.15), c.box.darker(0.08));
  pathRoundedRect(cr, cx - w * 0.09, cy - h / 2, w * 0.18, h, 3);
  fillOutlined(cr, c.ribbon, 0.7);
  pathCircle(cr, cx - w * 0.3, cy + h * 0.12, w * 0.05);
  pathCircle(cr, cx + w * 0.3, cy - h * 0.15, w * 0.04);
  pathCircle(cr, cx + w * 0.25, cy + h * 0.25, w * 0.035);
  setColor(cr, pal::kWhite, 0.6);
  cairo_fill(cr);
}

void giftLid(cairo_t* cr, double cx, double cy, double w, GiftColors c) {
  const double h = w * 0.24;
  pathRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3);
  fillOutlinedV(cr, c.box.lighter(0.25), c.box);
  pathRoundedRect(cr, cx - w * 0.085, cy - h / 2, w * 0.17, h, 3);
  fillOutlined(cr, c.ribbon, 0.7);
  // The bow on top.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + s * w * 0.1, cy - h / 2 - w * 0.3, cx + s * w * 0.36,
                   cy - h / 2 - w * 0.22, cx + s * w * 0.08, cy - h / 2 + 2);
    cairo_close_path(cr);
    fillOutlinedV(cr, c.ribbon.lighter(0.3), c.ribbon);
  }
  pathCircle(cr, cx, cy - h / 2 - 3, w * 0.05);
  fillOutlined(cr, c.ribbon.darker(0.08));
}

Surface giftClosed(int i) {
  const GiftColors c = giftColors(i);
  return drawWithShadow(kClosedW, kClosedH, [&](cairo_t* cr) {
    giftBody(cr, 140, kBodyCy, kBodyW, kBodyH, c);
    giftLid(cr, 140, kBodyCy - kBodyH / 2 - 10, kBodyW * 1.1, c);
  });
}

Surface giftOpen(int i) {
  const GiftColors c = giftColors(i);
  const int w = 360, h = 460;
  // Where the closed body appears, in the open picture's own pixels.
  const double k = kClosedScale / kOpenScale;
  const double bodyCy = h / 2.0 + ((kBodyCy - kClosedH / 2.0) * kClosedScale + kOpenRise) / kOpenScale;
  const double bw = kBodyW * k, bh = kBodyH * k;
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    // Light pouring out of the box, bright enough to hide the closed lid behind it.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, bodyCy - bh * 0.9, 8, w / 2.0,
                                                     bodyCy - bh * 0.9, 150);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.95, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The inside of the box, seen over its front rim.
    pathRoundedRect(cr, w / 2.0 - bw / 2, bodyCy - bh / 2 - 14, bw, 30, 8);
    fillOutlined(cr, c.box.darker(0.35));
    static constexpr double kHearts[][3] = {{-40, -70, 46}, {30, -100, 56}, {-5, -150, 40},
                                            {55, -40, 34},  {-70, -120, 30}};
    for (const auto& hh : kHearts)
      candyHeart(cr, w / 2.0 + hh[0], bodyCy - bh / 2 + hh[1], hh[2], pal::kCrosa, 0.8);
    giftBody(cr, w / 2.0, bodyCy, bw, bh, c);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 - 70, bodyCy - bh - 110);
    cairo_rotate(cr, -0.45);
    giftLid(cr, 0, 0, bw * 1.1, c);
    cairo_restore(cr);
  });
}

// Memory card backs: nine colours, each with its own friendly pattern.
Surface cardBack(int i) {
  const Rgb c = rainbow(i - 1);
  return drawWithShadow(168, 168, [&](cairo_t* cr) {
    pathRoundedRect(cr, 6, 5, 152, 152, 26);
    fillOutlined(cr, pal::kWhite);
    pathRoundedRect(cr, 16, 15, 132, 132, 18);
    cairo_path_t* inner = cairo_copy_path(cr);
    fillOutlinedV(cr, c.lighter(0.3), c, 0);
    cairo_save(cr);
    cairo_append_path(cr, inner);
    cairo_clip(cr);
    setColor(cr, pal::kWhite, 0.45);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        const double px = 26 + x * 28 + (y % 2) * 14, py = 26 + y * 28;
        switch (i % 4) {
          case 0: pathCircle(cr, px, py, 6); break;
          case 1: pathStar(cr, px, py, 9, 4, 5, 0, 0.4); break;
          case 2: pathHeart(cr, px, py, 15); break;
          default: pathRoundedRect(cr, px - 5, py - 5, 10, 10, 3); break;
        }
      }
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(inner);
    gloss(cr, 82, 81, 70, 70, 0.3);
  }, Shadow{3, 4, 4, 0.25});
}

Surface tick(bool good) {
  return drawWithShadow(112, 112, [&](cairo_t* cr) {
    pathCircle(cr, 54, 53, 48);
    fillOutlinedV(cr, (good ? pal::kGrass : pal::kRed).lighter(0.2), good ? pal::kGrass : pal::kRed);
    gloss(cr, 54, 53, 48, 48, 0.45);
    cairo_new_path(cr);
    if (good) {
      cairo_move_to(cr, 32, 55);
      cairo_line_to(cr, 48, 72);
      cairo_line_to(cr, 77, 36);
    } else {
      cairo_move_to(cr, 36, 35);
      cairo_line_to(cr, 72, 71);
      cairo_move_to(cr, 72, 35);
      cairo_line_to(cr, 36, 71);
    }
    strokeBand(cr, 13, pal::kWhite);
  }, Shadow{3, 4, 4, 0.25});
}

// The magnifier: a ring drawn round the game's white disc (radius 110 at (100, 100)) and a
// handle. The picture is placed at (80, 132) turned by -20 degrees, so the ring's centre sits
// at (30, -23) from the picture's centre before the turn.
Surface magnifier() {
  namespace layout = ::pimka::find_figure_layout;
  const int w = layout::kLupaSize, h = layout::kLupaSize;
  const double rcx = w / 2.0 + layout::kLensDX, rcy = h / 2.0 + layout::kLensDY;
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    // The handle points down-left once the picture is turned by -20 degrees.
    cairo_save(cr);
    cairo_translate(cr, rcx, rcy);
    cairo_rotate(cr, 155 * kPi / 180);
    pathRoundedRect(cr, 122, -18, 74, 36, 18);
    fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa.darker(0.1));
    pathRoundedRect(cr, 112, -11, 20, 22, 5);
    fillOutlined(cr, pal::kGrey);
    cairo_restore(cr);
    pathCircle(cr, rcx, rcy, layout::kRingOuter);
    pathCircle(cr, rcx, rcy, layout::kRingInner);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlinedV(cr, pal::kSun.lighter(0.3), pal::kOrange);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_arc(cr, rcx, rcy, 116, 3.6, 4.5);
    strokeDevice(cr, pal::kWhite, 5, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, rcx, rcy, 92, 3.7, 4.3);
    strokeDevice(cr, pal::kWhite, 8, 0.6);
  });
}

// White keeps the figure, black hides it: the left half visible when upright, the right half
// once the game turns the mask by 180 degrees. Same size as the figure canvas, fully opaque.
Surface halfMask() {
  Canvas c(kFigureCanvas, kFigureCanvas);
  cairo_t* cr = c.cr();
  setColor(cr, {0, 0, 0});
  cairo_paint(cr);
  cairo_rectangle(cr, 0, 0, kFigureCanvas / 2.0, kFigureCanvas);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  return std::move(c.surface);
}

// The word search board: 8 x 8 cells of 82.25 on a 658-unit square in the middle.
Surface board() {
  const int s = 704;
  return drawWithShadow(s, s, [&](cairo_t* cr) {
    pathRoundedRect(cr, 8, 8, s - 20, s - 20, 40);
    fillOutlined(cr, pal::kWhite);
    const double x0 = (s - 658) / 2.0 - 2, pitch = 82.25;
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k) {
        pathRoundedRect(cr, x0 + k * pitch + 4, x0 + r * pitch + 4, pitch - 8, pitch - 8, 16);
        setColor(cr, (r + k) % 2 ? pal::kPinkPale : pal::kSkyLight, 0.9);
        cairo_fill(cr);
      }
  }, Shadow{4, 6, 8, 0.3});
}

void makeImages(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"images/corazon.png", [] { return softHeart(); }},
      {"images/corazonb.png",
       [] { return heartPicture(84, 80, 70, pal::kCrosa.lighter(0.1), 0.8, Shadow{2, 3, 3, 0.2}); }},
      {"images/corazongr.png",
       [] { return heartPicture(440, 410, 410, pal::kCrosa, 1.4, Shadow{5, 8, 9, 0.3}); }},
      {"images/corazons.png",
       [] { return heartPicture(124, 116, 108, pal::kRed.mix(pal::kCrosa, 0.5), 1.0, Shadow{}); }},
      {"images/heart.png",
       [] { return heartPicture(132, 124, 116, pal::kCrosa, 1.0, Shadow{3, 4, 4, 0.25}); }},
      {"images/hearts.png",
       [] { return heartPicture(52, 50, 44, pal::kRed.mix(pal::kCrosa, 0.6), 0.6, Shadow{1, 2, 2, 0.2}); }},
      {"images/marcador.png", [] { return counterPlate(); }},
      {"images/brillos.png", [] { return rays(); }},
      {"images/lupa.png", [] { return magnifier(); }},
      {"images/mascara.png", [] { return halfMask(); }},
      {"images/ok1.png", [] { return tick(false); }},
      {"images/ok2.png", [] { return tick(true); }},
      {"images/panel.png", [] { return board(); }},
  };
  for (int i = 1; i <= 3; ++i) {
    list.push_back({"images/regalo" + std::to_string(i) + ".png", [i] { return giftClosed(i); }});
    list.push_back({"images/regalo" + std::to_string(i) + "c.png", [i] { return giftOpen(i); }});
  }
  for (int i = 1; i <= 9; ++i)
    list.push_back({"images/carta" + std::to_string(i) + ".png", [i] { return cardBack(i); }});
  for (int i = 1; i <= 8; ++i)
    list.push_back({"images/fondo" + std::to_string(i) + ".png", [i] { return gameBackdrop(i); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("images", makeImages, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::art
