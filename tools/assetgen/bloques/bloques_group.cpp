// The blocks puzzle's own picture "bloques/zp.png": Pimka standing with a toy block in her
// hand, drawn to stand in the right margin of a wide screen (150 wide, bottom-anchored at the
// screen's bottom-right corner by the game).
#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/ui_parts.hpp"

namespace assetgen::bloques {
namespace {

using namespace art;
using namespace art::pimka;

// 150 x 200: the wide screen's margin right of the canvas is 160 units, the game keeps 10.
constexpr int kW = 150, kH = 200;

void toyBlock(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  pathRoundedRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.22);
  fillOutlined(cr, c, 0.8);
  pathRoundedRect(cr, cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, s * 0.14);
  setColor(cr, c.lighter(0.35));
  cairo_fill(cr);
}

Surface standing() {
  return drawWithShadow(kW, kH, [](cairo_t* cr) {
    Pose p;
    p.scale = 0.35;
    p.x = kW / 2.0 + 1;
    p.y = kH - 8;
    p.arm[Right] = armTo(Right, 62, -96);
    p.hand[Right] = Hand::Open;
    p.arm[Left] = {18, 20};
    p.mouth = Mouth::Grin;
    p.eyes = Eyes::Happy;
    p.headTilt = -4;
    draw(cr, p, Outfit{}, [](cairo_t* c, const Rig& r) {
      // The red block of the first puzzle, held up on her open hand.
      toyBlock(c, r.handX[Right] - 2, r.handY[Right] - 19, 30, {0.816, 0.196, 0.153});
    });
  }, Shadow{3, 4, 4, 0.22});
}

void makeBlocks(GroupContext& ctx) {
  writePictures(ctx, {{"bloques/zp.png", [] { return standing(); }}});
}

ASSET_GROUP_2X("bloques", makeBlocks, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::bloques
