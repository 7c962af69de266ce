// The seats of the hidden details (see find_seats.hpp).
#include "find/find_seats.hpp"

#include <set>
#include <sstream>

#include "art/kit.hpp"
#include "difs/scenery.hpp"

namespace assetgen::find {
namespace {

using namespace art;
using sticks::Ground;
using sticks::Sky;
namespace sc = assetgen::difs;

// No seat reaches further than this from its spot: with the spots 88 apart, a neighbour's seat
// stays out of a close-up's window (radius 44), outline included.
constexpr double kSeatHalfWidth = 42;

// What flies (birds, insects, aircraft, what the sky holds, balloons, kites, notes and
// sparkles), and what swims.
constexpr const char* kFlyers =
    "1f426 1f99c 1f989 1f985 1f987 1f54a 1f986 1f98b 1f41d 1f41e 1fab0 1f99f 1f388 1fa81 2708 "
    "1f6e9 1f6eb 1f6ec 1f681 1fa82 1f680 1f6f8 1f6f0 1fa90 1f319 1f31b 2b50 1f31f 1f320 2604 "
    "2601 26c5 1f324 1f327 1f328 1f308 2744 1f386 1f387 2728 1f4ab 1f409 1f9da 1f9b8 1f38f 1f3b5 "
    "1f3b6 1f496 1f30d 1f30e 1f311 1f315 1f6a1 1fabd 1fae7 2600 1f47c 1f38a";
constexpr const char* kSwimmers =
    "1f41f 1f420 1f421 1f419 1f990 1f991 1f988 1f422 1fabc 1f42c 1f433 1f40b 1f9ad 1f93f 1fae7 "
    "1f9dc";

std::set<std::string> setOf(const char* text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

bool indoors(const sticks::Backdrop& b) {
  return b.sky == Sky::Wall;
}
bool underWater(const sticks::Backdrop& b) {
  return b.sky == Sky::Deep;
}

void contactShadow(cairo_t* cr, double x, double foot) {
  cairo_save(cr);
  cairo_translate(cr, x, foot);
  cairo_scale(cr, 1.0, 0.22);
  pathCircle(cr, 0, 0, 26);
  cairo_restore(cr);
  setColor(cr, pal::kInk, 0.22);
  cairo_fill(cr);
}

// The low thing in front of a half-hidden detail, in the ground's own kind, its top at `line`
// and reaching below the detail's feet at `foot`.
void hider(cairo_t* cr, const sticks::Backdrop& b, double x, double line, double foot) {
  switch (b.ground) {
    case Ground::Grass:
    case Ground::Earth:
      sc::bush(cr, x, line + 0.31 * 74, 74, b.land.darker(0.12));  // 37 each side
      break;
    case Ground::Snow:
      sc::bush(cr, x, line + 0.31 * 76, 76, pal::kWhite);
      break;
    case Ground::Sand:
    case Ground::Seabed:
      sc::rock(cr, x, (line + foot + 6) / 2, 80, foot + 6 - line, b.land.darker(0.1));  // 40
      break;
    case Ground::Water:
      sc::rock(cr, x, (line + foot + 6) / 2, 80, foot + 6 - line, pal::kGrey);
      break;
    case Ground::Boards:
    case Ground::Deck:
    case Ground::Tiles:
    case Ground::Paving: {
      // A wooden crate's front, a plank line across it.
      const double h = foot + 8 - line;
      pathRoundedRect(cr, x - 34, line, 68, h, 5);
      fillOutlinedV(cr, pal::kWood.lighter(0.1), pal::kWood.darker(0.1), 0.7);
      cairo_new_path(cr);
      cairo_move_to(cr, x - 30, line + h / 2);
      cairo_line_to(cr, x + 30, line + h / 2);
      setColor(cr, pal::kWood.darker(0.3));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    }
  }
}

void shelf(cairo_t* cr, double x, double foot) {
  // Two brackets under a plank, the detail standing on the plank.
  for (double bx : {x - 24, x + 24}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 4, foot + 7);
    cairo_line_to(cr, bx + 4, foot + 7);
    cairo_line_to(cr, bx, foot + 19);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kWood.darker(0.15), 0.5);
  }
  pathRoundedRect(cr, x - 40, foot - 1, 80, 9, 3);
  fillOutlinedV(cr, pal::kWood.lighter(0.12), pal::kWood.darker(0.05), 0.6);
}

}  // namespace

Seat placeSeat(const sticks::Backdrop& b, int y) {
  // A detail's picture fills 58 units round its spot: below the horizon its feet are on the
  // ground.
  if (y + 28 >= b.horizon) return Seat::Ground;
  return indoors(b) ? Seat::Shelf : Seat::Air;
}

bool livesInAir(const sticks::Backdrop& b, const std::string& emoji) {
  static const std::set<std::string> flyers = setOf(kFlyers), swimmers = setOf(kSwimmers);
  return underWater(b) ? swimmers.count(emoji) > 0 : flyers.count(emoji) > 0;
}

const char* airPool(const sticks::Backdrop& b) {
  return underWater(b) ? kSwimmers : kFlyers;
}

Seat seatForNonFlyer(const sticks::Backdrop& b) {
  if (indoors(b)) return Seat::Shelf;
  return underWater(b) ? Seat::Bubble : Seat::Cloud;
}

void paintSeat(cairo_t* cr, const sticks::Backdrop& b, Seat seat, double x, double y, InkSpan ink,
               bool half, bool front) {
  const double foot = y + ink.bottom;
  // The line across the detail above which it shows: two thirds of its ink, so that a flat
  // picture (a car, a bus) still shows its windows over a crate.
  const double line = y + ink.top + 0.65 * (ink.bottom - ink.top);
  switch (seat) {
    case Seat::Air:
      return;
    case Seat::Ground:
      if (!front) contactShadow(cr, x, foot);
      if (front && half) hider(cr, b, x, line, foot);
      return;
    case Seat::Shelf:
      if (!front) shelf(cr, x, foot);
      return;
    case Seat::Bubble:
      // Carried up in a big soap-clear bubble: a pale rim and a gleam over the detail.
      if (!front) return;
      pathCircle(cr, x, y, 36);  // under kSeatHalfWidth with its rim
      setColor(cr, pal::kWhite, 0.18);
      cairo_fill_preserve(cr);
      setColor(cr, pal::kWhite, 0.85);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 28, -2.6, -1.7);
      setColor(cr, pal::kWhite, 0.9);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      return;
    case Seat::Cloud:
      if (front) sc::cloud(cr, x, line + 17, kSeatHalfWidth * 2, 34, 1.0);
      return;
  }
}

}  // namespace assetgen::find
