// The alert as drawn on the stage: its parts, touches that press a button exactly once, and
// touches that never reach what lies beneath while it is open.
#include "engine/device/alert_view.hpp"

#include <gtest/gtest.h>

#include "engine/core/console.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/assets.hpp"

namespace pk {
namespace {

class AlertViewTest : public ::testing::Test {
 protected:
  AlertViewTest()
      : assets_("", console_),
        display_(assets_),
        device_(DeviceConfig{}, console_, nullptr),
        view_(
            device_, display_, stage_.alerts(),
            [] {
              return Bounds{-160, 0, 1120, 720};
            },
            &dispatcher_) {
    console_.setEcho(false);
    dispatcher_.setRoot(&stage_);
    // Something in the scene beneath that would take any touch.
    auto under = display_.newRect(stage_.scenes(), 480, 360, 2000, 2000);
    under->touchListener = [this](TouchEvent& e) {
      if (e.phase == TouchPhase::Began) ++touchesBeneath_;
      return true;
    };
  }

  void touch(TouchPhase phase, Vec2 at) {
    TouchEvent e;
    e.phase = phase;
    e.id = 1;
    e.x = at.x;
    e.y = at.y;
    dispatcher_.dispatch(e);
  }
  void tap(Vec2 down, Vec2 up) {
    touch(TouchPhase::Began, down);
    touch(TouchPhase::Ended, up);
  }
  Vec2 centreOf(const DisplayObject& o) {
    const Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    if (!view_.dialog()) return out;
    for (const auto& child : view_.dialog()->children()) {
      if (const std::string* t = child->textContent()) out.push_back(*t);
    }
    return out;
  }

  Console console_;
  Assets assets_;
  Display display_;
  Stage stage_;
  TouchDispatcher dispatcher_;
  Device device_;
  AlertView view_;
  int touchesBeneath_ = 0;
  std::vector<int> pressed_;
};

TEST_F(AlertViewTest, AnOpenAlertShowsTitleMessageAndButtonsOverADimmedScreen) {
  EXPECT_EQ(view_.dialog(), nullptr);
  device_.showAlert("RATE OUR APP", "Please rate", {"Rate", "No Thanks"},
                    [this](int i) { pressed_.push_back(i); });
  ASSERT_NE(view_.dialog(), nullptr);
  EXPECT_EQ(view_.dialog()->parent(), &stage_.alerts());
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"RATE OUR APP", "Please rate", "Rate", "No Thanks"}));
  ASSERT_EQ(view_.buttons().size(), 2u);
  // The first child dims the whole visible area.
  const Bounds dim = view_.dialog()->child(0)->contentBounds();
  EXPECT_FLOAT_EQ(dim.xMin, -160);
  EXPECT_FLOAT_EQ(dim.xMax, 1120);
  EXPECT_FLOAT_EQ(dim.yMin, 0);
  EXPECT_FLOAT_EQ(dim.yMax, 720);
  // Buttons side by side, left to right in their order, inside the panel.
  EXPECT_LT(centreOf(*view_.buttons()[0]).x, centreOf(*view_.buttons()[1]).x);
  const Bounds panel = view_.dialog()->child(1)->contentBounds();
  EXPECT_FLOAT_EQ(panel.xMax - panel.xMin, AlertView::kPanelWidth);
  for (const auto& b : view_.buttons()) {
    const Bounds bb = b->contentBounds();
    EXPECT_GE(bb.xMin, panel.xMin);
    EXPECT_LE(bb.xMax, panel.xMax);
    EXPECT_GE(bb.yMin, panel.yMin);
    EXPECT_LE(bb.yMax, panel.yMax);
  }
}

TEST_F(AlertViewTest, ATapOnAButtonPressesItOnceAndCloses) {
  device_.showAlert("T", "M", {"Rate", "No Thanks"}, [this](int i) { pressed_.push_back(i); });
  const Vec2 second = centreOf(*view_.buttons()[1]);
  tap(second, second);
  EXPECT_EQ(pressed_, std::vector<int>{2});
  EXPECT_FALSE(device_.alertOpen());
  EXPECT_EQ(view_.dialog(), nullptr);
  EXPECT_EQ(stage_.alerts().numChildren(), 0);
  // The next tap on the same spot reaches the scene again and presses nothing.
  tap(second, second);
  EXPECT_EQ(pressed_, std::vector<int>{2});
  EXPECT_EQ(touchesBeneath_, 1);
}

TEST_F(AlertViewTest, TouchesMissingTheButtonsNeverReachTheSceneOrPress) {
  device_.showAlert("T", "M", {"OK"}, [this](int i) { pressed_.push_back(i); });
  const Vec2 button = centreOf(*view_.buttons()[0]);
  tap({-100, 20}, {-100, 20});  // on the dimmed band
  tap({480, 360}, {480, 360});  // on the panel's text
  tap(button, {button.x, 10});  // pressed, then slid off before lifting
  EXPECT_TRUE(pressed_.empty());
  EXPECT_EQ(touchesBeneath_, 0);
  EXPECT_TRUE(device_.alertOpen());
}

TEST_F(AlertViewTest, APressFromTheDriverClosesTheDialogToo) {
  device_.showAlert("one", "", {"Next"}, [this](int) {
    device_.showAlert("two", "", {"A", "B", "C"}, [this](int i) { pressed_.push_back(i); });
  });
  ASSERT_TRUE(device_.pressAlertButton(1));
  ASSERT_NE(view_.dialog(), nullptr);
  EXPECT_EQ(texts(), (std::vector<std::string>{"two", "", "A", "B", "C"}));
  EXPECT_EQ(stage_.alerts().numChildren(), 1);
  const Vec2 c = centreOf(*view_.buttons()[2]);
  tap(c, c);
  EXPECT_EQ(pressed_, std::vector<int>{3});
  EXPECT_EQ(stage_.alerts().numChildren(), 0);
}

}  // namespace
}  // namespace pk
