// The celebration poses: what she does in each of the ten celebrations (balloons, a wave,
// a jump, a cupcake, flowers, a ball, an ice cream, peeking and waving, flying a little
// plane, blowing bubbles), each rendered from her poser with the props in her hands.
#include "art/celebration_poses.hpp"

#include "art/kit.hpp"
#include "art/party_objects.hpp"
#include "art/pimka.hpp"
#include "art/tibo.hpp"
#include "art/ui_parts.hpp"

#include <string>
#include <stdexcept>

namespace assetgen::art {
namespace {

using namespace pimka;

struct PoseArt {
  int w, h;
  Pose pose;
  PropFn behind;   // drawn before her (balloons, the plane's tail)
  PropFn inHand;   // drawn after her, before her hands
  PropFn front;    // drawn over her (the plane's body)
  double clipBelow = 0;  // when set, nothing of her shows below this line
};

// For the blinking poses: puts her eyes' midpoint under the overlay's middle.
void placeEyes(PoseArt& a, const EyeOverlay& o) {
  Pose p = a.pose;
  p.x = p.y = 0;
  const Rig r = solve(p);
  const double tx = a.w / 2.0 + o.dx, ty = a.h + o.dy - o.h / 2.0;
  a.pose.x = tx - r.eyesX;
  a.pose.y = ty - r.eyesY;
}

const EyeOverlay& overlayOf(int pose) {
  for (const auto& o : kEyeOverlays)
    if (o.pose == pose) return o;
  throw std::runtime_error("no eye overlay for pose " + std::to_string(pose));
}

// The little plane's propeller hub, from the picture's centre (the game puts the propeller
// there and spins it).
constexpr double kHubX = 210, kHubY = 60;

PoseArt artOf(int n) {
  PoseArt a{400, 560, Pose{}, {}, {}, {}, 0};
  Pose& p = a.pose;
  switch (n) {
    case 1: {  // a bunch of balloons
      a.w = 450;
      a.h = 600;
      p.scale = 0.98;
      p.x = 212;
      p.y = 584;
      p.arm[Right] = armTo(Right, 104, -150);
      p.hand[Right] = Hand::Fist;
      p.arm[Left] = {40, 30};
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Grin;
      p.headTilt = -5;
      a.behind = [](cairo_t* cr, const Rig& r) {
        drawBalloon(cr, r.handX[Right] - 70, 92, 50, pal::kBlue, r.handX[Right], r.handY[Right]);
        drawBalloon(cr, r.handX[Right] + 58, 108, 48, pal::kSun, r.handX[Right], r.handY[Right]);
        drawBalloon(cr, r.handX[Right] - 4, 76, 54, pal::kCrosa, r.handX[Right], r.handY[Right]);
      };
      break;
    }
    case 2: {  // waving, seen from the waist up
      a.w = 520;
      a.h = 400;
      p.scale = 0.9;
      p.arm[Right] = armTo(Right, 120, -186);
      p.hand[Right] = Hand::Wave;
      p.arm[Left] = {30, 40};
      p.mouth = Mouth::Grin;
      p.headTilt = -6;
      placeEyes(a, overlayOf(2));
      break;
    }
    case 3: {  // jumping for joy
      a.w = 400;
      a.h = 450;
      p.scale = 0.8;
      p.x = 200;
      p.y = 440;
      p.leg[Left] = p.leg[Right] = {24, 56};
      p.lift = groundLift(p.leg[Left], p.leg[Right]) + 34;
      p.arm[Left] = armTo(Left, -114, -180);
      p.arm[Right] = armTo(Right, 114, -180);
      p.hand[Left] = p.hand[Right] = Hand::Wave;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Grin;
      p.skirtSwing = 0.4;
      p.pigtailSwing = -12;
      break;
    }
    case 4: {  // a big cupcake in both hands
      a.w = 440;
      a.h = 560;
      p.scale = 1.04;
      p.x = 220;
      p.y = 546;
      p.arm[Left] = armTo(Left, -44, -58);
      p.arm[Right] = armTo(Right, 44, -58);
      p.hand[Left] = p.hand[Right] = Hand::Fist;
      p.mouth = Mouth::Open;
      p.eyes = Eyes::LookUp;
      p.lookY = 0.2;
      a.inHand = [](cairo_t* cr, const Rig& r) {
        drawCupcake(cr, (r.handX[0] + r.handX[1]) / 2, r.handY[0] - 4, 1.3, 2);
      };
      break;
    }
    case 5: {  // smelling a bunch of flowers
      a.w = 440;
      a.h = 560;
      p.scale = 1.02;
      p.x = 218;
      p.y = 546;
      p.arm[Right] = armTo(Right, 64, -104);
      p.hand[Right] = Hand::Fist;
      p.arm[Left] = {22, 14};
      p.eyes = Eyes::Closed;
      p.mouth = Mouth::Smile;
      p.headTilt = 8;
      a.inHand = [](cairo_t* cr, const Rig& r) {
        const double hx = r.handX[Right], hy = r.handY[Right];
        const double tops[3][2] = {{-6, -66}, {28, -84}, {54, -56}};
        for (int i = 0; i < 3; ++i) {
          cairo_new_path(cr);
          cairo_move_to(cr, hx, hy + 20);
          cairo_line_to(cr, hx + tops[i][0], hy + tops[i][1]);
          strokeBand(cr, 6, pal::kGrassDark);
        }
        for (int i = 0; i < 3; ++i) drawFlower(cr, hx + tops[i][0], hy + tops[i][1], 26, 3 + i * 4);
      };
      break;
    }
    case 6: {  // holding up a beach ball, from the chest up
      a.w = 500;
      a.h = 340;
      p.scale = 0.85;
      p.arm[Right] = armTo(Right, 122, -176);
      p.hand[Right] = Hand::Open;
      p.arm[Left] = {30, 50};
      p.mouth = Mouth::Open;
      p.headTilt = -4;
      placeEyes(a, overlayOf(6));
      a.inHand = [](cairo_t* cr, const Rig& r) {
        drawBall(cr, r.handX[Right] + 26, r.handY[Right] - 44, 50, 1);
      };
      break;
    }
    case 7: {  // an ice cream cone
      a.w = 460;
      a.h = 600;
      p.scale = 1.1;
      p.x = 224;
      p.y = 584;
      p.arm[Right] = armTo(Right, 100, -100);
      p.hand[Right] = Hand::Fist;
      p.arm[Left] = {26, 30};
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Open;
      p.headTilt = 5;
      a.inHand = [](cairo_t* cr, const Rig& r) {
        drawIceCream(cr, r.handX[Right] + 4, r.handY[Right] - 74, 1.35, 1);
      };
      break;
    }
    case 8: {  // peeking in from the corner and waving
      a.w = 360;
      a.h = 300;
      p.scale = 0.8;
      p.arm[Right] = armTo(Right, 116, -170);
      p.hand[Right] = Hand::Wave;
      p.arm[Left] = {20, 20};
      p.mouth = Mouth::Grin;
      p.headTilt = 4;
      placeEyes(a, overlayOf(8));
      break;
    }
    case 9: {  // flying a little plane to the right
      a.w = 520;
      a.h = 360;
      p.scale = 0.58;
      p.x = 262;
      p.y = 312;
      p.arm[Left] = armTo(Left, -98, -150);
      p.hand[Left] = Hand::Wave;
      p.arm[Right] = armTo(Right, 60, -70);
      p.hand[Right] = Hand::Fist;
      p.mouth = Mouth::Grin;
      p.lookX = 0.3;
      p.pigtailSwing = 18;
      a.clipBelow = 250;
      a.behind = [](cairo_t* cr, const Rig&) {
        cairo_new_path(cr);  // tail fin
        cairo_move_to(cr, 78, 230);
        cairo_line_to(cr, 60, 150);
        cairo_curve_to(cr, 70, 140, 88, 140, 96, 150);
        cairo_line_to(cr, 140, 222);
        cairo_close_path(cr);
        fillOutlinedV(cr, pal::kSky, pal::kBlue);
        pathEllipse(cr, 250, 208, 150, 20);  // far wing
        fillOutlined(cr, pal::kBlue.darker(0.1));
      };
      a.front = [](cairo_t* cr, const Rig&) {
        const double hx = 260 + kHubX, hy = 180 + kHubY;
        cairo_new_path(cr);  // fuselage, the nose ending at the hub
        cairo_move_to(cr, 70, 215);
        cairo_curve_to(cr, 160, 196, 380, 190, hx - 12, hy - 30);
        cairo_curve_to(cr, hx + 4, hy - 20, hx + 4, hy + 20, hx - 12, hy + 30);
        cairo_curve_to(cr, 360, 300, 150, 296, 70, 250);
        cairo_close_path(cr);
        fillOutlinedV(cr, pal::kRed.lighter(0.25), pal::kRed);
        pathRoundedRect(cr, 180, 236, 210, 14, 7);
        setColor(cr, pal::kWhite, 0.7);
        cairo_fill(cr);
        pathEllipse(cr, 240, 274, 150, 22);  // near wing
        fillOutlinedV(cr, pal::kSky, pal::kBlue);
        pathCircle(cr, hx - 6, hy, 18);  // nose cap under the propeller
        fillOutlined(cr, pal::kSun);
        candyHeart(cr, 130, 236, 34, pal::kCrosa, 0.7);
        cairo_new_path(cr);  // windscreen
        cairo_move_to(cr, 318, 200);
        cairo_curve_to(cr, 330, 170, 344, 168, 352, 196);
        cairo_close_path(cr);
        setColor(cr, pal::kSkyLight, 0.8);
        cairo_fill_preserve(cr);
        strokeInk(cr, 0.7);
      };
      break;
    }
    default: {  // sitting on the grass, holding the bubble wand out to her side
      a.w = 380;
      a.h = 340;
      p.scale = 0.7;
      p.x = 240;
      p.leg[Left] = p.leg[Right] = {75, 15};
      p.lift = groundLift(p.leg[Left], p.leg[Right]);
      p.y = 330;
      const double hipsX = 240, hipsY = 330 + (-118 - p.lift) * 0.7;
      const double pivotX = a.w / 2.0, pivotY = a.h / 2.0 + 46;
      p.arm[Left] = armTo(Left, (pivotX - hipsX) / 0.7, (pivotY - hipsY) / 0.7);
      p.hand[Left] = Hand::Fist;
      p.arm[Right] = {30, 40};
      p.mouth = Mouth::Blow;
      p.lookX = -0.5;
      p.headTilt = -6;
      break;
    }
  }
  return a;
}

Surface render(const PoseArt& a) {
  return drawWithShadow(a.w, a.h, [&](cairo_t* cr) {
    const Rig r = solve(a.pose);
    if (a.behind) a.behind(cr, r);
    cairo_save(cr);
    if (a.clipBelow > 0) {
      cairo_rectangle(cr, 0, 0, a.w, a.clipBelow);
      cairo_clip(cr);
    }
    pimka::draw(cr, a.pose, Outfit{}, a.inHand);
    cairo_restore(cr);
    if (a.front) a.front(cr, r);
  });
}

}  // namespace

Surface celebrationPose(int n) { return render(artOf(n)); }

Surface celebrationEyes(int pose) {
  const EyeOverlay& o = overlayOf(pose);
  const PoseArt a = artOf(pose);
  Canvas c(o.w, o.h);
  cairo_translate(c.cr(), -(a.w / 2.0 + o.dx - o.w / 2.0), -(a.h + o.dy - o.h));
  drawEyelids(c.cr(), a.pose);
  return std::move(c.surface);
}

Surface bubbleScenePart(int n) {
  switch (n) {
    case 101:  // a bucket of soap, with a few small bubbles rising from it
      return drawWithShadow(130, 174, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 70);
        cairo_line_to(cr, 116, 70);
        cairo_line_to(cr, 104, 168);
        cairo_line_to(cr, 26, 168);
        cairo_close_path(cr);
        fillOutlinedV(cr, pal::kSky.lighter(0.2), pal::kBlue);
        pathEllipse(cr, 65, 72, 52, 12);
        fillOutlined(cr, pal::kSkyLight);
        candyHeart(cr, 65, 120, 40, pal::kCrosa, 0.7);
        drawBubble(cr, 40, 40, 16);
        drawBubble(cr, 86, 26, 12);
        drawBubble(cr, 70, 52, 8);
      }, Shadow{3, 3, 4, 0.25});
    case 102: {  // a big bubble floating away
      Canvas c(124, 124);
      drawBubble(c.cr(), 62, 62, 58);
      return std::move(c.surface);
    }
    case 103:  // the bubble wand; the game turns it about its bottom-right corner (her hand)
      return drawWithShadow(130, 90, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 116, 76);
        cairo_line_to(cr, 46, 42);
        strokeBand(cr, 7, pal::kCrosa);
        pathCircle(cr, 30, 32, 22);
        setColor(cr, {0.8, 0.92, 1}, 0.4);
        cairo_fill(cr);
        pathCircle(cr, 30, 32, 22);
        cairo_set_line_width(cr, 12);
        setColor(cr, pal::kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6);
        setColor(cr, pal::kCrosa);
        cairo_stroke(cr);
        pathEllipse(cr, 110, 72, 8, 7);  // her thumb over the stick
        fillOutlined(cr, pal::kSkin, 0.8);
      }, Shadow{2, 3, 3, 0.2});
    default:  // 104: Tibo flying along
      return drawWithShadow(150, 130, [](cairo_t* cr) {
        tibo::Look look;
        look.wing = 0.8;
        look.feet = false;
        tibo::draw(cr, 72, 70, 88, look);
      }, Shadow{3, 5, 5, 0.2});
  }
}

}  // namespace assetgen::art
