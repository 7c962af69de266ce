// The pointing hand of the how-to-play demonstration ("demohand.png", ui group): curled
// fingers behind the palm, the index finger straight up, the thumb across, a pink cuff. The
// game anchors the picture at the fingertip (demo_hand.hpp in the frame says where).
#include "art/demo_hand.hpp"

#include "art/kit.hpp"

namespace assetgen::art {

Surface demoHand() {
  constexpr int kW = 120, kH = 150;
  return drawWithShadow(
      kW, kH,
      [](cairo_t* cr) {
        const Rgb skin = pal::kSkin;
        const Rgb shade = pal::kSkin.mix(pal::kCheek, 0.35);
        // The three curled fingers, knuckles up, behind the palm.
        pathRoundedRect(cr, 46, 52, 22, 34, 11);
        fillOutlined(cr, shade);
        pathRoundedRect(cr, 64, 56, 21, 32, 10.5);
        fillOutlined(cr, shade);
        pathRoundedRect(cr, 81, 62, 19, 30, 9.5);
        fillOutlined(cr, shade);
        // The palm.
        pathRoundedRect(cr, 22, 68, 80, 58, 24);
        fillOutlined(cr, skin);
        // The index finger, straight up to the tip the hand points with.
        pathRoundedRect(cr, 24, 6, 24, 84, 12);
        fillOutlined(cr, skin);
        pathEllipse(cr, 36, 16, 6, 4.5);  // the nail
        setColor(cr, pal::kWhite, 0.75);
        cairo_fill(cr);
        // The thumb across the palm's left side.
        cairo_save(cr);
        cairo_translate(cr, 30, 96);
        cairo_rotate(cr, -0.55);
        pathRoundedRect(cr, -16, -11, 40, 22, 11);
        cairo_restore(cr);
        fillOutlined(cr, skin);
        gloss(cr, 58, 92, 26, 18, 0.35);
        // The cuff.
        pathRoundedRect(cr, 26, 120, 72, 24, 10);
        fillOutlinedV(cr, pal::kCrosa.lighter(0.2), pal::kCrosa);
      },
      Shadow{3, 4, 4, 0.25});
}

}  // namespace assetgen::art
