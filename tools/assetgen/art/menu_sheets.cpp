// Pimka's six menu animations, pose by pose: waving, jumping for joy, a little dance, walking
// off to the left, looking up at the hearts, and a big stretch. One scale for all of them,
// feet on the same line near each frame's bottom, so a variant change never makes her jump.
#include "art/sheet_layout.hpp"

#include "art/kit.hpp"
#include "art/pimka.hpp"

#include <vector>

namespace assetgen::art {
namespace {

using namespace pimka;

constexpr double kScale = 0.9;
constexpr double kGround = 494;

Pose stand() {
  Pose p;
  p.scale = kScale;
  return p;
}

// Legs bent as given, hips lowered so the feet stay on the ground, then raised by `jump`.
Pose withLegs(Pose p, Limb l, Limb r, double jump = 0) {
  p.leg[Left] = l;
  p.leg[Right] = r;
  p.lift = groundLift(l, r) + jump;
  return p;
}

std::vector<Pose> framesOf(int v) {
  std::vector<Pose> f;
  switch (v) {
    case 1:  // waving hello with her right hand
      for (double bend : {28.0, 46.0, 28.0, 12.0}) {
        Pose p = stand();
        p.arm[Right] = {108, bend};
        p.hand[Right] = Hand::Wave;
        p.arm[Left] = {16, 8};
        p.headTilt = 3 + bend / 14;
        p.mouth = bend > 40 ? Mouth::Grin : Mouth::Smile;
        p.pigtailSwing = bend / 10;
        f.push_back(p);
      }
      break;
    case 2: {  // jumping for joy
      Pose crouch = withLegs(stand(), {32, 60}, {32, 60});
      crouch.arm[Left] = crouch.arm[Right] = {28, 20};
      crouch.mouth = Mouth::Smile;
      Pose up = withLegs(stand(), {6, 0}, {6, 0}, 22);
      up.arm[Left] = up.arm[Right] = {118, 10};
      up.mouth = Mouth::Open;
      up.skirtSwing = 0.2;
      Pose top = withLegs(stand(), {22, 52}, {22, 52}, 44);
      top.arm[Left] = armTo(Left, -114, -178);
      top.arm[Right] = armTo(Right, 114, -178);
      top.hand[Left] = top.hand[Right] = Hand::Wave;
      top.eyes = Eyes::Happy;
      top.mouth = Mouth::Grin;
      top.skirtSwing = 0.4;
      top.pigtailSwing = -10;
      Pose top2 = top;
      top2.lift += 3;
      top2.arm[Left] = armTo(Left, -108, -188);
      top2.arm[Right] = armTo(Right, 108, -188);
      top2.pigtailSwing = -14;
      Pose down = withLegs(stand(), {8, 4}, {8, 4}, 20);
      down.arm[Left] = down.arm[Right] = {100, 10};
      down.mouth = Mouth::Open;
      down.pigtailSwing = 10;
      Pose land = withLegs(stand(), {22, 38}, {22, 38});
      land.arm[Left] = land.arm[Right] = {50, 20};
      land.eyes = Eyes::Happy;
      land.mouth = Mouth::Grin;
      land.pigtailSwing = 8;
      f = {crouch, up, top, top2, down, land};
      break;
    }
    case 3: {  // a little dance ending with a blown kiss
      Pose a = stand();
      a.lean = -5;
      a.headTilt = -5;
      a.arm[Left] = {100, 20};
      a.arm[Right] = {40, 60};
      a.skirtSwing = -0.6;
      a.pigtailSwing = 4;
      Pose b = stand();
      b.arm[Left] = armTo(Left, -114, -182);
      b.arm[Right] = armTo(Right, 114, -182);
      b.hand[Left] = b.hand[Right] = Hand::Wave;
      b.mouth = Mouth::Grin;
      Pose c = stand();
      c.lean = 5;
      c.headTilt = 5;
      c.arm[Right] = {100, 20};
      c.arm[Left] = {40, 60};
      c.skirtSwing = 0.6;
      c.pigtailSwing = 4;
      Pose d = withLegs(stand(), {24, 40}, {24, 40});
      d.arm[Left] = d.arm[Right] = {42, 18};
      d.headTilt = -10;
      d.eyes = Eyes::Happy;
      Pose e = stand();
      e.arm[Right] = armTo(Right, 14, -170);
      e.armInFront[Right] = true;
      e.hand[Right] = Hand::Fist;
      e.arm[Left] = {20, 10};
      e.eyes = Eyes::WinkLeft;
      e.mouth = Mouth::Blow;
      e.headTilt = 6;
      Pose g = stand();
      g.arm[Right] = armTo(Right, 118, -178);
      g.hand[Right] = Hand::Wave;
      g.eyes = Eyes::Happy;
      g.mouth = Mouth::Grin;
      f = {a, b, c, d, e, g};
      break;
    }
    case 4:  // walking to the left, looking where she goes
      for (int s = 0; s < 2; ++s) {
        Pose p = stand();
        p.lookX = -0.55;
        p.headTilt = -3;
        p.lean = -2;
        const int lifted = s == 0 ? Left : Right;
        Limb up{10, 34}, down{2, 0};
        p = withLegs(p, lifted == Left ? up : down, lifted == Left ? down : up, 4);
        p.arm[lifted] = {8, 6};
        p.arm[1 - lifted] = {30, 16};
        p.skirtSwing = s == 0 ? -0.25 : 0.25;
        p.pigtailSwing = s == 0 ? 6 : -6;
        f.push_back(p);
      }
      break;
    case 5: {  // looking up at the hearts, then a happy smile
      Pose a = stand();
      a.lookY = -0.7;
      a.eyes = Eyes::LookUp;
      a.mouth = Mouth::Oh;
      a.headTilt = -4;
      a.arm[Left] = armTo(Left, -12, -70);
      a.arm[Right] = armTo(Right, 12, -70);
      a.hand[Left] = a.hand[Right] = Hand::Fist;
      Pose b = stand();
      b.eyes = Eyes::Happy;
      b.mouth = Mouth::Grin;
      b.headTilt = 8;
      b.arm[Left] = b.arm[Right] = {36, 14};
      f = {a, b};
      break;
    }
    default: {  // a big stretch, then settled
      Pose a = withLegs(stand(), {4, 0}, {4, 0}, 6);
      a.arm[Left] = armTo(Left, -104, -196);
      a.arm[Right] = armTo(Right, 104, -196);
      a.hand[Left] = a.hand[Right] = Hand::Fist;
      a.eyes = Eyes::Closed;
      a.mouth = Mouth::Open;
      a.pigtailSwing = -6;
      Pose b = stand();
      b.headTilt = -6;
      b.arm[Left] = {18, 8};
      b.arm[Right] = {18, 8};
      f = {a, b};
      break;
    }
  }
  return f;
}

}  // namespace

Surface menuSheet(int v) {
  const SheetLayout layout = kSheets[v - 1];
  Canvas c(layout.frameW * layout.frames, kSheetFrameH);
  const std::vector<Pose> frames = framesOf(v);
  for (int i = 0; i < layout.frames; ++i) {
    // Each frame is drawn, with its soft shadow, on a picture of its own cell's size, so
    // nothing of it can spill into the next frame.
    Pose p = frames[static_cast<std::size_t>(i) % frames.size()];
    p.x = layout.frameW / 2.0;
    p.y = kGround;
    Surface frame = drawWithShadow(layout.frameW, kSheetFrameH,
                                   [&](cairo_t* cr) { pimka::draw(cr, p); }, Shadow{4, 6, 6, 0.22});
    cairo_set_source_surface(c.cr(), frame.get(), i * layout.frameW, 0);
    cairo_paint(c.cr());
  }
  return std::move(c.surface);
}

}  // namespace assetgen::art
