// The harvest pictures "oneline/": the farm backdrop (1280 x 720), Pimka with her basket, a
// chick and a tractor for the wide screens' margins, the field's frame (a soil patch in a
// little fence, scaled by the game with the field), the tutorial picture (a basket dragged
// along a path), the hedge, the harvested ground, five crops and the basket, empty and full of
// each crop. The field's cells are 70 to 114 units: hedges are shown at 0.7, plants at 0.8,
// so each picture is drawn to read at a cell of 70 and to fill one of 80.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/ui_parts.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/svg_image.hpp"
#include "games/harvest/harvest_layout.hpp"

namespace assetgen::oneline {
namespace {

using namespace art;
namespace fs = std::filesystem;

constexpr Rgb kSoil{0.72, 0.52, 0.34};
constexpr Rgb kSoilDark{0.58, 0.40, 0.25};
constexpr Rgb kHedge{0.36, 0.70, 0.30};

// The five crops, in plant-kind order: carrot, tomato, corn, strawberry, aubergine.
constexpr std::array<const char*, 5> kCrops = {"1f955", "1f345", "1f33d", "1f353", "1f346"};

struct Svgs {
  std::array<fs::path, 5> crops;
  fs::path basket, chick, tractor, finger;
};

// --- the backdrop: sky, hills, a meadow with rows of a field and a fence ---
Surface backdrop() {
  Canvas c(1280, 720);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 300);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.66, 0.86, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.90, 0.96, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Dice d(1313);
  for (int i = 0; i < 6; ++i) {
    pathCloud(cr, d.uniform(0, 1280), d.uniform(30, 150), d.uniform(140, 220), d.uniform(55, 80));
    setColor(cr, pal::kWhite, 0.85);
    cairo_fill(cr);
  }
  // Far hills, then the meadow.
  const Rgb hills[2] = {{0.64, 0.85, 0.50}, {0.56, 0.80, 0.40}};
  for (int h = 0; h < 2; ++h) {
    cairo_move_to(cr, 0, 720);
    for (int x = 0; x <= 1280; x += 16)
      cairo_line_to(cr, x, 215 + h * 45 + 28 * std::sin(x / (160.0 + 60 * h) + h * 2));
    cairo_line_to(cr, 1280, 720);
    cairo_close_path(cr);
    setColor(cr, hills[h]);
    cairo_fill(cr);
  }
  // Rows of a ploughed field in perspective, faint so the game's field stays in front.
  for (int i = 0; i < 9; ++i) {
    const double y = 330 + i * i * 5.2 + i * 12;
    pathRoundedRect(cr, -20, y, 1320, 6 + i, 3);
    setColor(cr, pal::kGrassDark, 0.25);
    cairo_fill(cr);
  }
  // A fence along the far edge.
  for (int x = 10; x < 1280; x += 64) {
    pathRoundedRect(cr, x, 250, 12, 56, 5);
    fillOutlined(cr, pal::kWood, 0.6);
  }
  for (double y : {262.0, 286.0}) {
    pathRoundedRect(cr, 0, y, 1280, 9, 4);
    fillOutlined(cr, pal::kWood, 0.6);
  }
  return std::move(c.surface);
}

// --- Pimka with the empty basket on her arm ---
Surface pimkaWithBasket(const fs::path& basket) {
  return drawWithShadow(250, 330, [&](cairo_t* cr) {
    pimka::Pose p;
    p.scale = 0.58;
    p.x = 122;
    p.y = 322;
    p.arm[pimka::Right] = pimka::armTo(pimka::Right, 62, -70);
    p.hand[pimka::Right] = pimka::Hand::Fist;
    p.arm[pimka::Left] = pimka::armTo(pimka::Left, -96, -210);
    p.hand[pimka::Left] = pimka::Hand::Wave;
    p.mouth = pimka::Mouth::Grin;
    p.eyes = pimka::Eyes::Happy;
    pimka::draw(cr, p, pimka::Outfit{}, [&](cairo_t* c, const pimka::Rig& r) {
      drawSvgInkFitted(c, basket, r.handX[pimka::Right] + 6, r.handY[pimka::Right] + 24, 74, 74);
    });
  }, Shadow{3, 5, 5, 0.22});
}

// The emoji pictures wear the house's ink outline in the kit's line weight, as the drawn art
// beside them.
constexpr int kLine = static_cast<int>(kOutline);

void paint(cairo_t* cr, const Surface& picture) {
  cairo_set_source_surface(cr, picture.get(), 0, 0);
  cairo_paint(cr);
}

Surface emoji(const fs::path& svg, int w, int h, bool mirror = false) {
  return drawWithShadow(w, h, [&](cairo_t* cr) {
    if (mirror) {
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
    }
    paint(cr, outlinedEmoji(svg, w, h, w / 2.0 - 2, h / 2.0 - 2, w - 14.0, h - 14.0, kLine));
  }, Shadow{3, 4, 4, 0.22});
}

// --- the frame: a soil patch in a low wooden fence ---
constexpr int kFrameW = ::pimka::harvest_layout::kFrameW,
              kFrameH = ::pimka::harvest_layout::kFrameH;
Surface fieldFrame() {
  return drawWithShadow(
      kFrameW, kFrameH,
      [](cairo_t* cr) {
        const double m = ::pimka::harvest_layout::kFenceMargin;
        const double shadowRoom = ::pimka::harvest_layout::kFrameShadowRoom;
        const double w = kFrameW - 2 * m - shadowRoom, h = kFrameH - 2 * m - shadowRoom;
        pathRoundedRect(cr, m, m, w, h, 48);
        fillOutlined(cr, pal::kWood);
        pathRoundedRect(cr, m + 18, m + 18, w - 36, h - 36, 34);
        setColor(cr, kSoil.lighter(0.25));
        cairo_fill(cr);
        // Planks of the rim.
        for (double x = m + 40; x < m + w - 20; x += 46) {
          cairo_move_to(cr, x, m + 3);
          cairo_line_to(cr, x, m + 15);
          cairo_move_to(cr, x, m + h - 15);
          cairo_line_to(cr, x, m + h - 3);
        }
        for (double y = m + 40; y < m + h - 20; y += 46) {
          cairo_move_to(cr, m + 3, y);
          cairo_line_to(cr, m + 15, y);
          cairo_move_to(cr, m + w - 15, y);
          cairo_line_to(cr, m + w - 3, y);
        }
        cairo_set_line_width(cr, 3);
        setColor(cr, pal::kBrown, 0.6);
        cairo_stroke(cr);
        // A few pebbles and tufts on the soil.
        Dice d(77);
        for (int i = 0; i < 40; ++i) {
          pathEllipse(cr, d.uniform(m + 40, m + w - 40), d.uniform(m + 40, m + h - 40),
                      d.uniform(3, 6), d.uniform(2, 4));
          setColor(cr, kSoilDark, 0.35);
          cairo_fill(cr);
        }
      },
      Shadow{4, 6, 8, 0.22});
}

// --- a hedge: a round bush with leafy bumps ---
void drawHedge(cairo_t* cr, double cx, double cy, double s) {
  double xy[24];
  for (int i = 0; i < 12; ++i) {
    const double a = i * 3.14159265358979 / 6;
    const double r = s * (i % 2 ? 0.40 : 0.47);
    xy[2 * i] = cx + r * std::cos(a);
    xy[2 * i + 1] = cy + r * std::sin(a) * 0.92;
  }
  pathSmoothClosed(cr, xy, 12);
  fillOutlinedV(cr, kHedge.lighter(0.2), kHedge.darker(0.1));
  for (int i = 0; i < 5; ++i) {
    const double a = i * 1.25 + 0.4;
    pathEllipse(cr, cx + s * 0.22 * std::cos(a), cy + s * 0.2 * std::sin(a), s * 0.09,
                s * 0.06);
    setColor(cr, kHedge.lighter(0.45), 0.8);
    cairo_fill(cr);
  }
  gloss(cr, cx, cy, s * 0.4, s * 0.36, 0.3);
}
Surface hedge() {
  return drawWithShadow(112, 112, [](cairo_t* cr) { drawHedge(cr, 54, 54, 100); },
                        Shadow{3, 4, 4, 0.25});
}

// --- harvested ground: a soft square of dug soil with furrows ---
void drawHarvested(cairo_t* cr, double cx, double cy, double s) {
  pathRoundedRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.22);
  fillOutlinedV(cr, kSoil, kSoilDark, 0.8);
  for (int i = -1; i <= 1; ++i) {
    pathRoundedRect(cr, cx - s * 0.32, cy + i * s * 0.24 - s * 0.04, s * 0.64, s * 0.08, s * 0.04);
    setColor(cr, kSoilDark.darker(0.15), 0.55);
    cairo_fill(cr);
  }
}
Surface harvested() {
  return drawWithShadow(92, 92, [](cairo_t* cr) { drawHarvested(cr, 45, 45, 82); },
                        Shadow{2, 2, 3, 0.2});
}

// --- the basket, empty or heaped with one crop ---
Surface basket(const Svgs& s, int crop) {
  // The basket and its heap are outlined as one: drawn a little smaller round the basket's
  // middle, so the outline of the heap stays on the canvas.
  Surface bare = makeSurface(100, 100);
  {
    Cairo c = makeCairo(bare.get());
    cairo_t* lc = c.get();
    cairo_translate(lc, 48, 58);
    cairo_scale(lc, 0.9, 0.9);
    cairo_translate(lc, -48, -58);
    if (crop > 0) {
      const fs::path& cp = s.crops[static_cast<std::size_t>(crop - 1)];
      drawSvgInkFitted(lc, cp, 34, 34, 40, 40);
      drawSvgInkFitted(lc, cp, 64, 32, 40, 40);
      drawSvgInkFitted(lc, cp, 49, 24, 42, 42);
    }
    drawSvgInkFitted(lc, s.basket, 48, 58, 84, 58);
  }
  const Surface inked = withInkOutline(bare.get(), kLine);
  return drawWithShadow(100, 100, [&](cairo_t* cr) { paint(cr, inked); }, Shadow{3, 4, 4, 0.25});
}

// --- the tutorial: a little field of three by three, a path drawn from the start cell
// through the plants and the basket carried along it by a finger ---
Surface tutorial(const Svgs& s) {
  return drawWithShadow(560, 400, [&](cairo_t* cr) {
    constexpr double cell = 100, ox = 130, oy = 50;
    pathRoundedRect(cr, ox - 16, oy - 16, 3 * cell + 32, 3 * cell + 32, 30);
    fillOutlined(cr, kSoil.lighter(0.35));
    // rows top to bottom: plant, plant, plant / hedge, hedge, plant / start, plant, plant
    const int field[3][3] = {{1, 1, 1}, {0, 0, 1}, {2, 1, 1}};
    auto centre = [&](int r, int c) {
      return std::pair<double, double>{ox + (c + 0.5) * cell, oy + (r + 0.5) * cell};
    };
    const int path[][2] = {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    // The path done so far, in the game's brown.
    cairo_new_path(cr);
    for (const auto& p : path) {
      auto [x, y] = centre(p[0], p[1]);
      cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 40);
    setColor(cr, {0.388, 0.318, 0.203});
    cairo_stroke(cr);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        auto [x, y] = centre(r, c);
        bool visited = false;
        for (const auto& p : path) visited = visited || (p[0] == r && p[1] == c);
        if (field[r][c] == 0) drawHedge(cr, x, y, 78);
        if (field[r][c] == 1 && !visited) drawSvgInkFitted(cr, s.crops[0], x, y, 66, 66);
      }
    // The way still to go: a dotted arrow to the last plant.
    auto [ax, ay] = centre(0, 1);
    auto [bx, by] = centre(0, 0);
    cairo_move_to(cr, ax - 10, ay);
    cairo_line_to(cr, bx + 22, by);
    const double dash[] = {1, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 10);
    setColor(cr, pal::kCrosa);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, bx + 12, by);
    cairo_line_to(cr, bx + 34, by - 14);
    cairo_line_to(cr, bx + 34, by + 14);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kCrosa, 0.6);
    // The basket, full, on the cell it has reached, and the finger dragging it.
    drawSvgInkFitted(cr, s.crops[0], ax - 12, ay - 18, 34, 34);
    drawSvgInkFitted(cr, s.crops[0], ax + 12, ay - 20, 34, 34);
    drawSvgInkFitted(cr, s.basket, ax, ay + 6, 78, 56);
    drawSvgInkFitted(cr, s.finger, ax + 38, ay + 58, 64, 64);
  }, Shadow{4, 6, 6, 0.2});
}

void makeHarvest(GroupContext& ctx) {
  Svgs s;
  for (std::size_t i = 0; i < kCrops.size(); ++i) s.crops[i] = ctx.twemojiSvgPath(kCrops[i]);
  s.basket = ctx.twemojiSvgPath("1f9fa");
  s.chick = ctx.twemojiSvgPath("1f424");
  s.tractor = ctx.twemojiSvgPath("1f69c");
  s.finger = ctx.twemojiSvgPath("1f446");
  std::vector<Picture> list = {
      {"oneline/fondo.png", [] { return backdrop(); }},
      {"oneline/zp.png", [s] { return pimkaWithBasket(s.basket); }},
      {"oneline/pollito.png", [s] { return emoji(s.chick, 96, 96, true); }},
      {"oneline/tractor.png", [s] { return emoji(s.tractor, 170, 150, true); }},
      {"oneline/marco.png", [] { return fieldFrame(); }},
      {"oneline/tutorial.png", [s] { return tutorial(s); }},
      {"oneline/seto.png", [] { return hedge(); }},
      {"oneline/cosechado.png", [] { return harvested(); }},
      {"oneline/cesta.png", [s] { return basket(s, 0); }},
  };
  for (int k = 1; k <= 5; ++k) {
    const fs::path crop = s.crops[static_cast<std::size_t>(k - 1)];
    list.push_back({"oneline/obj" + std::to_string(k) + ".png", [crop] {
                      return drawWithShadow(92, 92, [&](cairo_t* cr) {
                        paint(cr, outlinedEmoji(crop, 92, 92, 44, 44, 80, 80, kLine));
                      }, Shadow{2, 3, 3, 0.25});
                    }});
    list.push_back({"oneline/cesta" + std::to_string(k) + ".png", [s, k] { return basket(s, k); }});
  }
  writePictures(ctx, list);
}

ASSET_GROUP_2X("oneline", makeHarvest, "tools/assetgen/art/", "npm:@twemoji/svg");

}  // namespace
}  // namespace assetgen::oneline
