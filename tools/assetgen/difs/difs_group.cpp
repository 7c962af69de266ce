// The spot-the-differences levels "difs/": for each of the twenty levels its picture
// "difs/difs<L>/fondo.png" and its twenty objects, each a Twemoji with a soft shadow on a
// square canvas of the size the layout table gives, wearing the house's ink outline, and the
// anti-aliased ring "difs/aro.png" the game puts round every found difference. Before anything
// is written the table is checked (names, bounds, the corners kept clear, overlap) and after
// the objects are drawn their ink is checked (big enough for a finger, each keeping its area
// free); a failed check fails the group. The group is drawn a second time at double density
// for the "@2x" copies. A review sheet of each level with its objects in place is drawn beside
// the asset root, in contact-sheets/difs/.
#include "art/kit.hpp"
#include "core/alpha_map.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "core/svg_image.hpp"
#include "difs/difs_objects.hpp"
#include "difs/scenery.hpp"
#include "difs/scenes.hpp"

// The table lives with the game; both read this one file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/spot_differences/differences_layout.hpp"

namespace assetgen::difs {

namespace L = pimka::difs;

Surface drawScene(int level) {
  using Draw = Surface (*)();
  static constexpr Draw kScenes[] = {
      garden, beach, kitchen,  farm,      underSea, park, toyRoom,   forest, snowyHill, spaceSky,
      town,   party, bathroom, classroom, jungle,   pond, campNight, castle, savanna,   market};
  if (level < 1 || level > 20)
    throw std::out_of_range("no spot-the-differences level " + std::to_string(level));
  return kScenes[level - 1]();
}

namespace {

// The game shows the pictures at 0.99; an object must be at least this many picture pixels
// across its longer side to be 56 canvas units there.
constexpr double kMinInk = 56.0 / 0.99;
// Two objects' squares may overlap by this much (their transparent margins), no more.
constexpr int kOverlapMargin = 6;
// The most of an object's ink that other objects may cover.
constexpr double kMaxCovered = 0.05;
// The object sits in its square with room for its shadow below right.
constexpr int kInset = 4;
constexpr art::Shadow kObjectShadow{2, 3, 2.5, 0.3};
// The found ring: a pink band between white edges, over a soft shadow, all inside its square.
constexpr double kRingBand = 5, kRingEdge = 2;
constexpr art::Shadow kRingShadow{1, 2, 2, 0.25};
static_assert(L::kRingPicture / 2.0 >= L::kRingRadius + kRingBand / 2 + kRingEdge + 6,
              "the ring and its shadow fit the ring's square");

std::string expectedName(int level, int number) {
  const char letter = static_cast<char>('a' + level - 1);
  char buf[16];
  if (level <= 4) {
    std::snprintf(buf, sizeof buf, "/%c%02d.png", letter, number);
  } else {
    std::snprintf(buf, sizeof buf, "/%c%d%s.png", letter, number, number <= 2 ? "_1_" : "");
  }
  return buf;
}

struct Box {
  int x0, y0, x1, y1;
};

Box squareOf(const L::DifsObject& o) {
  return {o.x - o.size / 2, o.y - o.size / 2, o.x - o.size / 2 + o.size, o.y - o.size / 2 + o.size};
}

int overlap1(int a0, int a1, int b0, int b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// Everything wrong with level L's rows, one line each.
std::vector<std::string> layoutProblems(int level) {
  std::vector<std::string> out;
  const L::DifsLevel& rows = L::kDifsLayout[static_cast<std::size_t>(level - 1)];
  std::set<std::string> art;
  for (int i = 0; i < L::kObjectsPerLevel; ++i) {
    const L::DifsObject& o = rows[static_cast<std::size_t>(i)];
    const std::string where = "level " + std::to_string(level) + " row " + std::to_string(i) + " ";
    const std::string want = expectedName(level, 20 - i);
    if (want != o.name) out.push_back(where + "is named " + o.name + ", wants " + want);
    if (o.x < L::kMinX || o.x > L::kMaxX || o.y < L::kMinY || o.y > L::kMaxY)
      out.push_back(where + "has its centre outside the shipped range");
    const Box b = squareOf(o);
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > L::kPictureWidth || b.y1 > L::kPictureHeight)
      out.push_back(where + "reaches past the picture's edge");
    if (o.size < kMinInk + 2 * kInset) out.push_back(where + "is too small for a finger");
    for (const L::KeepClear& k : L::kKeepClear) {
      if (overlap1(b.x0, b.x1, k.x0, k.x1) > 0 && overlap1(b.y0, b.y1, k.y0, k.y1) > 0)
        out.push_back(where + "lies in a corner kept clear for the buttons");
    }
    for (int j = 0; j < i; ++j) {
      const Box c = squareOf(rows[static_cast<std::size_t>(j)]);
      if (overlap1(b.x0, b.x1, c.x0, c.x1) > kOverlapMargin &&
          overlap1(b.y0, b.y1, c.y0, c.y1) > kOverlapMargin)
        out.push_back(where + "covers row " + std::to_string(j));
    }
    const char* cp = kDifsScenes[static_cast<std::size_t>(level - 1)]
                         .objects[static_cast<std::size_t>(i)]
                         .codepoints;
    if (!art.insert(cp).second) out.push_back(where + "repeats the picture " + cp);
  }
  return out;
}

// The object: its emoji fitted inside the ink outline (emoji and outline together fill the
// inset box, so the object is as big as before and its shadow still fits), over a soft shadow.
Surface objectPicture(const std::filesystem::path& svg, int size) {
  const double box = size - 2.0 * kInset;
  const Surface inked = outlinedEmoji(svg, size, size, size / 2.0 - 1, size / 2.0 - 1, box, box);
  return art::drawWithShadow(
      size, size,
      [&](cairo_t* cr) {
        cairo_set_source_surface(cr, inked.get(), 0, 0);
        cairo_paint(cr);
      },
      kObjectShadow);
}

// The ring round a found difference: the signature pink between two white edges, a faint
// white veil inside, over a soft shadow, so it shows on the snow as well as in the night sky.
// Drawn by Cairo with anti-aliasing; the game scales it to each object.
Surface ringPicture() {
  const double c = L::kRingPicture / 2.0, r = L::kRingRadius;
  return art::drawWithShadow(
      L::kRingPicture, L::kRingPicture,
      [&](cairo_t* cr) {
        art::pathCircle(cr, c, c, r);
        art::setColor(cr, art::pal::kWhite, 0.22);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, kRingBand + 2 * kRingEdge);
        art::setColor(cr, art::pal::kWhite);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, kRingBand);
        art::setColor(cr, art::pal::kCrosa);
        cairo_stroke(cr);
      },
      kRingShadow);
}

// What is wrong with the drawn objects of one level: too small, or covered by neighbours.
// The objects may be drawn at any density `d`: their maps are in pixels, d to a unit.
std::vector<std::string> inkProblems(int level, const std::vector<Surface>& objects, int d) {
  std::vector<std::string> out;
  const L::DifsLevel& rows = L::kDifsLayout[static_cast<std::size_t>(level - 1)];
  const int width = L::kPictureWidth * d, height = L::kPictureHeight * d;
  // Which object's ink covers each pixel of the picture (-1: none, -2: two or more).
  std::vector<int> owner(static_cast<std::size_t>(width) * height, -1);
  std::vector<int> ink(objects.size(), 0), covered(objects.size(), 0);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const AlphaMap a = AlphaMap::fromSurface(objects[i].get());
    int x0, y0, x1, y1;
    if (!a.bounds(0.5f, x0, y0, x1, y1)) {
      out.push_back("level " + std::to_string(level) + " row " + std::to_string(i) +
                    " draws nothing");
      continue;
    }
    const double across = std::max(x1 - x0 + 1, y1 - y0 + 1) / static_cast<double>(d);
    if (across < kMinInk)
      out.push_back("level " + std::to_string(level) + " row " + std::to_string(i) + " is only " +
                    std::to_string(across) + " pixels across");
    const Box b = squareOf(rows[i]);
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        if (a.at(x, y) < 0.5f) continue;
        const int px = b.x0 * d + x, py = b.y0 * d + y;
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        int& o = owner[static_cast<std::size_t>(py) * width + px];
        ++ink[i];
        if (o == -1) {
          o = static_cast<int>(i);
        } else {
          if (o >= 0) ++covered[static_cast<std::size_t>(o)];
          ++covered[i];
          o = -2;
        }
      }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (ink[i] > 0 && covered[i] > kMaxCovered * ink[i])
      out.push_back("level " + std::to_string(level) + " row " + std::to_string(i) + " is " +
                    std::to_string(100 * covered[i] / ink[i]) + "% covered by its neighbours");
  }
  return out;
}

// The review sheet: the bare picture and the picture with its objects, side by side, each
// object's square outlined and numbered as its file is.
void writeLevelSheet(GroupContext& ctx, int level, cairo_surface_t* picture,
                     const std::vector<Surface>& objects) {
  const std::filesystem::path dir = ctx.outRoot().parent_path() / "contact-sheets" / "difs";
  const int gap = 24, header = 40;
  Surface sheet = makeSurface(2 * L::kPictureWidth + 3 * gap, L::kPictureHeight + header + gap);
  Cairo cr = makeCairo(sheet.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr.get(), 20);
  cairo_set_source_rgb(cr.get(), 0.2, 0.2, 0.2);
  cairo_move_to(cr.get(), gap, 28);
  const std::string title = "difs" + std::to_string(level) + ": " +
                            kDifsScenes[static_cast<std::size_t>(level - 1)].place;
  cairo_show_text(cr.get(), title.c_str());
  for (int side = 0; side < 2; ++side) {
    const double ox = gap + side * (L::kPictureWidth + gap);
    cairo_set_source_surface(cr.get(), picture, ox, header);
    cairo_paint(cr.get());
    if (side == 0) continue;
    const L::DifsLevel& rows = L::kDifsLayout[static_cast<std::size_t>(level - 1)];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Box b = squareOf(rows[i]);
      cairo_set_source_surface(cr.get(), objects[i].get(), ox + b.x0, header + b.y0);
      cairo_paint(cr.get());
    }
    cairo_set_font_size(cr.get(), 11);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Box b = squareOf(rows[i]);
      cairo_rectangle(cr.get(), ox + b.x0 + 0.5, header + b.y0 + 0.5, b.x1 - b.x0 - 1,
                      b.y1 - b.y0 - 1);
      cairo_set_source_rgba(cr.get(), 0.1, 0.1, 0.6, 0.35);
      cairo_set_line_width(cr.get(), 1);
      cairo_stroke(cr.get());
      cairo_move_to(cr.get(), ox + b.x0 + 2, header + b.y0 + 11);
      cairo_show_text(cr.get(), std::to_string(20 - i).c_str());
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string file = (dir / ("difs" + std::to_string(level) + ".png")).string();
  if (ec || cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    ctx.log("could not write the review sheet " + file);
}

void makeDifs(GroupContext& ctx) {
  std::ostringstream problems;
  for (int level = 1; level <= L::kLevels; ++level)
    for (const std::string& p : layoutProblems(level)) problems << "\n  " << p;
  if (!problems.str().empty())
    throw std::runtime_error("the layout table is unsound:" + problems.str());

  Surface ring = ringPicture();
  ctx.writePng(ring.get(), L::kRingImage);

  std::vector<std::string> inkReport(L::kLevels);
  ctx.parallelFor(L::kLevels, [&](std::size_t index) {
    const int level = static_cast<int>(index) + 1;
    const std::string folder = "difs/difs" + std::to_string(level);
    Surface picture = drawScene(level);
    ctx.writePng(picture.get(), folder + "/fondo.png");
    const L::DifsLevel& rows = L::kDifsLayout[index];
    std::vector<Surface> objects;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const DifsArt& art = kDifsScenes[index].objects[i];
      objects.push_back(objectPicture(ctx.twemojiSvgPath(art.codepoints), rows[i].size));
      ctx.writePng(objects.back().get(), folder + rows[i].name);
    }
    std::string report;
    for (const std::string& p : inkProblems(level, objects, ctx.density())) report += "\n  " + p;
    inkReport[index] = report;
    if (ctx.density() == 1) writeLevelSheet(ctx, level, picture.get(), objects);
  });
  std::string all;
  for (const std::string& r : inkReport) all += r;
  if (!all.empty()) throw std::runtime_error("the drawn objects are unsound:" + all);
}

ASSET_GROUP_2X("difs", makeDifs, "npm:@twemoji/svg", "tools/assetgen/difs/", "tools/assetgen/art/",
               "games/spot_differences/differences_layout.hpp");

}  // namespace
}  // namespace assetgen::difs
