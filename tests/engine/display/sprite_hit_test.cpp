// Hit testing of sprites that ask for it by their frame's alpha: the drawn part of the current
// frame is hit, its clear part is not, the frame in play decides, scale, mirroring and anchor
// are followed, masks above still cut, and a missing picture falls back to its rectangle.
#include <gtest/gtest.h>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/mask.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

class SpriteAlphaHit : public ::testing::Test {
 protected:
  SpriteAlphaHit() : assets_(folder_.root(), console_), display_(assets_) {
    console_.setEcho(false);
    // Two frames of 40 x 40: frame 1 drawn only in its top half, frame 2 only in its left
    // half; a faint 8/255 veil everywhere else (an anti-aliased fringe, not a picture).
    folder_.png("sheet.png", 80, 40, [](int x, int y) {
      const bool drawn = x < 40 ? y < 20 : x - 40 < 20;
      return drawn ? testing::Rgba{200, 50, 50, 255} : testing::Rgba{0, 0, 0, 8};
    });
    sprite_ = display_.newSprite(nullptr, display_.newImageSheet("sheet.png", 40, 40),
                                 {{"pop", 1, 2, {}, 200, 1}});
    sprite_->x = 100;
    sprite_->y = 100;
    sprite_->alphaHitTest = true;
  }

  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
  SpriteRef sprite_;
};

TEST_F(SpriteAlphaHit, OnlyTheDrawnPartOfTheCurrentFrameIsHit) {
  EXPECT_TRUE(sprite_->hitTest({100, 90}));    // top half: drawn
  EXPECT_FALSE(sprite_->hitTest({100, 110}));  // bottom half: clear
  EXPECT_FALSE(sprite_->hitTest({100, 125}));  // outside the frame
  sprite_->setFrame(2);
  EXPECT_TRUE(sprite_->hitTest({90, 110}));   // left half of frame 2
  EXPECT_FALSE(sprite_->hitTest({110, 90}));  // right half: clear
}

TEST_F(SpriteAlphaHit, WithoutTheSwitchTheWholeFrameIsHit) {
  sprite_->alphaHitTest = false;
  EXPECT_TRUE(sprite_->hitTest({100, 110}));
  EXPECT_FALSE(sprite_->hitTest({100, 125}));
}

TEST_F(SpriteAlphaHit, ScaleMirroringAndAnchorAreFollowed) {
  sprite_->xScale = -2;  // mirrored and twice as wide: frame 2's drawn half is on the right
  sprite_->setFrame(2);
  EXPECT_TRUE(sprite_->hitTest({130, 100}));
  EXPECT_FALSE(sprite_->hitTest({70, 100}));
  sprite_->xScale = 1;
  sprite_->setFrame(1);
  sprite_->anchorY = 1;  // bottom at y 100: the drawn top half spans y 60..80
  EXPECT_TRUE(sprite_->hitTest({100, 70}));
  EXPECT_FALSE(sprite_->hitTest({100, 90}));
}

TEST_F(SpriteAlphaHit, AMaskAboveStillCutsTheDrawnPart) {
  // The mask keeps only the left half of what it covers.
  folder_.png("m.png", 40, 40, [](int x, int) {
    return x < 20 ? testing::Rgba{255, 255, 255, 255} : testing::Rgba{0, 0, 0, 255};
  });
  auto hole = display_.newGroup(nullptr);
  hole->mask = std::make_shared<Mask>(assets_.image("m.png"));
  hole->insert(sprite_);
  sprite_->x = 0;
  sprite_->y = 0;
  EXPECT_TRUE(sprite_->hitTest({-10, -10}));  // drawn and inside the mask
  EXPECT_FALSE(sprite_->hitTest({10, -10}));  // drawn but masked away
  EXPECT_FALSE(sprite_->hitTest({-10, 10}));  // inside the mask but clear
}

TEST_F(SpriteAlphaHit, AMissingPictureIsHitOnItsRectangle) {
  auto missing = display_.newSprite(nullptr, display_.newImageSheet("none.png", 40, 40, 2),
                                    {{"pop", 1, 2, {}, 200, 1}});
  missing->alphaHitTest = true;
  EXPECT_TRUE(missing->hitTest({10, 10}));
  EXPECT_FALSE(missing->hitTest({30, 0}));
}

}  // namespace
}  // namespace pk
