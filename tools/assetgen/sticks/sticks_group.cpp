// The sticker-puzzle levels "sticks/": for each of the twenty levels its scene without the
// stickers "sticks/stick<L>/fondo.png", its ten stickers "/01.png".."/10.png" (a Twemoji in the
// house's ink outline on a white die-cut rim over a soft shadow, of the size the layout table
// gives) and their ten
// look-alike variants "/01_1_.png".."/10_1_.png" of the same size, made clearly wrong (another
// colour, a bite missing, upside down or mirrored). Each sticker's place in the scene shows a
// faint white ghost of its outline, so a small child sees where something is missing. The table
// is checked before drawing and the variants after (each must differ plainly from its sticker);
// a failed check fails the group. The group is drawn a second time at double density for the
// "@2x" copies. Review sheets go to contact-sheets/sticks/.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "core/alpha_map.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "core/svg_image.hpp"
#include "games/sticker_puzzle/sticker_layout.hpp"
#include "sticks/backdrop.hpp"
#include "sticks/sticks_objects.hpp"
#include "sticks/sticks_scenes.hpp"

namespace assetgen::sticks {
namespace {

namespace L = pimka::sticker_puzzle;

constexpr int kInset = 4;  // room for the shadow
constexpr int kRim = 3;    // the white die-cut edge, round the ink outline
constexpr art::Shadow kStickerShadow{2, 3, 2.5, 0.3};
// A variant must differ from its sticker on at least this share of their inked pixels.
constexpr double kMinDifference = 0.2;

const StickArt& artOf(int level, int number) {
  return kStickScenes[static_cast<std::size_t>(level - 1)]
      .stickers[static_cast<std::size_t>(number - 1)];
}

struct Box {
  int x0, y0, x1, y1;
};
Box squareOf(const L::StickRow& r) {
  return {r.x - r.size / 2, r.y - r.size / 2, r.x - r.size / 2 + r.size, r.y - r.size / 2 + r.size};
}

std::string expectedName(int row) {
  char buf[16];
  const int number = L::kStickers - row % L::kStickers;
  std::snprintf(buf, sizeof buf, row < L::kStickers ? "/%02d.png" : "/%02d_1_.png", number);
  return buf;
}

std::vector<std::string> layoutProblems(int level) {
  std::vector<std::string> out;
  const L::StickLevel& rows = L::kStickerPuzzleLayout[static_cast<std::size_t>(level - 1)];
  for (int i = 0; i < L::kRowsPerLevel; ++i) {
    const L::StickRow& r = rows[static_cast<std::size_t>(i)];
    const std::string where = "level " + std::to_string(level) + " row " + std::to_string(i) + " ";
    if (expectedName(i) != r.name)
      out.push_back(where + "is named " + r.name + ", wants " + expectedName(i));
    if (r.x < L::kMinX || r.x > L::kMaxX || r.y < L::kMinY || r.y > L::kMaxY)
      out.push_back(where + "has its centre outside the shipped range");
    const Box b = squareOf(r);
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > L::kPictureWidth || b.y1 > L::kPictureHeight)
      out.push_back(where + "reaches past the picture's edge");
    if (r.size * L::kOfferedScale * std::sqrt(0.5) > L::kDiscRadius)
      out.push_back(where + "does not fit its disc");
    if (i >= L::kStickers) {
      const L::StickRow& s = rows[static_cast<std::size_t>(i - L::kStickers)];
      if (s.size != r.size) out.push_back(where + "is not as big as its sticker");
      if (std::abs(s.x - r.x) > 12 || std::abs(s.y - r.y) > 12)
        out.push_back(where + "is far from its sticker");
      continue;
    }
    for (int j = 0; j < i; ++j) {
      const Box c = squareOf(rows[static_cast<std::size_t>(j)]);
      if (std::min(b.x1, c.x1) > std::max(b.x0, c.x0) &&
          std::min(b.y1, c.y1) > std::max(b.y0, c.y0))
        out.push_back(where + "overlaps row " + std::to_string(j));
    }
  }
  return out;
}

// Pixels per unit of a surface (1, or 2 for a double-density copy): the maps read from it are
// in its pixels, so distances given in units are scaled by this.
int densityOf(cairo_surface_t* s) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(s, &sx, &sy);
  return sx >= 1.5 ? 2 : 1;
}

// The bare emoji, ink-fitted in the sticker's square inside its outline, rim and inset.
Surface emojiLayer(const std::filesystem::path& svg, int size) {
  Surface s = makeSurface(size, size);
  Cairo cr = makeCairo(s.get());
  const double box = size - 2.0 * (kInset + kRim + kEmojiOutlineWidth);
  drawSvgInkFitted(cr.get(), svg, size / 2.0 - 1, size / 2.0 - 1, box, box);
  cairo_surface_flush(s.get());
  return s;
}

void rgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 1e-9) {
    h = 0;
  } else if (mx == r) {
    h = std::fmod((g - b) / d + 6, 6);
  } else if (mx == g) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  h *= 60;
}
void hsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
  const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
  const int k = static_cast<int>(h / 60) % 6;
  const double rs[] = {c, x, 0, 0, x, c}, gs[] = {x, c, c, x, 0, 0}, bs[] = {0, 0, x, c, c, x};
  r = rs[k] + m, g = gs[k] + m, b = bs[k] + m;
}

// Another colour all over: hues turned by 150 degrees; pale and grey parts are tinted too, so
// a white or brown thing changes as plainly as a coloured one. The dark lines stay.
void recolour(cairo_surface_t* s) {
  cairo_surface_flush(s);
  unsigned char* p = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
            h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(p + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = row[x];
      const double a = (px >> 24) / 255.0;
      if (a <= 0) continue;
      double r = ((px >> 16) & 255) / 255.0 / a, g = ((px >> 8) & 255) / 255.0 / a,
             b = (px & 255) / 255.0 / a;
      double hh, ss, vv;
      rgbToHsv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0), hh, ss, vv);
      if (vv > 0.3) {
        if (ss < 0.25) {
          hh = 290, ss = 0.55;
        } else {
          hh = std::fmod(hh + 150, 360);
        }
      }
      hsvToRgb(hh, ss, vv, r, g, b);
      auto c = [a](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
      };
      row[x] = (px & 0xff000000u) | (c(r) << 16) | (c(g) << 8) | c(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

// Wipes the crumbs a bite leaves: bits of the picture cut off from the rest (the corner of a
// box, a lock of a mane just outside the bite), smaller than `maxArea` square units, with a
// pixel within `reach` units of the bite's centre, and the faint antialiased dust there. Left
// in, the ink outline would ring each as a stray dot. Pieces are told apart by their solid
// pixels (a quarter covered or more), so that a faint fringe joins nothing at one density and
// not at the other.
void wipeCrumbs(cairo_surface_t* s, double cx, double cy, double reach, double maxArea) {
  constexpr std::uint32_t kSolid = 64;
  cairo_surface_flush(s);
  const int d = densityOf(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  auto px = [&](int x, int y) -> std::uint32_t& {
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
  };
  auto solid = [&](int x, int y) { return (px(x, y) >> 24) >= kSolid; };
  auto near = [&](int x, int y) {
    return std::hypot((x + 0.5) / d - cx, (y + 0.5) / d - cy) <= reach;
  };
  std::vector<char> wipe(static_cast<std::size_t>(w) * h, 0), seen(wipe.size(), 0);
  std::vector<int> part, stack;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[static_cast<std::size_t>(y0) * w + x0] || !solid(x0, y0)) continue;
      // One 8-connected piece of solid pixels.
      part.clear();
      stack.assign(1, y0 * w + x0);
      seen[static_cast<std::size_t>(y0) * w + x0] = 1;
      bool nearBite = false;
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        part.push_back(i);
        const int x = i % w, y = i / w;
        nearBite = nearBite || near(x, y);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            char& m = seen[static_cast<std::size_t>(ny) * w + nx];
            if (m || !solid(nx, ny)) continue;
            m = 1;
            stack.push_back(ny * w + nx);
          }
      }
      if (nearBite && part.size() < maxArea * d * d)
        for (int i : part) wipe[static_cast<std::size_t>(i)] = 1;
    }
  // Clear the crumbs with their fringe, and faint dust near the bite that has no solid pixel
  // beside it.
  std::vector<std::size_t> clear;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if ((px(x, y) >> 24) == 0) continue;
      bool crumb = false, besideSolid = false;
      for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
          crumb = crumb || wipe[j];
          besideSolid = besideSolid || (solid(nx, ny) && !wipe[j]);
        }
      if ((crumb && !(solid(x, y) && !wipe[static_cast<std::size_t>(y) * w + x])) ||
          (!besideSolid && near(x, y)))
        clear.push_back(static_cast<std::size_t>(y) * w + x);
    }
  for (std::size_t i : clear) px(static_cast<int>(i % w), static_cast<int>(i / w)) = 0;
  cairo_surface_mark_dirty(s);
}

Surface transformed(cairo_surface_t* src, Wrong wrong) {
  const int d = densityOf(src);
  const int w = cairo_image_surface_get_width(src) / d, h = cairo_image_surface_get_height(src) / d;
  Surface out = makeSurface(w, h);
  Cairo cr = makeCairo(out.get());
  if (wrong == Wrong::UpsideDown) {
    cairo_translate(cr.get(), w, h);
    cairo_scale(cr.get(), -1, -1);
  } else if (wrong == Wrong::Mirrored) {
    cairo_translate(cr.get(), w, 0);
    cairo_scale(cr.get(), -1, 1);
  }
  cairo_set_source_surface(cr.get(), src, 0, 0);
  cairo_paint(cr.get());
  cairo_identity_matrix(cr.get());
  if (wrong == Wrong::MissingPart) {
    // A round bite out of the upper right, as if a piece had been torn off. The ink box is
    // found in pixels and the bite drawn in units.
    const AlphaMap a = AlphaMap::fromSurface(src);
    const double d = densityOf(src);
    int x0 = 0, y0 = 0, x1 = a.width() - 1, y1 = a.height() - 1;
    a.bounds(0.5f, x0, y0, x1, y1);
    const double ux = x0 / d, uy = y0 / d, iw = (x1 - x0 + 1) / d, ih = (y1 - y0 + 1) / d;
    const double bx = ux + iw * 0.8, by = uy + ih * 0.22, br = std::max(iw, ih) * 0.4;
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    art::pathCircle(cr.get(), bx, by, br);
    cairo_fill(cr.get());
    wipeCrumbs(out.get(), bx, by, br + 2, 40);
  }
  cairo_surface_flush(out.get());
  if (wrong == Wrong::Colour) recolour(out.get());
  return out;
}

// The sticker look: the emoji in its ink outline on a white die-cut rim, over a soft shadow.
Surface sticker(cairo_surface_t* bare) {
  const Surface inked = withInkOutline(bare);
  cairo_surface_t* emoji = inked.get();
  const int d = densityOf(emoji);
  const int w = cairo_image_surface_get_width(emoji) / d,
            h = cairo_image_surface_get_height(emoji) / d;
  const AlphaMap rim = AlphaMap::fromSurface(emoji).dilated(kRim * d);
  Surface rimSurface = rim.toSurface(1, 1, 1, 1);
  return art::drawWithShadow(
      w, h,
      [&](cairo_t* cr) {
        cairo_set_source_surface(cr, rimSurface.get(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, emoji, 0, 0);
        cairo_paint(cr);
      },
      kStickerShadow);
}

// The share of the two pictures' inked pixels where they differ plainly (colour or coverage).
double difference(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int inked = 0, differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto u = reinterpret_cast<const std::uint32_t*>(pa + y * sa)[x];
      const auto v = reinterpret_cast<const std::uint32_t*>(pb + y * sb)[x];
      const int au = u >> 24, av = v >> 24;
      if (au < 128 && av < 128) continue;
      ++inked;
      int d = std::abs(au - av);
      for (int sh : {0, 8, 16})
        d = std::max(d, std::abs(int((u >> sh) & 255) - int((v >> sh) & 255)));
      if (d > 64) ++differ;
    }
  return inked ? static_cast<double>(differ) / inked : 0;
}

void writeLevelSheet(GroupContext& ctx, int level, cairo_surface_t* bare,
                     const std::vector<Surface>& stickers, const std::vector<Surface>& variants) {
  const std::filesystem::path dir = ctx.outRoot().parent_path() / "contact-sheets" / "sticks";
  const int gap = 24, header = 40, tray = 110;
  Surface sheet =
      makeSurface(2 * L::kPictureWidth + 3 * gap, L::kPictureHeight + header + gap + 2 * tray);
  Cairo c = makeCairo(sheet.get());
  cairo_t* cr = c.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_move_to(cr, gap, 28);
  const std::string title =
      "stick" + std::to_string(level) + ": " +
      kStickScenes[static_cast<std::size_t>(level - 1)].place +
      "   (left: the play picture, right: the model; below: stickers, variants)";
  cairo_show_text(cr, title.c_str());
  const L::StickLevel& rows = L::kStickerPuzzleLayout[static_cast<std::size_t>(level - 1)];
  for (int side = 0; side < 2; ++side) {
    const double ox = gap + side * (L::kPictureWidth + gap);
    cairo_set_source_surface(cr, bare, ox, header);
    cairo_paint(cr);
    if (side == 0) continue;
    for (int i = 0; i < L::kStickers; ++i) {
      const Box b = squareOf(rows[static_cast<std::size_t>(i)]);
      cairo_set_source_surface(cr, stickers[static_cast<std::size_t>(i)].get(), ox + b.x0,
                               header + b.y0);
      cairo_paint(cr);
    }
  }
  cairo_set_font_size(cr, 12);
  for (int i = 0; i < L::kStickers; ++i) {
    const double x = gap + i * 96, y = header + L::kPictureHeight + gap;
    cairo_set_source_surface(cr, stickers[static_cast<std::size_t>(i)].get(), x, y);
    cairo_paint(cr);
    cairo_set_source_surface(cr, variants[static_cast<std::size_t>(i)].get(), x, y + tray);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.5);
    cairo_move_to(cr, x, y + 100);
    cairo_show_text(cr, rows[static_cast<std::size_t>(i)].name);
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string file = (dir / ("stick" + std::to_string(level) + ".png")).string();
  if (ec || cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    ctx.log("could not write the review sheet " + file);
}

// One sheet of all twenty scenes with their stickers in place, small, to compare the levels.
void writeOverview(GroupContext& ctx, const std::vector<Surface>& finished) {
  const double scale = 0.35;
  const int cw = static_cast<int>(L::kPictureWidth * scale),
            ch = static_cast<int>(L::kPictureHeight * scale);
  const int gap = 8, cols = 5, rows = (L::kLevels + cols - 1) / cols;
  Surface sheet = makeSurface(cols * (cw + gap) + gap, rows * (ch + gap) + gap);
  Cairo c = makeCairo(sheet.get());
  cairo_set_source_rgb(c.get(), 1, 1, 1);
  cairo_paint(c.get());
  for (int i = 0; i < L::kLevels; ++i) {
    cairo_save(c.get());
    cairo_translate(c.get(), gap + (i % cols) * (cw + gap), gap + (i / cols) * (ch + gap));
    cairo_scale(c.get(), scale, scale);
    cairo_set_source_surface(c.get(), finished[static_cast<std::size_t>(i)].get(), 0, 0);
    cairo_paint(c.get());
    cairo_restore(c.get());
  }
  const std::filesystem::path dir = ctx.outRoot().parent_path() / "contact-sheets" / "sticks";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string file = (dir / "all.png").string();
  if (ec || cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    ctx.log("could not write the review sheet " + file);
}

void makeStickerPuzzle(GroupContext& ctx) {
  std::ostringstream problems;
  for (int level = 1; level <= L::kLevels; ++level)
    for (const std::string& p : layoutProblems(level)) problems << "\n  " << p;
  if (!problems.str().empty())
    throw std::runtime_error("the layout table is unsound:" + problems.str());

  std::vector<std::string> reports(L::kLevels);
  std::vector<Surface> finished(L::kLevels);
  ctx.parallelFor(L::kLevels, [&](std::size_t index) {
    const int level = static_cast<int>(index) + 1;
    const std::string folder = "sticks/stick" + std::to_string(level);
    const L::StickLevel& rows = L::kStickerPuzzleLayout[index];
    std::vector<Surface> stickers, variants;
    std::string report;
    for (int i = 0; i < L::kStickers; ++i) {
      const L::StickRow& row = rows[static_cast<std::size_t>(i)];
      const int number = L::kStickers - i;
      const StickArt& a = artOf(level, number);
      Surface emoji = emojiLayer(ctx.twemojiSvgPath(a.codepoints), row.size);
      Surface wrong = transformed(emoji.get(), a.wrong);
      stickers.push_back(sticker(emoji.get()));
      variants.push_back(sticker(wrong.get()));
      // A ratio of pixels: the same test at either density.
      const double diff = difference(stickers.back().get(), variants.back().get());
      if (diff < kMinDifference)
        report += "\n  level " + std::to_string(level) + " " + row.name + " (" + a.what +
                  "): the variant differs on only " + std::to_string(static_cast<int>(diff * 100)) +
                  "%";
      ctx.writePng(stickers.back().get(), folder + row.name);
      ctx.writePng(variants.back().get(),
                   folder + rows[static_cast<std::size_t>(i + L::kStickers)].name);
    }
    // The scene, with a faint ghost where each sticker belongs.
    art::Canvas canvas(L::kPictureWidth, L::kPictureHeight);
    paintBackdrop(canvas.cr(), L::kPictureWidth, L::kPictureHeight, sceneBackdrop(level));
    for (int i = 0; i < L::kStickers; ++i) {
      const Box b = squareOf(rows[static_cast<std::size_t>(i)]);
      const AlphaMap shape = AlphaMap::fromSurface(stickers[static_cast<std::size_t>(i)].get());
      AlphaMap solid(shape.width(), shape.height());
      for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) solid.ref(x, y) = shape.at(x, y) > 0.6f ? 1.f : 0.f;
      Surface ghost = solid.toSurface(1, 1, 1, 0.45);
      const int d = ctx.density();  // the map is in pixels of the sticker: d to a unit
      Surface edge = solid.dilated(2 * d).minus(solid).toSurface(0.3, 0.15, 0.25, 0.35);
      cairo_set_source_surface(canvas.cr(), ghost.get(), b.x0, b.y0);
      cairo_paint(canvas.cr());
      cairo_set_source_surface(canvas.cr(), edge.get(), b.x0, b.y0);
      cairo_paint(canvas.cr());
    }
    ctx.writePng(canvas.surface.get(), folder + "/fondo.png");
    reports[index] = report;
    if (ctx.density() != 1) return;  // the review sheets are drawn once, at one pixel a unit
    writeLevelSheet(ctx, level, canvas.surface.get(), stickers, variants);
    // The scene as the model shows it, for the overview.
    finished[index] = makeSurface(L::kPictureWidth, L::kPictureHeight);
    Cairo fc = makeCairo(finished[index].get());
    cairo_set_source_surface(fc.get(), canvas.surface.get(), 0, 0);
    cairo_paint(fc.get());
    for (int i = 0; i < L::kStickers; ++i) {
      const Box b = squareOf(rows[static_cast<std::size_t>(i)]);
      cairo_set_source_surface(fc.get(), stickers[static_cast<std::size_t>(i)].get(), b.x0, b.y0);
      cairo_paint(fc.get());
    }
  });
  if (ctx.density() == 1) writeOverview(ctx, finished);
  std::string all;
  for (const std::string& r : reports) all += r;
  if (!all.empty()) throw std::runtime_error("the variants are not plainly wrong:" + all);
}

ASSET_GROUP_2X("sticks", makeStickerPuzzle, "npm:@twemoji/svg", "tools/assetgen/sticks/",
               "tools/assetgen/art/", "tools/assetgen/difs/scenery.cpp",
               "tools/assetgen/difs/scenery.hpp", "games/sticker_puzzle/sticker_layout.hpp");

}  // namespace
}  // namespace assetgen::sticks
