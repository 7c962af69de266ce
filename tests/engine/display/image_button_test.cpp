// Image buttons under real touch delivery: press shows the pressed picture, release fires only
// over the button, sliding off and back, and cancellation.
#include <gtest/gtest.h>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

// Touches are sent through a real dispatcher to an image button on a stage, and the tests count
// its press and release callbacks. A touch that begins on the button stays with it until it ends
// or is cancelled. In between, the pressed state follows whether the touch is over the button, and
// that decides whether lifting it counts as a release.
class ImageButtonTest : public ::testing::Test {
 protected:
  ImageButtonTest() : assets_(folder_.root(), console_), display_(assets_) {
    console_.setEcho(false);
    folder_.solid("b.png", 100, 60, {0, 200, 0, 255});
    folder_.solid("bp.png", 100, 60, {200, 0, 0, 255});
    dispatcher_.setRoot(&stage_);
    // The two colours differ in alpha, 1 and 0.5, so a test can tell which one the label is
    // showing.
    ButtonLabel label{"GO", "frankfurter", 32, {1, 1, 1, 1}, {0, 0, 0, 0.5f}};
    button_ = display_.newImageButton(stage_.scenes(), "b.png", "bp.png", &label);
    button_->x = 400;
    button_->y = 300;  // spans 350..450 x 270..330
    button_->onPress = [this](TouchEvent&) { ++presses_; };
    button_->onRelease = [this](TouchEvent&) { ++releases_; };
  }
  // The fixed id makes successive calls phases of one touch. The result tells whether anything
  // took it.
  bool touch(TouchPhase phase, float x, float y) {
    TouchEvent e;
    e.phase = phase;
    e.id = 1;
    e.x = x;
    e.y = y;
    return dispatcher_.dispatch(e);
  }

  // Members are built in this order, and assets_ needs the folder and the console, just as
  // display_ needs assets_.
  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
  Stage stage_;
  TouchDispatcher dispatcher_;
  ImageButtonRef button_;
  int presses_ = 0, releases_ = 0;
};

TEST_F(ImageButtonTest, PressShowsThePressedPictureAndReleaseOverTheButtonFires) {
  EXPECT_TRUE(button_->normalImage().visible);
  EXPECT_FALSE(button_->pressedImage().visible);
  EXPECT_TRUE(touch(TouchPhase::Began, 420, 310));
  EXPECT_EQ(presses_, 1);
  EXPECT_TRUE(button_->isPressed());
  EXPECT_FALSE(button_->normalImage().visible);
  EXPECT_TRUE(button_->pressedImage().visible);
  // The label takes its pressed colour.
  EXPECT_FLOAT_EQ(button_->label()->fill.a, 0.5f);
  EXPECT_EQ(releases_, 0);
  touch(TouchPhase::Ended, 430, 300);
  EXPECT_EQ(releases_, 1);
  EXPECT_FALSE(button_->isPressed());
  EXPECT_TRUE(button_->normalImage().visible);
  EXPECT_FLOAT_EQ(button_->label()->fill.a, 1.0f);
}

TEST_F(ImageButtonTest, ReleaseOutsideTheButtonFiresNothing) {
  touch(TouchPhase::Began, 400, 300);
  touch(TouchPhase::Moved, 600, 300);
  // Slid off: the normal picture shows again, though the touch is still the button's.
  EXPECT_FALSE(button_->isPressed());
  touch(TouchPhase::Ended, 600, 300);
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(releases_, 0);
}

// The point 440, 320 is back inside 350..450 x 270..330, so the button is pressed again and the
// lift counts.
TEST_F(ImageButtonTest, SlidingBackOnBeforeLiftingStillReleases) {
  touch(TouchPhase::Began, 400, 300);
  touch(TouchPhase::Moved, 600, 300);
  touch(TouchPhase::Moved, 440, 320);
  EXPECT_TRUE(button_->isPressed());
  touch(TouchPhase::Ended, 440, 320);
  EXPECT_EQ(releases_, 1);
}

// The touch starts on empty stage and is not taken, so passing over the button and lifting there
// means nothing to it.
TEST_F(ImageButtonTest, ATouchThatBeganElsewhereDoesNotRelease) {
  EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
  touch(TouchPhase::Moved, 400, 300);
  touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(presses_, 0);
  EXPECT_EQ(releases_, 0);
}

// The position is still over the button, so it is the phase alone that holds back the release.
TEST_F(ImageButtonTest, CancelledTouchLetsGoWithoutRelease) {
  touch(TouchPhase::Began, 400, 300);
  touch(TouchPhase::Cancelled, 400, 300);
  EXPECT_FALSE(button_->isPressed());
  EXPECT_EQ(releases_, 0);
}

TEST_F(ImageButtonTest, HiddenOrDisabledButtonsIgnoreTouches) {
  button_->visible = false;
  EXPECT_FALSE(touch(TouchPhase::Began, 400, 300));
  touch(TouchPhase::Ended, 400, 300);
  // Shown again first, so that the second half tests the disabled state alone.
  button_->visible = true;
  button_->enabled = false;
  EXPECT_FALSE(touch(TouchPhase::Began, 400, 300));
  touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(presses_, 0);
  EXPECT_EQ(releases_, 0);
}

// The callback gives up both the stage's reference and the test's while the button is still
// handling the touch, so the button must survive until its own code is done. The count is raised
// before that, and nothing in the callback uses the button after reset().
TEST_F(ImageButtonTest, ReleaseMayRemoveTheButton) {
  button_->onRelease = [this](TouchEvent&) {
    ++releases_;
    button_->removeSelf();
    button_.reset();
  };
  touch(TouchPhase::Began, 400, 300);
  touch(TouchPhase::Ended, 400, 300);
  EXPECT_EQ(releases_, 1);
  EXPECT_EQ(stage_.scenes().numChildren(), 0);
}

// When both states name the same picture, a single image child serves them both.
TEST_F(ImageButtonTest, OnePictureForBothStates) {
  auto b = display_.newImageButton(nullptr, "b.png", "b.png");
  EXPECT_EQ(b->numChildren(), 1);
  EXPECT_EQ(*b->imagePath(), "b.png");
}

}  // namespace
}  // namespace pk
