// The hidden-object panoramas "find/": twenty wide pictures "find/fondo<L>.png" (1920 x 720),
// each a busy place drawn with the backdrop painter, with one hidden detail (a Twemoji in the
// house's ink outline, with a soft shadow, sitting on the ground, a shelf or a cloud, in a bubble,
// or flying) at every spot of the level's list in
// games/hidden_objects/hidden_object_spots.hpp, and the mask "find/circlemask.png" whose white disc
// is the round window of a close-up. Before drawing the spot lists are checked (inside the
// panorama, far enough apart that each close-up shows one detail only, no picture twice in a
// level); a failed check fails the group. Review sheets of each level with its spots numbered go to
// contact-sheets/find/. The group is drawn a second time at double density for the "@2x" copies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "core/svg_image.hpp"
#include "find/find_scenes.hpp"
#include "find/find_seats.hpp"
#include "find/find_themes.hpp"
#include "games/hidden_objects/hidden_object_spots.hpp"
#include "sticks/backdrop.hpp"

namespace assetgen::find {
namespace {

namespace F = pimka::hidden_objects;

constexpr int kDetailBox = F::kDetailBox;
constexpr int kDetailCanvas = 72;
constexpr art::Shadow kDetailShadow{2, 3, 2.5, 0.35};
constexpr double kMinSpacing = F::kMinSpacing;
static_assert(F::kMinSpacing >= F::kCloseUpRadius + F::kDetailBox * 0.75);
constexpr int kMaskSize = 100;

std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// What stands at one spot: its picture and its seat, and whether it is half hidden.
struct Detail {
  std::string emoji;
  Seat seat = Seat::Ground;
  bool half = false;
};

// The detail of every spot of a level, in list order. A spot in the air takes the next
// picture that lives there (what flies, or under water what swims), the others the next one
// that does not, each from the place's own things, the shared pool and then all that lives in the
// air, each once; when the air's pictures run out, a spot in the air takes another and a seat for
// it (a shelf, a bubble, a cloud). Every other spot on the ground hides half behind something low.
// A place listed twice shows one detail for both listings.
std::vector<Detail> detailsOf(int level) {
  const auto spots = F::kSpots[static_cast<std::size_t>(level - 1)];
  const sticks::Backdrop backdrop = panoramaBackdrop(level);
  std::vector<std::string> pool;
  std::set<std::string> seen;
  for (const char* text :
       {kFindThemes[static_cast<std::size_t>(level - 1)].pool, kSharedPool, airPool(backdrop)})
    for (const std::string& w : words(text))
      if (seen.insert(w).second) pool.push_back(w);
  std::vector<bool> used(pool.size(), false);
  auto take = [&](bool inAir) -> std::string {
    for (std::size_t k = 0; k < pool.size(); ++k)
      if (!used[k] && livesInAir(backdrop, pool[k]) == inAir) {
        used[k] = true;
        return pool[k];
      }
    return {};
  };
  std::vector<Detail> out;
  std::map<std::pair<int, int>, Detail> byPlace;
  int onGround = 0;
  for (const F::Spot& s : spots) {
    auto it = byPlace.find({s.x, s.y});
    if (it != byPlace.end()) {
      out.push_back(it->second);
      continue;
    }
    Detail d;
    d.seat = placeSeat(backdrop, s.y);
    if (d.seat == Seat::Air) {
      d.emoji = take(true);
      if (d.emoji.empty()) d.seat = seatForNonFlyer(backdrop), d.emoji = take(false);
    } else {
      d.emoji = take(false);
      if (d.emoji.empty()) d.emoji = take(true);
      if (d.seat == Seat::Ground) d.half = onGround++ % 2 == 1;
    }
    if (d.emoji.empty())
      throw std::runtime_error("level " + std::to_string(level) + " has more spots than pictures");
    out.push_back(d);
    byPlace[{s.x, s.y}] = d;
  }
  return out;
}

std::vector<std::string> spotProblems(int level) {
  std::vector<std::string> out;
  const auto spots = F::kSpots[static_cast<std::size_t>(level - 1)];
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const F::Spot& s = spots[i];
    const std::string where =
        "level " + std::to_string(level) + " spot " + std::to_string(i + 1) + " ";
    if (s.x < F::kMinX || s.x > F::kMaxX || s.y < F::kMinY || s.y > F::kMaxY)
      out.push_back(where + "lies outside the details' range");
    for (std::size_t j = 0; j < i; ++j) {
      const double d = std::hypot(s.x - spots[j].x, s.y - spots[j].y);
      if (d > 0 && d < kMinSpacing)
        out.push_back(where + "is only " + std::to_string(static_cast<int>(d)) + " from spot " +
                      std::to_string(j + 1));
    }
  }
  return out;
}

// A detail: its emoji fitted inside the ink outline, so emoji and outline together fill the
// detail's box (and the spacing of the spots still keeps neighbours out of a close-up).
Surface detailPicture(const std::filesystem::path& svg) {
  const Surface inked = outlinedEmoji(svg, kDetailCanvas, kDetailCanvas, kDetailCanvas / 2.0 - 1,
                                      kDetailCanvas / 2.0 - 1, kDetailBox, kDetailBox);
  return art::drawWithShadow(
      kDetailCanvas, kDetailCanvas,
      [&](cairo_t* cr) {
        cairo_set_source_surface(cr, inked.get(), 0, 0);
        cairo_paint(cr);
      },
      kDetailShadow);
}

// The rows a detail's ink covers (its soft shadow left out), in units from its spot: a flat
// picture (a car, a bus) stands on its own wheels, not on the bottom of its box.
InkSpan inkSpanOf(cairo_surface_t* detail) {
  cairo_surface_flush(detail);
  const int w = cairo_image_surface_get_width(detail), h = cairo_image_surface_get_height(detail);
  const int stride = cairo_image_surface_get_stride(detail);
  const unsigned char* data = cairo_image_surface_get_data(detail);
  const double unit = static_cast<double>(h) / kDetailCanvas;
  int top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) > 160) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        break;
      }
  }
  if (bottom < 0) return {};
  // The picture is painted with its canvas's centre one unit right of and below the spot.
  const double offset = -kDetailCanvas / 2.0 + 1;
  return {top / unit + offset, (bottom + 1) / unit + offset};
}

Surface circleMask() {
  Surface s = makeSurface(kMaskSize, kMaskSize);
  Cairo cr = makeCairo(s.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  art::pathCircle(cr.get(), kMaskSize / 2.0, kMaskSize / 2.0, F::kCloseUpRadius);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_fill(cr.get());
  cairo_surface_flush(s.get());
  return s;
}

void writeLevelSheet(GroupContext& ctx, int level, cairo_surface_t* panorama) {
  const std::filesystem::path dir = ctx.outRoot().parent_path() / "contact-sheets" / "find";
  const int header = 40;
  Surface sheet = makeSurface(F::kPanoramaWidth, F::kPanoramaHeight + header);
  Cairo c = makeCairo(sheet.get());
  cairo_t* cr = c.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, panorama, 0, header);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_move_to(cr, 16, 28);
  const auto spots = F::kSpots[static_cast<std::size_t>(level - 1)];
  const std::string title = "find" + std::to_string(level) + ": " +
                            kFindThemes[static_cast<std::size_t>(level - 1)].place + ", " +
                            std::to_string(spots.size()) + " spots (rings: the close-up windows)";
  cairo_show_text(cr, title.c_str());
  cairo_set_font_size(cr, 12);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    art::pathCircle(cr, spots[i].x, header + spots[i].y, F::kCloseUpRadius);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.6, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, spots[i].x - F::kCloseUpRadius, header + spots[i].y - F::kCloseUpRadius + 10);
    cairo_show_text(cr, std::to_string(i + 1).c_str());
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string file = (dir / ("find" + std::to_string(level) + ".png")).string();
  if (ec || cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    ctx.log("could not write the review sheet " + file);
}

// Two sheets of ten panoramas each, small, to compare the levels.
void writeOverviews(GroupContext& ctx, const std::vector<Surface>& panoramas) {
  const double scale = 0.25;
  const int cw = static_cast<int>(F::kPanoramaWidth * scale),
            ch = static_cast<int>(F::kPanoramaHeight * scale);
  const int gap = 8, perSheet = 10, cols = 2;
  const std::filesystem::path dir = ctx.outRoot().parent_path() / "contact-sheets" / "find";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int sheetNo = 0; sheetNo < F::kLevels / perSheet; ++sheetNo) {
    Surface sheet = makeSurface(cols * (cw + gap) + gap, perSheet / cols * (ch + gap) + gap);
    Cairo c = makeCairo(sheet.get());
    cairo_set_source_rgb(c.get(), 1, 1, 1);
    cairo_paint(c.get());
    for (int k = 0; k < perSheet; ++k) {
      cairo_save(c.get());
      cairo_translate(c.get(), gap + (k % cols) * (cw + gap), gap + (k / cols) * (ch + gap));
      cairo_scale(c.get(), scale, scale);
      cairo_set_source_surface(
          c.get(), panoramas[static_cast<std::size_t>(sheetNo * perSheet + k)].get(), 0, 0);
      cairo_paint(c.get());
      cairo_restore(c.get());
    }
    const std::string file = (dir / ("all" + std::to_string(sheetNo + 1) + ".png")).string();
    if (ec || cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
      ctx.log("could not write the review sheet " + file);
  }
}

void makeFind(GroupContext& ctx) {
  std::ostringstream problems;
  for (int level = 1; level <= F::kLevels; ++level)
    for (const std::string& p : spotProblems(level)) problems << "\n  " << p;
  if (!problems.str().empty())
    throw std::runtime_error("the spot lists are unsound:" + problems.str());

  Surface mask = circleMask();
  ctx.writePng(mask.get(), "find/circlemask.png");
  std::vector<Surface> panoramas(F::kLevels);
  ctx.parallelFor(F::kLevels, [&](std::size_t index) {
    const int level = static_cast<int>(index) + 1;
    art::Canvas canvas(F::kPanoramaWidth, F::kPanoramaHeight);
    const auto spots = F::kSpots[index];
    const sticks::Backdrop backdrop = panoramaBackdrop(level);
    sticks::paintBackdrop(canvas.cr(), F::kPanoramaWidth, F::kPanoramaHeight, backdrop);
    const std::vector<Detail> details = detailsOf(level);
    if (ctx.density() == 1) {
      // The build log tells where the level's details sit.
      int air = 0, ground = 0, half = 0, shelf = 0, other = 0;
      for (const Detail& d : details) {
        air += d.seat == Seat::Air;
        ground += d.seat == Seat::Ground;
        half += d.half;
        shelf += d.seat == Seat::Shelf;
        other += d.seat == Seat::Cloud || d.seat == Seat::Bubble;
      }
      ctx.log("fondo" + std::to_string(level) + ": " + std::to_string(air) + " in the air, " +
              std::to_string(ground) + " on the ground (" + std::to_string(half) +
              " half hidden), " + std::to_string(shelf) + " on shelves, " + std::to_string(other) +
              " in a cloud or bubble");
    }
    std::set<std::pair<int, int>> drawn;
    for (std::size_t i = 0; i < spots.size(); ++i) {
      if (!drawn.insert({spots[i].x, spots[i].y}).second) continue;
      const Detail& detail = details[i];
      Surface d = detailPicture(ctx.twemojiSvgPath(detail.emoji));
      const InkSpan ink = inkSpanOf(d.get());
      paintSeat(canvas.cr(), backdrop, detail.seat, spots[i].x, spots[i].y, ink, detail.half,
                false);
      cairo_set_source_surface(canvas.cr(), d.get(), spots[i].x - kDetailCanvas / 2.0 + 1,
                               spots[i].y - kDetailCanvas / 2.0 + 1);
      cairo_paint(canvas.cr());
      paintSeat(canvas.cr(), backdrop, detail.seat, spots[i].x, spots[i].y, ink, detail.half, true);
    }
    ctx.writePng(canvas.surface.get(), "find/fondo" + std::to_string(level) + ".png");
    if (ctx.density() != 1) return;  // the review sheets are drawn once, at one pixel a unit
    writeLevelSheet(ctx, level, canvas.surface.get());
    panoramas[index] = std::move(canvas.surface);
  });
  if (ctx.density() == 1) writeOverviews(ctx, panoramas);
}

ASSET_GROUP_2X("find", makeFind, "npm:@twemoji/svg", "tools/assetgen/find/",
               "tools/assetgen/sticks/", "tools/assetgen/art/", "tools/assetgen/difs/scenery.cpp",
               "tools/assetgen/difs/scenery.hpp", "games/hidden_objects/hidden_object_spots.hpp");

}  // namespace
}  // namespace assetgen::find
