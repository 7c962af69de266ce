// Scroll views: limits, scrolling by code over virtual time, dragging with momentum, and a
// child handing its touch to the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/assets.hpp"

namespace pk {
namespace {

// Checks a scroll view on virtual time, without a real clock. The fixture builds one 400 x 300
// view over 1000 x 900 of content, so both axes scroll from 0 down to -600 until a test sets
// another scroll size. Touches reach the view through the dispatcher stamped with now_, and run()
// moves now_ and the display together, which keeps touch times and animation on one clock. Results
// are read back from contentPosition(), which goes negative as the content moves left or up.
constexpr double kFrame = 1000.0 / 60.0;

class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() : assets_("", console_), display_(assets_) {
    console_.setEcho(false);
    dispatcher_.setRoot(&stage_);
    // A 400 x 300 window with its top-left corner at (100, 100), onto 1000 x 900 of content.
    view_ = display_.newScrollView(stage_.scenes(), 300, 250, 400, 300);
    auto pane = display_.newRect(view_, 500, 450, 1000, 900);
    (void)pane;
  }
  // The fixed id makes successive calls one finger's gesture. The display does not advance here,
  // so a caller moves now_ first when time should pass between two events.
  bool touch(TouchPhase phase, float x, float y) {
    TouchEvent e;
    e.phase = phase;
    e.id = 7;
    e.x = x;
    e.y = y;
    e.time = now_;
    return dispatcher_.dispatch(e);
  }
  // Steps whole frames, so a span that is not a multiple of a frame is rounded up. The 1e-9 stops
  // rounding error in t from adding one more: 500 ms gives 30 frames, not 31.
  void run(double ms) {
    for (double t = 0; t < ms - 1e-9; t += kFrame) {
      now_ += kFrame;
      display_.advance(kFrame);
    }
  }

  // Members are built in this order: the console before the assets that report to it, and the
  // assets before the display that draws on them.
  Console console_;
  Assets assets_;
  Display display_;
  Stage stage_;
  TouchDispatcher dispatcher_;
  ScrollViewRef view_;
  double now_ = 0;
};

TEST_F(ScrollViewTest, ScrollSizeComesFromTheContentOrIsSet) {
  EXPECT_FLOAT_EQ(view_->scrollWidth(), 1000);
  EXPECT_FLOAT_EQ(view_->scrollHeight(), 900);
  // Replaces the measured 900, so the lowest position becomes 300 - 500 = -200.
  view_->setScrollHeight(500);
  view_->scrollTo(ScrollEdge::Bottom);
  EXPECT_FLOAT_EQ(view_->contentPosition().y, -200);
}

TEST_F(ScrollViewTest, ScrollToEdgesAndPositionsStayInRange) {
  // The rows build on each other: an edge changes only its own axis, so Bottom still expects the x
  // of -600 that Right left behind.
  struct {
    ScrollEdge edge;
    Vec2 want;
  } cases[] = {{ScrollEdge::Right, {-600, 0}},
               {ScrollEdge::Bottom, {-600, -600}},
               {ScrollEdge::Left, {0, -600}},
               {ScrollEdge::Top, {0, 0}}};
  for (const auto& c : cases) {
    view_->scrollTo(c.edge);
    EXPECT_FLOAT_EQ(view_->contentPosition().x, c.want.x);
    EXPECT_FLOAT_EQ(view_->contentPosition().y, c.want.y);
  }
  view_->scrollToPosition(50.0f, -5000.0f);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, 0);
  EXPECT_FLOAT_EQ(view_->contentPosition().y, -600);
  // The content group really moves: its origin follows the window's top-left corner.
  EXPECT_FLOAT_EQ(view_->content().localToContent({0, 0}).y, 100 - 600);
}

TEST_F(ScrollViewTest, TimedScrollArrivesAfterItsTimeAndNotBefore) {
  view_->scrollTo(ScrollEdge::Right);
  view_->scrollTo(ScrollEdge::Left, 2000);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, -600);
  run(1000);
  float mid = view_->contentPosition().x;
  EXPECT_GT(mid, -600);
  EXPECT_LT(mid, 0);
  EXPECT_TRUE(view_->isScrolling());
  run(1000);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, 0);
  EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerOnEnabledAxesOnly) {
  view_->verticalScroll = false;
  EXPECT_TRUE(touch(TouchPhase::Began, 400, 300));
  // Only the touch clock moves, giving the drag a duration without advancing the display.
  now_ += 100;
  touch(TouchPhase::Moved, 300, 200);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, -100);
  EXPECT_FLOAT_EQ(view_->contentPosition().y, 0);
  now_ += 500;  // the finger rests before lifting: no momentum
  touch(TouchPhase::Ended, 300, 200);
  run(500);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, -100);
}

TEST_F(ScrollViewTest, AScaledViewFollowsTheFingerInItsOwnUnits) {
  view_->xScale = view_->yScale = 2;  // the window now covers -100..700 x -50..550
  touch(TouchPhase::Began, 400, 400);
  now_ += 100;
  touch(TouchPhase::Moved, 300, 400);
  // 100 canvas units divided by the scale of 2 are 50 units of content.
  EXPECT_FLOAT_EQ(view_->contentPosition().x, -50);
  // The content point under the finger stays under it.
  Vec2 under = view_->content().contentToLocal({300, 400});
  touch(TouchPhase::Moved, 200, 400);
  Vec2 still = view_->content().localToContent(under);
  EXPECT_NEAR(still.x, 200, 1e-3);
}

TEST_F(ScrollViewTest, AFlickCarriesOnAndSlowsToAStop) {
  touch(TouchPhase::Began, 450, 300);
  // Five moves of 20 units, one per frame, end at x 350. The lift follows with no time in between,
  // so the finger still has speed.
  for (int i = 1; i <= 5; ++i) {
    now_ += kFrame;
    touch(TouchPhase::Moved, 450 - 20.0f * i, 300);
  }
  touch(TouchPhase::Ended, 350, 300);
  float atLift = view_->contentPosition().x;
  EXPECT_FLOAT_EQ(atLift, -100);
  run(kFrame * 5);
  float soon = view_->contentPosition().x;
  EXPECT_LT(soon, atLift);
  run(3000);
  float later = view_->contentPosition().x;
  EXPECT_LT(later, soon);
  EXPECT_GE(later, -600);
  EXPECT_FALSE(view_->isScrolling());
  run(1000);
  EXPECT_FLOAT_EQ(view_->contentPosition().x, later);
}

TEST_F(ScrollViewTest, AChildHandsItsTouchToTheView) {
  // A child that keeps touches until the finger has moved 8 units up or down.
  auto item = display_.newRect(view_, 100, 100, 80, 80);
  int itemEnded = 0;
  item->touchListener = [&](TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
      e.setFocus(e.target);
      return true;
    }
    // The 5 units to y 195 stay with the item; the 20 units to y 180 pass the limit and hand the
    // touch over.
    if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 8) {
      view_->takeFocus(e);
      return true;
    }
    if (e.phase == TouchPhase::Ended) ++itemEnded;
    return true;
  };
  TouchEvent e;
  e.id = 3;
  e.x = 200;
  e.y = 200;  // on the item (canvas 160..240)
  e.xStart = 200;
  e.yStart = 200;
  e.phase = TouchPhase::Began;
  dispatcher_.dispatch(e);
  EXPECT_EQ(dispatcher_.focus(3), item.get());
  e.phase = TouchPhase::Moved;
  e.y = 195;
  dispatcher_.dispatch(e);
  EXPECT_EQ(view_->contentPosition().y, 0);
  e.y = 180;
  dispatcher_.dispatch(e);  // handed over here
  EXPECT_EQ(dispatcher_.focus(3), view_.get());
  e.y = 120;
  dispatcher_.dispatch(e);
  // The drag counts from the handover at y 180, not from the first touch at 200: 120 - 180 = -60.
  EXPECT_FLOAT_EQ(view_->contentPosition().y, -60);
  e.phase = TouchPhase::Ended;
  dispatcher_.dispatch(e);
  EXPECT_EQ(itemEnded, 0);
}

}  // namespace
}  // namespace pk
