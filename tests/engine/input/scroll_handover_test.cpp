// A child of a scroll view that decides a touch is a drag hands it to the view: the view then
// drags its content wherever the finger goes, and a pressed button inside lets go.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/probe.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/input/touch_dispatcher.hpp"

namespace pk {
namespace {

class ScrollHandover : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<Group>();
    view = std::make_shared<ScrollView>(400, 300);
    view->x = 300;
    view->y = 300;
    view->verticalScroll = false;
    root->insert(view);
    // Content wider than the view, so it can scroll left.
    for (int i = 0; i < 10; ++i)
      tiles.push_back(testing::probe(view.get(), 50 + 100 * i, 150, 90, 90));
    d.setRoot(root.get());
  }
  void touch(TouchPhase phase, float x, float y, double t) {
    TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.time = t;
    d.dispatch(e);
  }
  TouchDispatcher d;
  std::shared_ptr<Group> root;
  std::shared_ptr<ScrollView> view;
  std::vector<std::shared_ptr<testing::Probe>> tiles;
};

TEST_F(ScrollHandover, ATileHandsADragToTheViewWhichScrollsItsContent) {
  int tileMoves = 0, tileCancels = 0;
  auto& tile = tiles[1];
  tile->touchListener = [&](TouchEvent& e) {
    if (e.phase == TouchPhase::Began) e.setFocus(e.target);
    if (e.phase == TouchPhase::Cancelled) {
      ++tileCancels;
      e.setFocus(nullptr);
    }
    if (e.phase == TouchPhase::Moved) {
      ++tileMoves;
      if (std::fabs(e.x - e.xStart) > 10) view->takeFocus(e);
    }
    return true;
  };
  // The tile sits at content x 150, which is canvas x 300 - 200 + 150 = 250.
  const Vec2 start = tile->localToContent({0, 0});
  touch(TouchPhase::Began, start.x, start.y, 0);
  touch(TouchPhase::Moved, start.x - 20, start.y, 16);
  EXPECT_EQ(d.focus(0), view.get());
  EXPECT_EQ(tileCancels, 1);
  touch(TouchPhase::Moved, start.x - 220, start.y + 300, 32);  // far outside the view
  touch(TouchPhase::Ended, start.x - 220, start.y + 300, 48);
  EXPECT_EQ(tileMoves, 1) << "after the hand-over the tile hears nothing more";
  EXPECT_NEAR(view->contentPosition().x, -200, 0.5);
  EXPECT_EQ(d.focus(0), nullptr);
}

}  // namespace
}  // namespace pk
