// The "room" group: Pimka's bedroom "room/room.png" (wide enough for the room's scroll range),
// the objects shop button, and the shops' pieces: panel, frame, tab strip, the six tabs with
// their category pictures (drawn from the wardrobe itself) and the price tag.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/ui_parts.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/svg_image.hpp"
#include "room/room_layout.hpp"
#include "zp/wardrobe.hpp"

namespace assetgen::room {
namespace {

namespace L = pimka::room_layout;
namespace pal = art::pal;
using art::Canvas;
using art::fillOutlined;
using art::fillOutlinedV;
using art::pathCircle;
using art::pathEllipse;
using art::pathHeart;
using art::pathRoundedRect;
using art::pathStar;
using art::Rgb;
using art::setColor;
using art::strokeDevice;

constexpr double kPi = 3.14159265358979323846;
// The line where wall meets floor. Things that stand in the room reach below it: the bed's boards
// end at kFloorY + 30 = 596, so they stand on the planks and not on the skirting board.
constexpr double kFloorY = 566;

// Painted back to front: sky, clipped scenery, frame and bars, sill, curtains, rod. The x, y, w, h
// are the middle line of the frame, and the rest reaches outside them: for the bedroom's window
// (200, 150, 300, 260) the rod runs from 120 to 580.
void window(cairo_t* cr, double x, double y, double w, double h) {
  // Curtains behind the frame's sides, the sky with a sun and clouds, the white frame.
  pathRoundedRect(cr, x, y, w, h, 26);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.80, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.84, 0.94, 1.0);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // The clip keeps sun, clouds and hill inside the rounded corners. It has to be dropped by the
  // restore below before the frame is stroked, since half of that stroke lies outside the pane.
  cairo_save(cr);
  pathRoundedRect(cr, x, y, w, h, 26);
  cairo_clip(cr);
  pathCircle(cr, x + w * 0.74, y + h * 0.28, 34);
  fillOutlinedV(cr, pal::kYellow, pal::kSun, 0.8);
  art::pathCloud(cr, x + w * 0.3, y + h * 0.3, 120, 56);
  fillOutlined(cr, pal::kWhite, 0.7);
  art::pathCloud(cr, x + w * 0.62, y + h * 0.62, 90, 40);
  fillOutlined(cr, pal::kWhite, 0.7);
  // A hill and a tree far away.
  cairo_move_to(cr, x, y + h);
  cairo_curve_to(cr, x + w * 0.3, y + h * 0.7, x + w * 0.7, y + h * 0.78, x + w, y + h * 0.86);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  setColor(cr, pal::kGrass);
  cairo_fill(cr);
  cairo_restore(cr);
  // Filling and clipping both used up the earlier paths, so the outline is laid again. The 18-unit
  // stroke sits 9 units on each side of it, and the preserve keeps the path for the ink stroke
  // that follows.
  pathRoundedRect(cr, x, y, w, h, 26);
  cairo_set_line_width(cr, 18);
  setColor(cr, pal::kWhite);
  cairo_stroke_preserve(cr);
  art::strokeInk(cr);
  cairo_move_to(cr, x + w / 2, y + 6);
  cairo_line_to(cr, x + w / 2, y + h - 6);
  cairo_move_to(cr, x + 6, y + h / 2);
  cairo_line_to(cr, x + w - 6, y + h / 2);
  art::strokeBand(cr, 10, pal::kWhite);
  // The sill.
  pathRoundedRect(cr, x - 24, y + h - 4, w + 48, 22, 8);
  fillOutlinedV(cr, pal::kWhite, pal::kCream);
  // Curtains, gathered by a tie.
  for (int s = 0; s < 2; ++s) {
    // dir mirrors one set of offsets for the two sides. With x = 200 and w = 300 the left curtain
    // hangs from 150 to 250 at the top and the right one from 550 to 450, each covering 50 units
    // of the window.
    const double cx = s == 0 ? x - 20 : x + w + 20, dir = s == 0 ? 1 : -1;
    cairo_move_to(cr, cx - dir * 30, y - 40);
    cairo_line_to(cr, cx + dir * 70, y - 40);
    cairo_curve_to(cr, cx + dir * 60, y + h * 0.3, cx + dir * 10, y + h * 0.5, cx + dir * 40,
                   y + h + 40);
    cairo_line_to(cr, cx - dir * 30, y + h + 40);
    cairo_close_path(cr);
    fillOutlinedV(cr, pal::kCrosa.lighter(0.25), pal::kCrosa);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx + dir * (4 + i * 16), y - 36);
      cairo_curve_to(cr, cx + dir * (i * 14), y + h * 0.4, cx + dir * (i * 6), y + h * 0.6,
                     cx + dir * (i * 12), y + h + 36);
    }
    strokeDevice(cr, pal::kPinkDeep, 3, 0.35);
    pathRoundedRect(cr, cx - 4 + dir * 6, y + h * 0.52, 34, 16, 8);
    fillOutlined(cr, pal::kSun, 0.7);
  }
  // The rod comes last to hide the curtains' straight tops: they start at y - 40, and the rod
  // covers y - 52 to y - 36.
  pathRoundedRect(cr, x - 80, y - 52, w + 160, 16, 8);
  fillOutlined(cr, pal::kWood);
}

void shelf(cairo_t* cr, double x, double y, double w) {
  // The brackets go first and start at y + 12, so the 18-unit board painted after them hides their
  // upper edge. The shelf's top surface is y itself.
  for (double bx : {x + 30, x + w - 30}) {
    cairo_move_to(cr, bx - 8, y + 12);
    cairo_line_to(cr, bx - 8, y + 40);
    cairo_line_to(cr, bx + 16, y + 12);
    cairo_close_path(cr);
    fillOutlined(cr, pal::kWood.darker(0.15), 0.8);
  }
  pathRoundedRect(cr, x, y, w, 18, 6);
  fillOutlinedV(cr, pal::kWood.lighter(0.2), pal::kWood);
}

// The picture is drawn with (0, 0) at the frame's centre, and the save and restore undo that shift
// and any state it sets. It is not clipped: what it draws beyond the mat lands on the wooden rim,
// which is 14 units wide.
void frame(cairo_t* cr, double cx, double cy, double w, double h, Rgb mat,
           const std::function<void(cairo_t*)>& picture) {
  pathRoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 14);
  fillOutlinedV(cr, pal::kWood.lighter(0.25), pal::kWood);
  pathRoundedRect(cr, cx - w / 2 + 14, cy - h / 2 + 14, w - 28, h - 28, 8);
  fillOutlined(cr, mat, 0.7);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  picture(cr);
  cairo_restore(cr);
}

// x is the headboard's left edge and x + w is close to the footboard's middle. The parts overlap,
// so their order matters: headboard, mattress, pillow, blanket over both, then the footboard over
// the blanket's end.
void bed(cairo_t* cr, double x, double w) {
  const double top = 330;
  // Headboard: a big rounded board with a heart.
  cairo_move_to(cr, x, kFloorY + 30);
  cairo_line_to(cr, x, top + 60);
  cairo_curve_to(cr, x, top - 10, x + 170, top - 10, x + 170, top + 60);
  cairo_line_to(cr, x + 170, kFloorY + 30);
  cairo_close_path(cr);
  fillOutlinedV(cr, pal::kPinkDeep.lighter(0.25), pal::kPinkDeep);
  pathHeart(cr, x + 85, top + 60, 64);
  fillOutlined(cr, pal::kPinkLight, 0.7);
  // Mattress, blanket and pillow.
  pathRoundedRect(cr, x + 120, top + 150, w - 120, 60, 20);
  fillOutlined(cr, pal::kWhite);
  pathRoundedRect(cr, x + 130, top + 110, 140, 56, 26);
  fillOutlinedV(cr, pal::kWhite, pal::kCream);
  cairo_move_to(cr, x + 250, top + 120);
  cairo_curve_to(cr, x + 300, top + 100, x + w - 40, top + 100, x + w, top + 130);
  cairo_line_to(cr, x + w + 10, top + 230);
  cairo_curve_to(cr, x + w - 60, top + 246, x + 320, top + 246, x + 240, top + 228);
  cairo_close_path(cr);
  // The blanket's outline is needed three times, for the fill, the clip and the ink, and the first
  // two clear the current path. The copy belongs to this function and must be destroyed after its
  // last use.
  cairo_path_t* blanket = cairo_copy_path(cr);
  setColor(cr, pal::kCrosa);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, blanket);
  cairo_clip(cr);
  // The grid of hearts is wider than the blanket on purpose of the clip: at w = 480 the blanket
  // ends near x + 490 while the last column reaches x + 743. Odd rows shift by 21, half a column.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 12; ++c)
      pathHeart(cr, x + 260 + c * 42 + (r % 2) * 21, top + 124 + r * 26, 15);
  setColor(cr, pal::kWhite, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, blanket);
  cairo_path_destroy(blanket);
  art::strokeInk(cr);
  // The footboard.
  pathRoundedRect(cr, x + w - 16, top + 110, 34, kFloorY + 30 - top - 110, 14);
  fillOutlinedV(cr, pal::kPinkDeep.lighter(0.25), pal::kPinkDeep);
  pathCircle(cr, x + w + 1, top + 110, 14);
  fillOutlined(cr, pal::kPinkLight);
}

void rug(cairo_t* cr, double cx, double cy) {
  // The fringe is a ring of circles centred on the rug's edge. The ellipse painted next covers
  // their inner halves, leaving scallops of up to 16 units. With cy = 640 the topmost circle
  // reaches 640 - 58 - 16 = 566, just touching kFloorY.
  for (int i = 0; i < 28; ++i) {
    const double a = i * 2 * kPi / 28;
    pathCircle(cr, cx + std::cos(a) * 300, cy + std::sin(a) * 58, 16);
  }
  setColor(cr, pal::kLilac.lighter(0.3));
  cairo_fill(cr);
  pathEllipse(cr, cx, cy, 300, 58);
  fillOutlinedV(cr, pal::kLilac.lighter(0.2), pal::kLilac);
  pathEllipse(cr, cx, cy, 220, 40);
  cairo_set_line_width(cr, 10);
  setColor(cr, pal::kWhite, 0.6);
  cairo_stroke(cr);
  pathHeart(cr, cx, cy, 50);
  setColor(cr, pal::kCrosa, 0.8);
  cairo_fill(cr);
}

// One flat picture, painted from the wall forwards, so a piece covers whatever was drawn before
// it. The bed and the rug come last to stand in front of wall, skirting board and floor.
Surface roomPicture() {
  const int W = L::kRoomWidth, H = L::kRoomHeight;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // Wallpaper: soft pink stripes with little hearts.
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, kFloorY);
  cairo_pattern_add_color_stop_rgb(wall, 0, 1.0, 0.84, 0.91);
  cairo_pattern_add_color_stop_rgb(wall, 1, 1.0, 0.76, 0.87);
  cairo_rectangle(cr, 0, 0, W, kFloorY);
  cairo_set_source(cr, wall);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  for (int x = 0; x < W; x += 90) cairo_rectangle(cr, x, 0, 40, kFloorY);
  setColor(cr, pal::kWhite, 0.18);
  cairo_fill(cr);
  // Stripes are 40 wide in steps of 90, so x = 65 is the middle of the plain gap from 40 to 90.
  // Odd rows shift by 45 to 110, the middle of the next stripe. The last row, at 40 + 7 * 68 =
  // 516, stays above the skirting board.
  for (int r = 0; r < 8; ++r)
    for (int x = 65 + (r % 2) * 45; x < W; x += 90) pathHeart(cr, x, 40 + r * 68, 16);
  setColor(cr, pal::kWhite, 0.45);
  cairo_fill(cr);
  // Floor: warm planks.
  cairo_rectangle(cr, 0, kFloorY, W, H - kFloorY);
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, kFloorY, 0, H);
  cairo_pattern_add_color_stop_rgb(floor, 0, 0.93, 0.76, 0.58);
  cairo_pattern_add_color_stop_rgb(floor, 1, 0.86, 0.64, 0.45);
  cairo_set_source(cr, floor);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // Starts at 1 because row 0 would draw a seam on the wall line. The i * 3 makes the seams drift
  // down a little more with each row; the joints below use the same formula for their tops and
  // must change with it.
  for (int i = 1; i < 5; ++i) {
    const double y = kFloorY + i * (H - kFloorY) / 5.0 + i * 3;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  strokeDevice(cr, pal::kBrown, 2, 0.25);
  art::Dice dice(17);
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 9; ++k) {
      const double y0 = kFloorY + i * (H - kFloorY) / 5.0 + i * 3;
      const double x = dice.uniform(0, W);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y0 + (H - kFloorY) / 5.0);
    }
  strokeDevice(cr, pal::kBrown, 2, 0.2);
  // Skirting board.
  cairo_rectangle(cr, -10, kFloorY - 18, W + 20, 22);
  fillOutlinedV(cr, pal::kWhite, pal::kCream);

  window(cr, 200, 150, 300, 260);
  // Shelves (the child may put toys on them) and framed pictures.
  shelf(cr, 660, 240, 260);
  shelf(cr, 700, 370, 220);
  frame(cr, 1130, 230, 150, 170, pal::kSkyLight, [](cairo_t* cr) {
    art::pathStar(cr, 0, 0, 44, 20, 5);
    fillOutlinedV(cr, pal::kYellow, pal::kSun);
  });
  frame(cr, 1660, 210, 190, 140, pal::kPinkPale, [](cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
      cairo_new_path(cr);
      // y grows downwards, so the sweep from kPi to 2 * kPi is the upper half of the circle. Radii
      // fall by 12 (80, 68, 56, 44, 32) under bands of 10, which leaves a gap of 2.
      cairo_arc(cr, 0, 44, 80 - i * 12, kPi, 2 * kPi);
      art::strokeBand(cr, 10, art::rainbow(i));
    }
  });
  frame(cr, 1350, 300, 110, 110, pal::kMint.lighter(0.5),
        [](cairo_t* cr) { art::candyHeart(cr, 0, 0, 52, pal::kCrosa); });
  // A bunting across the top.
  for (int seg = 0; seg < 6; ++seg) {
    const double x0 = seg * 360 - 20, x1 = x0 + 360;
    cairo_move_to(cr, x0, 36);
    cairo_curve_to(cr, x0 + 120, 86, x1 - 120, 86, x1, 36);
    strokeDevice(cr, pal::kInk, 3, 0.6);
    for (int f = 0; f < 6; ++f) {
      const double t = (f + 0.5) / 6, x = x0 + t * 360;
      // This is the cord's own curve: with ends at 36 and both controls at 86, its height is 36 +
      // 150 * t * (1 - t), and evenly spaced controls make x linear in t. At t = 0.5 both give
      // 73.5. Change the cord and this line together, or the flags come off it.
      const double y = 36 + 4 * 50 * t * (1 - t) * 0.75;
      cairo_move_to(cr, x - 20, y);
      cairo_line_to(cr, x + 20, y);
      cairo_line_to(cr, x, y + 42);
      cairo_close_path(cr);
      // The colour number runs on across the segments, from 0 to 35, so the sequence does not
      // restart where two cords meet.
      fillOutlined(cr, art::rainbow(seg * 6 + f), 0.7);
    }
  }
  bed(cr, 1460, 480);
  rug(cr, 1100, 640);
  return std::move(c.surface);
}

// The teddy of the objects shop button, in the ink outline its icon neighbours are drawn with
// (the clothes shop's dress beside it), fitted with its outline in a 60-unit box round (cx, cy).
Surface outlinedTeddy(const std::filesystem::path& teddy, double cx, double cy) {
  // The canvas has the button's own 128 x 128 size, so cx and cy are button coordinates and the
  // caller paints the result at (0, 0).
  return outlinedEmoji(teddy, 128, 128, cx, cy, 60, 60, 4);
}

// The objects shop button: the round candy button of the house with a teddy on its face.
Surface objectsButton(bool pressed, const std::filesystem::path& teddy) {
  const Rgb face = pal::kSun.mix(pal::kOrange, 0.35);
  const Rgb base = pressed ? face.darker(0.18) : face;
  return art::drawWithShadow(
      128, 128,
      [&](cairo_t* cr) {
        // Half the lip and half the outline are taken off the radius because the face sits 2 above
        // the middle and the lip 2 below. Face and lip together then reach kButtonReach from 64
        // both upwards and downwards.
        const double lip = 4, r = art::kButtonReach - lip / 2 - art::kOutline / 2;
        // Pressing moves the face from 62 to 64 and leaves out the lip. The teddy moves further,
        // from 63 to 67, so it seems to sink with the push.
        const double cx = 64, cy = pressed ? 64 : 64 - lip / 2;
        if (!pressed) {
          pathCircle(cr, cx, cy + lip, r);
          fillOutlined(cr, base.darker(0.22));
        }
        pathCircle(cr, cx, cy, r);
        fillOutlinedV(cr, base.lighter(0.28), base, 1.0);
        pathCircle(cr, cx, cy, r - 7);
        strokeDevice(cr, pal::kWhite, 3, pressed ? 0.2 : 0.35);
        art::gloss(cr, cx, cy, r, r, pressed ? 0.25 : 0.5);
        const Surface icon = outlinedTeddy(teddy, cx, cy + (pressed ? 3 : 1));
        cairo_set_source_surface(cr, icon.get(), 0, 0);
        cairo_paint(cr);
      },
      pressed ? art::Shadow{1, 2, 3, 0.2} : art::Shadow{2, 3, 4, 0.3});
}

// A category's picture for its tab, about 80 units across, centred on (0, 0).
void categoryIcon(cairo_t* cr, int tab) {
  cairo_save(cr);
  cairo_scale(cr, 0.72, 0.72);
  switch (tab) {
    case 1:  // bags: the kitty purse
      cairo_scale(cr, 1.15, 1.15);
      cairo_translate(cr, -46, 22);
      zp::drawBag(cr, 4);
      break;
    case 2:  // dresses
      cairo_scale(cr, 0.42, 0.42);
      cairo_translate(cr, 0, 46);
      zp::drawDress(cr, 1);
      break;
    case 3:  // shoes
      cairo_scale(cr, 1.3, 1.3);
      cairo_translate(cr, -6, 6);
      zp::drawShoe(cr, 2);
      break;
    case 4:  // bows
      cairo_scale(cr, 0.7, 0.7);
      zp::drawBow(cr, 1);
      break;
    case 5:  // hats
      cairo_scale(cr, 0.5, 0.5);
      cairo_translate(cr, 0, 114);
      zp::drawHat(cr, 4);
      break;
    default:  // glasses
      cairo_scale(cr, 0.85, 0.85);
      zp::drawGlasses(cr, 3);
      break;
  }
  cairo_restore(cr);
}

Surface tabStrip() {
  Canvas c(L::kStripWidth, L::kStripHeight);
  cairo_t* cr = c.cr();
  pathRoundedRect(c.cr(), 4, 4, L::kStripWidth - 8, L::kStripHeight - 8, 30);
  fillOutlinedV(cr, pal::kPinkLight, pal::kCrosa.lighter(0.35));
  // kTabX and kTabY are positions on the screen, where the strip is centred on x = 480.
  // Subtracting the strip's left and top edges turns them into positions in this picture: a tab at
  // 480 lands at kStripWidth / 2.
  const double left = 480.0 - L::kStripWidth / 2.0;
  for (int t = 0; t < L::kTabs; ++t) {
    const double cx = L::kTabX[t] - left, cy = L::kTabY - (L::kStripY - L::kStripHeight / 2.0);
    pathRoundedRect(cr, cx - L::kTabWidth / 2.0 + 6, cy - L::kTabHeight / 2.0 + 6,
                    L::kTabWidth - 12, L::kTabHeight - 12, 22);
    setColor(cr, pal::kWhite, 0.55);
    cairo_fill(cr);
    // The icon is drawn whole into a group and then faded once; fading each shape would let the
    // ones beneath show through. The group also saves and restores the state, so the translate
    // does not carry over to the next tab.
    cairo_push_group(cr);
    cairo_translate(cr, cx, cy);
    categoryIcon(cr, t + 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
  }
  return std::move(c.surface);
}

Surface tab(int n) {
  return art::drawWithShadow(
      L::kTabWidth, L::kTabHeight,
      [n](cairo_t* cr) {
        // The face leaves 4 units above and 8 below, with room for the shadow, which falls
        // downwards. The icon is raised by 4 from the middle for the same reason.
        pathRoundedRect(cr, 6, 4, L::kTabWidth - 12, L::kTabHeight - 12, 22);
        fillOutlinedV(cr, pal::kWhite, pal::kPinkPale);
        pathRoundedRect(cr, 12, 10, L::kTabWidth - 24, L::kTabHeight - 24, 16);
        cairo_set_line_width(cr, 4);
        setColor(cr, pal::kCrosa, 0.7);
        cairo_stroke(cr);
        cairo_translate(cr, L::kTabWidth / 2.0, L::kTabHeight / 2.0 - 4);
        categoryIcon(cr, n);
      },
      art::Shadow{2, 3, 4, 0.3});
}

Surface panel() {
  Canvas c(L::kPanelWidth, L::kPanelHeight);
  cairo_t* cr = c.cr();
  pathRoundedRect(cr, 0, 0, L::kPanelWidth, L::kPanelHeight, 44);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, L::kPanelHeight);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.97, 0.985);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.88, 0.93);
  cairo_set_source(cr, g);
  // The path is kept for the clip below, which trims the hearts at the rounded corners. A save
  // does not store or clear the current path, so it can stand between the two.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  for (int r = 0; r < 10; ++r)
    for (int x = 30 + (r % 2) * 40; x < L::kPanelWidth; x += 80) pathHeart(cr, x, 30 + r * 64, 18);
  setColor(cr, pal::kCrosa, 0.08);
  cairo_fill(cr);
  cairo_restore(cr);
  return std::move(c.surface);
}

Surface shopFrame() {
  return art::drawWithShadow(L::kFrameWidth, L::kFrameHeight, [](cairo_t* cr) {
    const double m = 20, w = L::kFrameWidth - 2 * m, h = L::kFrameHeight - 2 * m;
    pathRoundedRect(cr, m, m, w, h, 52);
    pathRoundedRect(cr, m + 24, m + 24, w - 48, h - 48, 34);
    // With the even-odd rule the inner rectangle cuts a hole in the outer one, leaving a rim 24
    // units wide. The rule stays set until changed, so it goes back to winding before the lights
    // and the bow are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Little lights along the frame.
    const double inset = m + 12;
    // The lights sit at 32, the middle of the rim from 20 to 44. They start 50 further in, at 82,
    // past the rounded corner that ends at 72.
    for (double x = inset + 50; x < L::kFrameWidth - inset - 40; x += 56) {
      pathCircle(cr, x, inset, 4.5);
      pathCircle(cr, x, L::kFrameHeight - inset, 4.5);
    }
    for (double y = inset + 50; y < L::kFrameHeight - inset - 40; y += 56) {
      pathCircle(cr, inset, y, 4.5);
      pathCircle(cr, L::kFrameWidth - inset, y, 4.5);
    }
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
    // Her bow on top.
    cairo_translate(cr, L::kFrameWidth / 2.0, m + 10);
    cairo_scale(cr, 0.9, 0.9);
    zp::drawBow(cr, 1);
  });
}

Surface priceTag() {
  return art::drawWithShadow(
      104, 50,
      [](cairo_t* cr) {
        // A radius of 19 is half the height of 38, which makes the ends full half circles. The
        // heart's y of 23 is the tag's middle, 4 + 19.
        pathRoundedRect(cr, 6, 4, 92, 38, 19);
        fillOutlinedV(cr, pal::kWhite, pal::kPinkPale);
        pathHeart(cr, 20, 23, 16);
        setColor(cr, pal::kCrosa);
        cairo_fill(cr);
      },
      art::Shadow{2, 3, 3, 0.25});
}

void makeRoom(GroupContext& ctx) {
  const auto teddy = ctx.twemojiSvgPath("1f9f8");
  std::vector<art::Picture> list = {
      {"room/room.png", roomPicture},
      {"room/botobjetos-off.png", [teddy] { return objectsButton(false, teddy); }},
      {"room/botobjetos-on.png", [teddy] { return objectsButton(true, teddy); }},
      {"room/fondo0.png", panel},
      {"room/marco.png", shopFrame},
      {"room/botonesr.png", tabStrip},
      {"room/cartel.png", priceTag},
  };
  // n is both the file's number and the category drawn, so the order of the cases in categoryIcon
  // decides what each bot picture shows. It is captured by value because the picture is drawn
  // after the loop has moved on.
  for (int n = 1; n <= L::kTabs; ++n)
    list.push_back({"room/bot" + std::to_string(n) + ".png", [n] { return tab(n); }});
  art::writePictures(ctx, list);
}

ASSET_GROUP_2X("room", makeRoom, "tools/assetgen/room/", "tools/assetgen/zp/",
               "tools/assetgen/art/", "room/room_layout.hpp", "npm:@twemoji/svg");

}  // namespace
}  // namespace assetgen::room
