// Per-object hit testing: visibility and alpha up the tree, shapes, masks and scroll windows.
#include <gtest/gtest.h>

#include "engine/core/console.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/group.hpp"
#include "engine/display/mask.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

struct VisibilityCase {
  const char* name;
  float alpha;
  bool visible;
  float parentAlpha;
  bool parentVisible;
  bool hitTestable;
  bool hit;
};

class HitVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(HitVisibility, HiddenAndTransparentObjectsAreNotHit) {
  const auto& c = GetParam();
  auto g = std::make_shared<Group>();
  g->alpha = c.parentAlpha;
  g->visible = c.parentVisible;
  auto r = std::make_shared<Rect>(100, 100);
  r->x = 200;
  r->y = 200;
  r->alpha = c.alpha;
  r->visible = c.visible;
  r->hitTestable = c.hitTestable;
  g->insert(r);
  EXPECT_EQ(r->hitTest({210, 190}), c.hit);
  // Outside the rectangle nothing is ever hit.
  EXPECT_FALSE(r->hitTest({260, 200}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitVisibility,
    ::testing::Values(VisibilityCase{"opaque", 1, true, 1, true, false, true},
                      VisibilityCase{"alphaZero", 0, true, 1, true, false, false},
                      VisibilityCase{"alphaOneHundredth", 0.01f, true, 1, true, false, true},
                      VisibilityCase{"hidden", 1, false, 1, true, false, false},
                      VisibilityCase{"parentAlphaZero", 1, true, 0, true, false, false},
                      VisibilityCase{"parentHidden", 1, true, 1, false, false, false},
                      VisibilityCase{"hiddenButHitTestable", 1, false, 1, true, true, true},
                      VisibilityCase{"transparentButHitTestable", 0, true, 1, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitTest, RemovedObjectsAreNeverHit) {
  auto g = std::make_shared<Group>();
  auto r = std::make_shared<Rect>(100, 100);
  r->hitTestable = true;
  g->insert(r);
  EXPECT_TRUE(r->hitTest({0, 0}));
  r->removeSelf();
  EXPECT_FALSE(r->hitTest({0, 0}));
}

TEST(HitTest, CirclesTestTheCircleNotTheSquare) {
  Circle c(50);
  c.x = 100;
  c.y = 100;
  EXPECT_TRUE(c.hitTest({100, 100}));
  EXPECT_TRUE(c.hitTest({149, 100}));
  EXPECT_FALSE(c.hitTest({145, 145}));  // inside the bounding square, outside the circle
  EXPECT_TRUE(c.hitTest({135, 135}));
  // Scaled circles scale their test too.
  c.xScale = c.yScale = 2;
  EXPECT_TRUE(c.hitTest({190, 100}));
  EXPECT_FALSE(c.hitTest({185, 185}));
}

TEST(HitTest, RotatedObjectsAreHitOnTheirTurnedShape) {
  Rect r(200, 20);
  r.rotation = 90;
  EXPECT_TRUE(r.hitTest({0, 90}));
  EXPECT_FALSE(r.hitTest({90, 0}));
}

TEST(HitTest, AGroupIsHitWhereAShownChildIs) {
  auto g = std::make_shared<Group>();
  auto a = std::make_shared<Rect>(10, 10);
  auto b = std::make_shared<Rect>(10, 10);
  b->x = 100;
  b->visible = false;
  g->insert(a);
  g->insert(b);
  EXPECT_TRUE(g->hitTest({0, 0}));
  EXPECT_FALSE(g->hitTest({100, 0}));
  EXPECT_FALSE(g->hitTest({50, 0}));
}

TEST(HitTest, AMaskCutsTheHitAreaToItsVisiblePart) {
  testing::AssetFolder folder;
  // Left half white (shows), right half black (hides).
  folder.png("m.png", 100, 100, [](int x, int) {
    return x < 50 ? testing::Rgba{255, 255, 255, 255} : testing::Rgba{0, 0, 0, 255};
  });
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  auto mask = std::make_shared<Mask>(assets.image("m.png"));
  ASSERT_TRUE(mask->valid());

  auto hole = std::make_shared<Group>();
  hole->x = 500;
  hole->y = 300;
  hole->mask = mask;
  auto r = std::make_shared<Rect>(200, 200);
  hole->insert(r);
  EXPECT_TRUE(r->hitTest({480, 300}));   // left of centre: white
  EXPECT_FALSE(r->hitTest({520, 300}));  // right of centre: black
  EXPECT_FALSE(r->hitTest({420, 300}));  // outside the mask picture: hidden
  // Turning the mask by 180 degrees swaps the halves.
  hole->maskRotation = 180;
  EXPECT_FALSE(r->hitTest({480, 300}));
  EXPECT_TRUE(r->hitTest({520, 300}));
  // Moving it moves the visible part.
  hole->maskRotation = 0;
  hole->maskX = 100;
  EXPECT_TRUE(r->hitTest({580, 300}));
  EXPECT_FALSE(r->hitTest({480, 300}));
}

TEST(HitTest, ContentOutsideAScrollWindowIsNotHit) {
  auto view = std::make_shared<ScrollView>(200, 100);
  view->x = 100;  // centred: the window spans 0..200 x -50..50
  auto r = std::make_shared<Rect>(50, 50);
  r->x = 300;  // content coordinates start at the window's top-left corner
  r->y = 50;
  view->insert(r);
  EXPECT_EQ(r->parent(), &view->content());
  EXPECT_FALSE(r->hitTest({300, 0}));  // out of the window
  // The content reaches x = 325, so the offset stops at 200 - 325.
  view->scrollToPosition(-150.0f, std::nullopt);
  EXPECT_EQ(view->contentPosition().x, -125);
  EXPECT_TRUE(r->hitTest({160, 0}));
  EXPECT_FALSE(r->hitTest({210, 0}));
  // The window itself takes touches where the content leaves it empty.
  EXPECT_TRUE(view->hitTest({10, -40}));
  EXPECT_FALSE(view->hitTest({10, -60}));
}

}  // namespace
}  // namespace pk
