// Transforms between local and canvas coordinates, bounds, and tree operations of groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/circle.hpp"
#include "engine/display/group.hpp"
#include "engine/display/line.hpp"
#include "engine/display/rect.hpp"

namespace pk {
namespace {

// Checks the geometry and the tree rules of display objects without a display or a stage. Objects
// are built directly, placed in groups where ancestors matter, and asked for mapped points, bounds
// or child order. Points pass from an object's local space through its own transform and then its
// parent's, and the tests follow that path in both directions. The later tests cover ownership: a
// group keeps its children alive, moving a child differs from removing it, and removal is final.
constexpr float kEps = 1e-3f;

// Compares with a tolerance because a rotation by 90 degrees goes through float sines and cosines,
// which need not give exact zeros.
void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
}

// Rows are filled by position, so a new field must be added at the same place in each row. Scales
// must not be zero, since the test also maps the canvas point back.
struct TransformCase {
  const char* name;
  // The group holding the rectangle.
  float gx, gy, gRot, gSx, gSy;
  // The 100 x 50 rectangle inside it.
  float x, y, rot, sx, sy, ax, ay;
  Vec2 local;   // a point in the rectangle's local coordinates
  Vec2 canvas;  // where it must land
};

class LocalToContent : public ::testing::TestWithParam<TransformCase> {};

// Checks both directions with one pair of points, so an error in the inverse shows even when the
// forward mapping is right.
TEST_P(LocalToContent, MapsThroughEveryAncestorAndBack) {
  const auto& c = GetParam();
  auto outer = std::make_shared<Group>();
  outer->x = c.gx;
  outer->y = c.gy;
  outer->rotation = c.gRot;
  outer->xScale = c.gSx;
  outer->yScale = c.gSy;
  auto r = std::make_shared<Rect>(100, 50);
  r->x = c.x;
  r->y = c.y;
  r->rotation = c.rot;
  r->xScale = c.sx;
  r->yScale = c.sy;
  r->anchorX = c.ax;
  r->anchorY = c.ay;
  outer->insert(r);
  expectNear(r->localToContent(c.local), c.canvas);
  expectNear(r->contentToLocal(c.canvas), c.local);
}

// In nestedScale the child maps (1, 1) to (10 + 3, 10 + 1) = (13, 11), and the group doubles that
// to (26, 22). In rotatedGroupScaledChild the scale sits on the group: the child's origin (10, 0)
// becomes (20, 0), turns to (0, 20) and lands at (100, 120).
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalToContent,
    ::testing::Values(
        // The local origin is the anchor point, placed at (x, y).
        TransformCase{"plain", 0, 0, 0, 1, 1, 10, 20, 0, 1, 1, .5f, .5f, {0, 0}, {10, 20}},
        TransformCase{
            "groupMoves", 100, 200, 0, 1, 1, 10, 20, 0, 1, 1, .5f, .5f, {5, 5}, {115, 225}},
        // 90 degrees turns +x into +y on screen (y points down).
        TransformCase{"rotation", 0, 0, 0, 1, 1, 50, 50, 90, 1, 1, .5f, .5f, {10, 0}, {50, 60}},
        TransformCase{
            "nonUniformScale", 0, 0, 0, 1, 1, 0, 0, 0, 2, 3, .5f, .5f, {10, 10}, {20, 30}},
        TransformCase{"nestedScale", 0, 0, 0, 2, 2, 10, 10, 0, 3, 1, .5f, .5f, {1, 1}, {26, 22}},
        TransformCase{"rotatedGroupScaledChild",
                      100,
                      100,
                      90,
                      2,
                      2,
                      10,
                      0,
                      0,
                      1,
                      1,
                      .5f,
                      .5f,
                      {0, 0},
                      {100, 120}},
        // Anchors move the picture, not the local origin: the top-left corner is (-ax*w, -ay*h).
        TransformCase{"topLeftAnchor", 0, 0, 0, 1, 1, 30, 40, 0, 1, 1, 0, 0, {0, 0}, {30, 40}},
        TransformCase{"mirrored", 0, 0, 0, -1, 1, 0, 0, 0, 1, 1, .5f, .5f, {10, 5}, {-10, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// An anchor is a fraction of the size, and the near edge lies at minus that fraction: with (0.5,
// 1) the 100 x 50 box runs from -50 to 50 across and from -50 to 0 down.
TEST(Bounds, AnchorDecidesWhereThePictureLies) {
  struct {
    float ax, ay;
    Bounds want;
  } cases[] = {{0.5f, 0.5f, {-50, -25, 50, 25}},
               {0, 0, {0, 0, 100, 50}},
               {1, 1, {-100, -50, 0, 0}},
               {0.5f, 1, {-50, -50, 50, 0}}};
  for (const auto& c : cases) {
    Rect r(100, 50);
    r.anchorX = c.ax;
    r.anchorY = c.ay;
    Bounds b = r.localBounds();
    EXPECT_NEAR(b.xMin, c.want.xMin, kEps);
    EXPECT_NEAR(b.yMin, c.want.yMin, kEps);
    EXPECT_NEAR(b.xMax, c.want.xMax, kEps);
    EXPECT_NEAR(b.yMax, c.want.yMax, kEps);
  }
}

// Turned, the box spans -25..25 by -50..50 around its anchor. Doubling gives -50..50 by -100..100,
// and the group's position (200, 100) moves it to 150..250 by 0..200.
TEST(Bounds, ContentBoundsOfARotatedObjectInAScaledGroup) {
  auto g = std::make_shared<Group>();
  g->x = 200;
  g->y = 100;
  g->xScale = g->yScale = 2;
  auto r = std::make_shared<Rect>(100, 50);
  r->rotation = 90;  // now 50 wide, 100 high, then doubled
  g->insert(r);
  Bounds b = r->contentBounds();
  EXPECT_NEAR(b.xMin, 150, kEps);
  EXPECT_NEAR(b.xMax, 250, kEps);
  EXPECT_NEAR(b.yMin, 0, kEps);
  EXPECT_NEAR(b.yMax, 200, kEps);
  // The group's bounds are its children's.
  Bounds gb = g->contentBounds();
  EXPECT_NEAR(gb.xMin, 150, kEps);
  EXPECT_NEAR(gb.yMax, 200, kEps);
  // Natural size is measured in the group's own units, so the child's rotation counts but the
  // group's scale of 2 does not.
  EXPECT_NEAR(g->naturalWidth(), 50, kEps);
  EXPECT_NEAR(g->naturalHeight(), 100, kEps);
}

// The stroke is centred on the outline, so 10 units add 5 on each side: -50 - 5 = -55 and 25 + 5 =
// 30.
TEST(Bounds, StrokeWidensAShapeByHalfItsWidth) {
  Rect r(100, 50);
  r.strokeWidth = 10;
  Bounds b = r.localBounds();
  EXPECT_NEAR(b.xMin, -55, kEps);
  EXPECT_NEAR(b.yMax, 30, kEps);
}

TEST(Bounds, EmptyGroupHasEmptyBounds) {
  Group g;
  EXPECT_TRUE(g.localBounds().empty());
  EXPECT_TRUE(g.contentBounds().empty());
  EXPECT_EQ(g.naturalWidth(), 0);
}

// --- tree operations ---

std::vector<DisplayObject*> order(const Group& g) {
  // Raw pointers are enough to compare identity, but they own nothing: the result is good only
  // while the children live.
  std::vector<DisplayObject*> out;
  for (const auto& c : g.children()) out.push_back(c.get());
  return out;
}

// Index 0 is the back and the last index is the front, so toFront() moves a child to the end of
// the list.
TEST(GroupTree, InsertAtIndexFrontAndBack) {
  auto g = std::make_shared<Group>();
  auto a = std::make_shared<Rect>(1, 1), b = std::make_shared<Rect>(1, 1),
       c = std::make_shared<Rect>(1, 1);
  g->insert(a);
  g->insert(b);
  g->insert(0, c);
  EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{c.get(), a.get(), b.get()}));
  c->toFront();
  EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));
  b->toBack();
  EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{b.get(), a.get(), c.get()}));
  // Inserting a child already there moves it; an index past the end means the end.
  g->insert(99, b);
  EXPECT_EQ(order(*g), (std::vector<DisplayObject*>{a.get(), c.get(), b.get()}));
  EXPECT_EQ(g->numChildren(), 3);
  // Valid indices here are 0 to 2; one past the end gives null instead of throwing.
  EXPECT_EQ(g->child(3), nullptr);
  EXPECT_EQ(g->indexOf(c.get()), 1);
}

// Inserting into a second group is a move: the old parent loses the child, but the child is not
// marked removed and stays usable.
TEST(GroupTree, InsertingIntoAnotherGroupLeavesTheFirst) {
  auto g1 = std::make_shared<Group>(), g2 = std::make_shared<Group>();
  auto r = std::make_shared<Rect>(1, 1);
  g1->insert(r);
  g2->insert(r);
  EXPECT_EQ(g1->numChildren(), 0);
  EXPECT_EQ(g2->numChildren(), 1);
  EXPECT_EQ(r->parent(), g2.get());
  EXPECT_FALSE(r->removed());
}

// Groups own their children through shared pointers, so a cycle would keep itself alive, and a
// walk up or down the tree would never end. A group inside itself is the shortest such cycle.
TEST(GroupTree, ACycleIsRefused) {
  auto g1 = std::make_shared<Group>(), g2 = std::make_shared<Group>();
  g1->insert(g2);
  EXPECT_THROW(g2->insert(g1), std::logic_error);
  EXPECT_THROW(g1->insert(g1), std::logic_error);
}

TEST(RemoveSelf, MarksTheWholeSubtreeAndDetachesIt) {
  auto root = std::make_shared<Group>();
  auto mid = std::make_shared<Group>();
  auto leaf = std::make_shared<Rect>(1, 1);
  auto inner = std::make_shared<Group>();
  auto deep = std::make_shared<Circle>(3);
  root->insert(mid);
  mid->insert(leaf);
  mid->insert(inner);
  inner->insert(deep);
  auto sibling = std::make_shared<Rect>(1, 1);
  root->insert(sibling);

  mid->removeSelf();
  EXPECT_EQ(root->numChildren(), 1);
  EXPECT_EQ(mid->parent(), nullptr);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(mid.get()), static_cast<DisplayObject*>(leaf.get()),
        static_cast<DisplayObject*>(inner.get()), static_cast<DisplayObject*>(deep.get())})
    EXPECT_TRUE(o->removed()) << o->typeName();
  EXPECT_FALSE(sibling->removed());
  EXPECT_FALSE(root->removed());
  // Twice is harmless, and a removed object cannot come back.
  mid->removeSelf();
  EXPECT_THROW(root->insert(mid), std::logic_error);
}

TEST(RemoveSelf, RemovingTheLastReferenceInsideRemoveSelfIsSafe) {
  auto root = std::make_shared<Group>();
  std::weak_ptr<Rect> weak;
  {
    // The block ends this local reference, leaving the group as the owner that keeps the rectangle
    // alive.
    auto r = std::make_shared<Rect>(1, 1);
    weak = r;
    root->insert(r);
  }
  // Only the group holds it; removeSelf must not touch freed memory.
  weak.lock()->removeSelf();
  // Expired means that no strong reference is left anywhere, so detaching really released the
  // object.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(root->numChildren(), 0);
}

// remove() only detaches and reports whether the object was a child, so a second call returns
// false. clear() also marks what it drops as removed, and it accepts a group that is already
// empty.
TEST(RemoveSelf, GroupRemoveDetachesWithoutMarking) {
  auto g = std::make_shared<Group>();
  auto r = std::make_shared<Rect>(1, 1);
  g->insert(r);
  EXPECT_TRUE(g->remove(r.get()));
  EXPECT_FALSE(r->removed());
  EXPECT_FALSE(g->remove(r.get()));
  g->clear();
  auto q = std::make_shared<Rect>(1, 1);
  g->insert(q);
  g->clear();
  EXPECT_TRUE(q->removed());
  EXPECT_EQ(g->numChildren(), 0);
}

TEST(LineGeometry, PointsFollowTheFirstPoint) {
  Line l({10, 20}, {110, 20});
  l.append({110, 120});
  EXPECT_EQ(l.x, 10);
  EXPECT_EQ(l.y, 20);
  ASSERT_EQ(l.points().size(), 3u);
  // Points are kept relative to the first one, which becomes the line's position: (110, 120) -
  // (10, 20) = (100, 100).
  expectNear(l.points()[2], {100, 100});
  l.strokeWidth = 4;
  // A width of 4 reaches 2 units to either side, so 1.5 off the first segment hits and 3 misses.
  // The last check lies 1 unit off the second segment, which runs down at local x 100.
  EXPECT_TRUE(l.containsLocal({50, 1.5f}));
  EXPECT_FALSE(l.containsLocal({50, 3}));
  EXPECT_TRUE(l.containsLocal({101, 50}));
}

}  // namespace
}  // namespace pk
