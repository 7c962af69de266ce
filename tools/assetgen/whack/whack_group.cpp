// The whack game's pictures "whack/": the sky, the sun, a cloud, the garden stage, the hole's
// mound and its mask, Pimka's and the mole's pop-up sheets (20 frames each: rising with a
// stretch, landing with a squash, looking about, a blink, a happy face, a crouch and the dive
// back), the two butterflies' wing beats and the mole's face for the badge. The hole geometry
// comes from the game's own layout header, so pictures and game cannot disagree.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../../games/whack/whack_layout.hpp"
#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "core/group.hpp"

namespace assetgen::whack {
namespace {

using namespace art;
namespace W = ::pimka::whack;

constexpr double kPi = 3.14159265358979323846;

// --- the pop-up animation, one row per frame ---

enum class Face { Open, Oh, Blink, Happy, Smile };

struct Beat {
  double rise;    // 0 = deep in the hole, 1 = all the way up
  double squash;  // + wider and lower (landing), - taller and thinner (moving fast)
  double arms;    // 0 = down in the hole, 1 = raised and waving
  Face face;
  double tilt;  // head tilt, degrees
};

// 1700 ms over 20 frames: up in about 350 ms, a landing squash, a look about with a blink,
// a happy face while she waves, a crouch before the dive, down again.
constexpr Beat kBeats[W::kFrames] = {
    {0.00, 0.00, 0.0, Face::Open, 0},   {0.28, -0.09, 0.0, Face::Oh, 0},
    {0.60, -0.08, 0.0, Face::Oh, 0},    {0.88, -0.05, 0.1, Face::Open, 0},
    {1.04, -0.03, 0.2, Face::Open, 0},  {1.00, 0.08, 0.3, Face::Smile, 0},
    {1.00, 0.03, 0.6, Face::Smile, -4}, {1.00, 0.00, 1.0, Face::Open, -6},
    {1.00, 0.00, 1.0, Face::Blink, -6}, {1.00, 0.00, 1.0, Face::Open, 4},
    {1.00, 0.01, 1.0, Face::Happy, 6},  {1.01, 0.02, 0.9, Face::Happy, 2},
    {1.00, 0.00, 1.0, Face::Happy, -2}, {1.00, 0.00, 0.7, Face::Smile, 0},
    {0.99, 0.03, 0.4, Face::Open, 0},   {0.95, 0.08, 0.2, Face::Oh, 0},
    {0.72, -0.06, 0.0, Face::Oh, 0},    {0.42, -0.09, 0.0, Face::Open, 0},
    {0.14, -0.05, 0.0, Face::Open, 0},  {0.00, 0.00, 0.0, Face::Open, 0},
};

// Applies the squash about a point on the rim, so the body stays planted in the hole.
void squashAbout(cairo_t* cr, double px, double py, double q) {
  cairo_translate(cr, px, py);
  cairo_scale(cr, 1 + q, 1 - q);
  cairo_translate(cr, -px, -py);
}

// A sheet of 20 frames, five to a row; `frame` draws frame i into a cell whose top-left is
// the origin (it is clipped to the cell).
Surface sheet(int fw, int fh, const std::function<void(cairo_t*, int)>& frame) {
  const int rows = (W::kFrames + W::kSheetColumns - 1) / W::kSheetColumns;
  Canvas c(fw * W::kSheetColumns, fh * rows);
  cairo_t* cr = c.cr();
  for (int i = 0; i < W::kFrames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % W::kSheetColumns) * fw, (i / W::kSheetColumns) * fh);
    cairo_rectangle(cr, 0, 0, fw, fh);
    cairo_clip(cr);
    frame(cr, i);
    cairo_restore(cr);
  }
  return std::move(c.surface);
}

// The deepest point of the opening's front rim, in a frame whose centre is `centreY` below
// the hole's origin... expressed in the frame's own pixels.
double rimY(double frameH, double frameCentreFromOrigin) {
  return frameH / 2 - frameCentreFromOrigin + W::kOpeningY + W::kOpeningRy;
}

// --- Pimka ---

constexpr double kPimkaScale = 0.6;

Surface pimkaSheet() {
  using namespace art::pimka;
  Pose probe;
  probe.scale = kPimkaScale;
  const Rig r0 = solve(probe);
  const double fw = W::kPimkaFrameW, fh = W::kPimkaFrameH;
  const double rim = rimY(fh, 0);
  return sheet(W::kPimkaFrameW, W::kPimkaFrameH, [&](cairo_t* cr, int i) {
    const Beat& b = kBeats[i];
    if (b.rise <= 0) return;  // she is down in the hole: nothing shows
    // Head centre: hidden under the rim at rise 0, near the top of the frame at rise 1.
    const double headY = rim + 96 - b.rise * 190;
    Pose p = probe;
    p.x = fw / 2 - r0.headX;
    p.y = headY - r0.headY;
    p.headTilt = b.tilt;
    const double wave = b.arms;
    p.arm[Left] = {14 + wave * 120, 8 + wave * (i % 2 ? 30 : 10)};
    p.arm[Right] = {14 + wave * 120, 8 + wave * (i % 2 ? 10 : 30)};
    if (wave > 0.5) p.hand[Left] = p.hand[Right] = Hand::Wave;
    p.pigtailSwing = b.squash * 80;
    switch (b.face) {
      case Face::Open:
        p.mouth = Mouth::Smile;
        break;
      case Face::Oh:
        p.mouth = Mouth::Oh;
        break;
      case Face::Blink:
        p.eyes = Eyes::Closed;
        break;
      case Face::Happy:
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
        break;
      case Face::Smile:
        p.mouth = Mouth::Grin;
        break;
    }
    cairo_save(cr);
    squashAbout(cr, fw / 2, rim, b.squash);
    draw(cr, p);
    cairo_restore(cr);
  });
}

// --- the mole ---

constexpr Rgb kMoleFur{0.55, 0.38, 0.28};
constexpr Rgb kMoleLight{0.80, 0.64, 0.50};
constexpr Rgb kMoleNose{0.98, 0.52, 0.62};

void moleEye(cairo_t* cr, double x, double y, Face face) {
  if (face == Face::Blink) {
    cairo_move_to(cr, x - 9, y);
    cairo_curve_to(cr, x - 4, y + 5, x + 4, y + 5, x + 9, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeDevice(cr, pal::kInk, 4);
    return;
  }
  if (face == Face::Happy) {
    cairo_move_to(cr, x - 9, y + 3);
    cairo_curve_to(cr, x - 4, y - 6, x + 4, y - 6, x + 9, y + 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeDevice(cr, pal::kInk, 4);
    return;
  }
  pathEllipse(cr, x, y, 8, 10);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  pathCircle(cr, x + 2.5, y - 4, 3);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

// The mole's head and shoulders, the head's centre at (cx, cy), head radius 62.
void drawMole(cairo_t* cr, double cx, double cy, Face face, double paws, double tilt) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, tilt * kPi / 180);
  // Body: a soft bell shape running down into the hole.
  cairo_move_to(cr, -70, 0);
  cairo_curve_to(cr, -70, -82, 70, -82, 70, 0);
  cairo_line_to(cr, 80, 220);
  cairo_line_to(cr, -80, 220);
  cairo_close_path(cr);
  fillOutlinedV(cr, kMoleFur.lighter(0.12), kMoleFur.darker(0.1));
  // Ears.
  for (int s : {-1, 1}) {
    pathCircle(cr, s * 52, -44, 13);
    fillOutlined(cr, kMoleFur);
    pathCircle(cr, s * 52, -44, 6);
    setColor(cr, kMoleNose, 0.7);
    cairo_fill(cr);
  }
  // Tuft of hair.
  cairo_move_to(cr, -10, -60);
  cairo_curve_to(cr, -8, -78, 4, -80, 2, -62);
  cairo_curve_to(cr, 8, -76, 18, -72, 10, -58);
  strokeDevice(cr, pal::kInk, 3.5);
  // Belly and muzzle.
  pathEllipse(cr, 0, 92, 46, 70);
  setColor(cr, kMoleLight);
  cairo_fill(cr);
  pathEllipse(cr, 0, 16, 40, 28);
  fillOutlined(cr, kMoleLight.lighter(0.25), 0.8);
  moleEye(cr, -26, -16, face);
  moleEye(cr, 26, -16, face);
  pathCircle(cr, -44, 8, 9);
  pathCircle(cr, 44, 8, 9);
  setColor(cr, pal::kCheek, 0.8);
  cairo_fill(cr);
  // Mouth, teeth, nose.
  const bool open = face == Face::Oh || face == Face::Happy;
  if (open) {
    pathEllipse(cr, 0, 32, 13, face == Face::Oh ? 12 : 9);
    fillOutlined(cr, Rgb{0.75, 0.25, 0.35}, 0.7);
  } else {
    cairo_move_to(cr, -14, 26);
    cairo_curve_to(cr, -7, 34, 7, 34, 14, 26);
    strokeDevice(cr, pal::kInk, 3.5);
  }
  pathRoundedRect(cr, -8, 26, 16, 13, 3);
  fillOutlined(cr, pal::kWhite, 0.6);
  cairo_move_to(cr, 0, 26);
  cairo_line_to(cr, 0, 39);
  strokeDevice(cr, pal::kInk, 1.5);
  pathEllipse(cr, 0, 10, 15, 11);
  fillOutlinedV(cr, kMoleNose.lighter(0.2), kMoleNose.darker(0.1));
  gloss(cr, 0, 10, 15, 11, 0.6);
  // Paws resting on the rim once he is up.
  if (paws > 0) {
    for (int s : {-1, 1}) {
      const double px = s * 58, py = 80 - paws * 25;
      pathEllipse(cr, px, py, 22, 15);
      fillOutlined(cr, kMoleNose.lighter(0.35));
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, px + k * 8, py - 13);
        cairo_line_to(cr, px + k * 8, py - 5);
        strokeDevice(cr, pal::kInk, 2);
      }
    }
  }
  cairo_restore(cr);
}

Surface moleSheet() {
  const double fw = W::kMoleFrameW, fh = W::kMoleFrameH;
  const double rim = rimY(fh, W::kMoleDrop);
  return sheet(W::kMoleFrameW, W::kMoleFrameH, [&](cairo_t* cr, int i) {
    const Beat& b = kBeats[i];
    if (b.rise <= 0) return;
    const double headY = rim + 70 - b.rise * 132;
    cairo_save(cr);
    squashAbout(cr, fw / 2, rim, b.squash);
    drawMole(cr, fw / 2, headY, b.face, std::min(1.0, b.arms * 2), b.tilt);
    cairo_restore(cr);
  });
}

Surface moleFace() {
  return drawWithShadow(
      180, 170,
      [](cairo_t* cr) {
        cairo_save(cr);
        pathRoundedRect(cr, 0, 0, 180, 152, 40);
        cairo_clip(cr);
        drawMole(cr, 88, 90, Face::Happy, 0, 0);
        cairo_restore(cr);
      },
      Shadow{2, 4, 4, 0.25});
}

// --- the hole: mound and mask ---

Surface mound() {
  const double cx = W::kMoundW / 2.0;
  const double oy = W::kMoundH / 2.0 - W::kMoundY + W::kOpeningY;  // opening centre
  return drawWithShadow(
      W::kMoundW, W::kMoundH,
      [&](cairo_t* cr) {
        pathEllipse(cr, cx, oy + 8, W::kOpeningRx + 36, W::kOpeningRy + 24);
        fillOutlinedV(cr, Rgb{0.78, 0.56, 0.36}, Rgb{0.62, 0.42, 0.26});
        Dice d(7);
        for (int i = 0; i < 14; ++i) {
          const double a = d.uniform(0.1, 0.9) * kPi, r = d.uniform(0.85, 1.05);
          pathCircle(cr, cx + std::cos(a) * (W::kOpeningRx + 20) * r,
                     oy + 8 + std::sin(a) * (W::kOpeningRy + 14) * r, d.uniform(3, 6));
          setColor(cr, Rgb{0.55, 0.36, 0.22}, 0.6);
          cairo_fill(cr);
        }
        pathEllipse(cr, cx, oy, W::kOpeningRx, W::kOpeningRy);
        cairo_pattern_t* g =
            cairo_pattern_create_linear(0, oy - W::kOpeningRy, 0, oy + W::kOpeningRy);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.18, 0.10, 0.08);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.22, 0.15);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokeInk(cr, 0.8);
        // Grass tufts at the mound's feet.
        for (int s : {-1, 1}) {
          const double x = cx + s * (W::kOpeningRx + 30), y = oy + 36;
          for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 7, y);
            cairo_curve_to(cr, x + k * 9, y - 10, x + k * 12, y - 16, x + k * 14, y - 22);
            cairo_line_to(cr, x + k * 7 + 5, y);
            cairo_close_path(cr);
          }
          fillOutlined(cr, pal::kGrass, 0.6);
        }
      },
      Shadow{0, 4, 4, 0.25});
}

// White above the opening's front rim (what may show), black below it.
Surface holeMask() {
  Canvas c(W::kMaskW, W::kMaskH);
  cairo_t* cr = c.cr();
  setColor(cr, Rgb{0, 0, 0});
  cairo_paint(cr);
  const double cx = W::kMaskW / 2.0, oy = W::kMaskH / 2.0 + W::kOpeningY;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, W::kMaskW, 0);
  cairo_line_to(cr, W::kMaskW, oy);
  cairo_line_to(cr, cx + W::kOpeningRx, oy);
  cairo_save(cr);
  cairo_translate(cr, cx, oy);
  cairo_scale(cr, W::kOpeningRx, W::kOpeningRy);
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  cairo_line_to(cr, 0, oy);
  cairo_close_path(cr);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  return std::move(c.surface);
}

// --- scenery ---

Surface sky() {
  Canvas c(1280, 720);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 720);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.76, 0.98);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.72, 0.90, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.92, 0.97, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Far hills on the horizon, pale so the stage stands out.
  cairo_move_to(cr, 0, 720);
  cairo_line_to(cr, 0, 230);
  for (int x = 0; x <= 1280; x += 16)
    cairo_line_to(cr, x, 214 + 24 * std::sin(x / 150.0) + 14 * std::sin(x / 61.0 + 1));
  cairo_line_to(cr, 1280, 720);
  cairo_close_path(cr);
  setColor(cr, Rgb{0.70, 0.88, 0.70});
  cairo_fill(cr);
  return std::move(c.surface);
}

Surface sun() {
  return drawWithShadow(
      220, 220,
      [](cairo_t* cr) {
        const double c = 108;
        pathStar(cr, c, c, 100, 76, 12, 0, 0.5);
        fillOutlined(cr, pal::kOrange.lighter(0.3));
        pathCircle(cr, c, c, 66);
        fillOutlinedV(cr, pal::kYellow, pal::kSun);
        for (int s : {-1, 1}) {
          cairo_move_to(cr, c + s * 22 - 9, c - 6);
          cairo_curve_to(cr, c + s * 22 - 4, c - 14, c + s * 22 + 4, c - 14, c + s * 22 + 9, c - 6);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          strokeDevice(cr, pal::kInk, 5);
          pathCircle(cr, c + s * 38, c + 14, 10);
          setColor(cr, pal::kCheek, 0.8);
          cairo_fill(cr);
        }
        cairo_arc(cr, c, c + 10, 20, 0.15 * kPi, 0.85 * kPi);
        strokeDevice(cr, pal::kInk, 5);
        gloss(cr, c, c, 66, 66, 0.35);
      },
      Shadow{0, 4, 8, 0.15});
}

Surface cloud() {
  return drawWithShadow(
      260, 150,
      [](cairo_t* cr) {
        pathCloud(cr, 126, 70, 230, 116);
        fillOutlinedV(cr, pal::kWhite, Rgb{0.88, 0.92, 1.0}, 0.7);
      },
      Shadow{0, 6, 8, 0.12});
}

// The garden stage: a lawn rising to a hedge along its top, mowing stripes, flower clumps
// kept clear of the holes. 1280 wide so it covers the canvas on a 16:9 screen.
Surface stage() {
  constexpr int w = 1280, h = 560;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Lawn with a soft hedge line on top.
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, 40);
  for (int x = 0; x <= w; x += 40) cairo_curve_to(cr, x + 6, 10, x + 34, 10, x + 40, 40);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColor(cr, pal::kGrassDark);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 58, w, h - 58);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 58, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.88, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.44, 0.76, 0.32);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_move_to(cr, 0, 58);
  cairo_line_to(cr, w, 58);
  strokeDevice(cr, pal::kGrassDark.darker(0.15), 3);
  // Mowing stripes, wider towards the front.
  for (int k = 0; k < 6; ++k) {
    const double y0 = 58 + k * k * 14.0 + k * 20, y1 = y0 + 14 + k * 10;
    cairo_rectangle(cr, 0, y0 + 20, w, y1 - y0);
    setColor(cr, pal::kWhite, 0.06);
    cairo_fill(cr);
  }
  // Flower clumps at the sides and in the gaps between the holes (picture pixels; the
  // stage's left edge is canvas x = -160 and its top canvas y = 160).
  struct Spot {
    double x, y, s;
  };
  const Spot spots[] = {{70, 120, 1.0},  {1210, 130, 1.0}, {150, 300, 1.2}, {1130, 310, 1.2},
                        {60, 480, 1.3},  {1220, 470, 1.3}, {490, 110, 0.8}, {790, 110, 0.8},
                        {640, 250, 0.9}, {330, 250, 0.9},  {950, 250, 0.9}};
  Dice d(5);
  for (const Spot& s : spots) {
    for (int k = 0; k < 3; ++k) {
      const double x = s.x + (k - 1) * 18 * s.s, y = s.y + (k == 1 ? -6 : 4) * s.s;
      cairo_move_to(cr, x, y + 18 * s.s);
      cairo_line_to(cr, x, y);
      strokeDevice(cr, pal::kGrassDark.darker(0.2), 3);
      for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * kPi / 5;
        pathCircle(cr, x + 7 * s.s * std::cos(a), y + 7 * s.s * std::sin(a), 5.5 * s.s);
      }
      fillOutlined(cr, rainbow(d.range(0, 7)).lighter(0.2), 0.5);
      pathCircle(cr, x, y, 4 * s.s);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
    }
  }
  return std::move(c.surface);
}

// --- butterflies: four wing beats, one frame above the other ---

Surface butterfly(double frameH, Rgb wing, Rgb spot) {
  const int w = W::kButterflyW;
  Canvas c(w, static_cast<int>(std::ceil(frameH * 4)));
  cairo_t* cr = c.cr();
  const double open[4] = {1.0, 0.62, 0.25, 0.62};
  for (int f = 0; f < 4; ++f) {
    const double cx = w / 2.0, cy = frameH * f + frameH / 2;
    cairo_save(cr);
    cairo_rectangle(cr, 0, frameH * f, w, frameH);
    cairo_clip(cr);
    for (int s : {-1, 1}) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, s * open[f], 1);
      pathEllipse(cr, 18, -12, 18, 20);
      fillOutlined(cr, wing, 0.6);
      pathEllipse(cr, 15, 16, 13, 14);
      fillOutlined(cr, wing.darker(0.1), 0.6);
      pathCircle(cr, 20, -14, 6);
      setColor(cr, spot);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    pathEllipse(cr, cx, cy + 2, 5, 20);
    fillOutlined(cr, pal::kInk.lighter(0.2), 0.5);
    for (int s : {-1, 1}) {
      cairo_move_to(cr, cx, cy - 16);
      cairo_curve_to(cr, cx + s * 4, cy - 26, cx + s * 8, cy - 30, cx + s * 12, cy - 32);
      strokeDevice(cr, pal::kInk, 2);
    }
    cairo_restore(cr);
  }
  return std::move(c.surface);
}

void makeWhack(GroupContext& ctx) {
  const std::vector<Picture> list = {
      {"whack/cielo.png", sky},
      {"whack/sol.png", sun},
      {"whack/nube.png", cloud},
      {"whack/escenario.png", stage},
      {"whack/hoyo.png", mound},
      {"whack/mascara.png", holeMask},
      {"whack/pimka.png", pimkaSheet},
      {"whack/topo.png", moleSheet},
      {"whack/topof.png", moleFace},
      {"whack/mariposa1.png", [] { return butterfly(W::kButterfly1H, pal::kCrosa, pal::kSun); }},
      {"whack/mariposa2.png", [] { return butterfly(W::kButterfly2H, pal::kOrange, pal::kLilac); }},
  };
  writePictures(ctx, list);
}

ASSET_GROUP_2X("whack", makeWhack, "tools/assetgen/whack/", "tools/assetgen/art/",
            "games/whack/whack_layout.hpp");

}  // namespace
}  // namespace assetgen::whack
