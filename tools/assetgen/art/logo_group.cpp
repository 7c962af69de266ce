// The "logo/" group: the maker's logo scene. A sky that tiles seamlessly as it scrolls, the
// rising glows, the plate, the glint, a second brand mark and the nine pieces ("TAMPOLI" in
// seven letters and the words "PLAY" and "STUDIO") laid out by logo_layout.hpp.
#include "art/backdrops.hpp"
#include "art/kit.hpp"
#include "art/letters.hpp"
#include "app/logo/logo_layout.hpp"
#include "art/picture_batch.hpp"
#include "art/ui_parts.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The sky scrolls by exactly its width with a copy beside it: every cloud is drawn also one
// width to the left and right, so the two ends meet without a seam.
Surface logoSky() {
  Canvas c(kWideW, kWideH);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kWideH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.78, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.93, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Dice d(2024);
  for (int i = 0; i < 11; ++i) {
    const double x = d.uniform(0, kWideW), y = d.uniform(60, kWideH - 80);
    const double w = d.uniform(160, 300), h = w * d.uniform(0.45, 0.6);
    const double a = d.uniform(0.55, 0.9);
    for (int k = -1; k <= 1; ++k) {
      pathCloud(cr, x + k * kWideW, y, w, h);
      setColor(cr, pal::kWhite, a);
      cairo_fill(cr);
    }
  }
  return std::move(c.surface);
}

Surface glow() {
  Canvas c(128, 128);
  cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, 64);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
  cairo_set_source(c.cr(), g);
  cairo_paint(c.cr());
  cairo_pattern_destroy(g);
  return std::move(c.surface);
}

Surface glint() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, 50);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  pathStar(cr, 64, 64, 62, 7, 4, 0, 0.6);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  pathStar(cr, 64, 64, 34, 5, 4, 45, 0.6);
  setColor(cr, pal::kYellow.lighter(0.4), 0.9);
  cairo_fill(cr);
  return std::move(c.surface);
}

// The plate: a white cloud, wide enough for the letters and the words.
constexpr int kPlateW = 940, kPlateH = 400;
Surface plate() {
  return drawWithShadow(kPlateW, kPlateH, [](cairo_t* cr) {
    const double cx = kPlateW / 2.0 - 3, cy = kPlateH / 2.0 - 5;
    auto shape = [&] {
      cairo_new_path(cr);
      pathRoundedRect(cr, cx - 380, cy - 125, 760, 250, 110);
      for (int i = 0; i < 9; ++i) {
        pathCircle(cr, cx - 340 + i * 85, cy - 118, 46 + (i % 2) * 8);
        pathCircle(cr, cx - 320 + i * 80, cy + 120, 40 + ((i + 1) % 2) * 6);
      }
      pathCircle(cr, cx - 360, cy, 86);
      pathCircle(cr, cx + 360, cy, 86);
    };
    shape();
    cairo_set_line_width(cr, 16);
    setColor(cr, pal::kPinkLight);
    cairo_stroke(cr);
    shape();
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }, Shadow{4, 8, 10, 0.22});
}

// A second brand mark of our own: a teal badge with a white star and a heart.
Surface brandMark() {
  return drawWithShadow(200, 84, [](cairo_t* cr) {
    pathRoundedRect(cr, 8, 8, 180, 64, 32);
    fillOutlinedV(cr, pal::kTeal.lighter(0.25), pal::kTeal);
    pathStar(cr, 56, 40, 22, 10, 5, 0, 0.4);
    fillOutlined(cr, pal::kWhite, 0.7);
    candyHeart(cr, 104, 41, 34, pal::kCrosa, 0.7);
    pathCircle(cr, 140, 40, 9);
    fillOutlined(cr, pal::kSun, 0.7);
  }, Shadow{2, 3, 3, 0.25});
}

constexpr char kLogoLetters[] = "TAMPOLI";
constexpr Rgb kLogoColors[7] = {pal::kCrosa, pal::kOrange, pal::kBlue,  pal::kGrass,
                                pal::kSun,   pal::kPurple, pal::kRed};
constexpr double kLogoTilt[7] = {-5, 4, -3, 5, -4, 3, -2};

Surface logoPiece(int n) {
  if (n <= 7) {
    LetterStyle st;
    st.cap = 104;
    st.fill = kLogoColors[n - 1];
    return letterPicture(kLogoLetters[n - 1], st, kLogoTilt[n - 1]);
  }
  LetterStyle st;
  st.cap = 44;
  st.fill = pal::kPinkDeep;
  const char* word = n == 8 ? "PLAY" : "STUDIO";
  const double ww = wordWidth(word, st);
  return wordPicture(word, st, static_cast<int>(ww + 30), 100);
}

void makeLogo(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"logo/fondo1.png", [] { return logoSky(); }},
      {"logo/glow.png", [] { return glow(); }},
      {"logo/brillo1.png", [] { return glint(); }},
      {"logo/blanco.png", [] { return plate(); }},
      {"logo/krelio.png", [] { return brandMark(); }},
  };
  for (int n = 1; n <= 9; ++n)
    list.push_back({::pimka::layout::kLogoPieces[n - 1].path, [n] { return logoPiece(n); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("logo", makeLogo, "tools/assetgen/art/", "app/logo/logo_layout.hpp");

}  // namespace
}  // namespace assetgen::art
