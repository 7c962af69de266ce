// The physics world on display objects: falling and resting, the canvas/metre conversions,
// rotation in degrees, forces at a point, pause, removal with the display object, the touch
// joint, and bodies inside a scaled group colliding where they are drawn.
#include "engine/physics/physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/console.hpp"
#include "engine/display/group.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/physics/touch_drag.hpp"

namespace pk {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

// A plain object of a given size, drawn nowhere.
class Block : public DisplayObject {
 public:
  Block(float w, float h) : w_(w), h_(h) {}
  float naturalWidth() const override { return w_; }
  float naturalHeight() const override { return h_; }
  const char* typeName() const override { return "block"; }
  void draw(RenderContext&, const Affine&, float) override {}

 private:
  float w_, h_;
};

std::shared_ptr<Block> block(Group& parent, float x, float y, float w, float h) {
  auto b = std::make_shared<Block>(w, h);
  b->x = x;
  b->y = y;
  parent.insert(b);
  return b;
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_.setEcho(false);
    root_ = std::make_shared<Group>();
  }
  void run(double ms) {
    for (double t = 0; t < ms - 1e-9; t += kFrame) physics_.step(kFrame);
  }
  Body ground(float y = 700) {
    auto g = block(*root_, 480, y, 960, 40);
    BodyOptions o;
    o.kind = BodyKind::Static;
    o.friction = 0.5f;
    return physics_.addBody(g, o);
  }

  Console console_;
  Physics physics_{console_};
  std::shared_ptr<Group> root_;
};

TEST_F(PhysicsTest, ADynamicBoxFallsAndRestsOnTheGround) {
  physics_.start();
  ground();
  auto box = block(*root_, 300, 100, 50, 50);
  Body body = physics_.addBody(box, {});
  // Half a second of free fall at 9.8 m/s² and 30 units per metre: about 36.75 units.
  run(500);
  EXPECT_NEAR(box->y - 100, 0.5 * 9.8 * 0.25 * 30, 1.5);
  EXPECT_FLOAT_EQ(box->x, 300);
  run(3000);
  // Resting: its bottom on the ground's top (680), still.
  EXPECT_NEAR(box->y, 700 - 20 - 25, 1.0);
  EXPECT_NEAR(body.getLinearVelocity().y, 0, 1.0);
  EXPECT_NEAR(box->rotation, 0, 0.5);
  EXPECT_NEAR(body.position().y, box->y, 1e-3);
}

TEST_F(PhysicsTest, GravityAndScaleAreHonoured) {
  physics_.setScale(60);
  physics_.setGravity(0, -9.8f);  // upwards
  physics_.start();
  auto box = block(*root_, 300, 400, 20, 20);
  physics_.addBody(box, {});
  run(500);
  EXPECT_NEAR(400 - box->y, 0.5 * 9.8 * 0.25 * 60, 3.0);
  // The scale of a world holding bodies stays.
  physics_.setScale(10);
  EXPECT_FLOAT_EQ(physics_.scale(), 60);
  EXPECT_FALSE(console_.all().empty());
}

TEST_F(PhysicsTest, VelocitiesAreInCanvasUnitsAndDegrees) {
  physics_.setGravity(0, 0);
  physics_.start();
  auto box = block(*root_, 100, 100, 30, 30);
  Body body = physics_.addBody(box, {});
  body.setLinearVelocity(120, -60);
  body.setAngularVelocity(90);
  EXPECT_NEAR(body.getLinearVelocity().x, 120, 1e-3);
  EXPECT_NEAR(body.getLinearVelocity().y, -60, 1e-3);
  EXPECT_NEAR(body.getAngularVelocity(), 90, 1e-3);
  run(1000);
  EXPECT_NEAR(box->x, 220, 0.5);
  EXPECT_NEAR(box->y, 40, 0.5);
  EXPECT_NEAR(box->rotation, 90, 0.5);  // degrees, clockwise on screen
}

TEST_F(PhysicsTest, AForceOffCentreTurnsTheBodyUnlessRotationIsFixed) {
  struct Case {
    bool fixed;
    bool turns;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    Physics physics(console_);
    physics.setGravity(0, 0);
    auto box = block(*root_, 200, 200, 40, 40);
    BodyOptions o;
    o.isFixedRotation = c.fixed;
    Body body = physics.addBody(box, o);
    // A push to the right above the centre tips the top rightwards: clockwise on screen.
    body.applyForce(50, 0, 200, 180);
    for (int i = 0; i < 30; ++i) physics.step(kFrame);
    EXPECT_GT(box->x, 200) << "fixed=" << c.fixed;
    if (c.turns) {
      EXPECT_GT(box->rotation, 1) << "fixed=" << c.fixed;
    } else {
      EXPECT_NEAR(box->rotation, 0, 1e-4) << "fixed=" << c.fixed;
    }
    box->removeSelf();
  }
}

TEST_F(PhysicsTest, PauseFreezesBodiesAndStartRunsThemAgain) {
  physics_.start();
  auto box = block(*root_, 300, 100, 50, 50);
  physics_.addBody(box, {});
  run(200);
  const float y = box->y;
  physics_.pause();
  run(1000);
  EXPECT_FLOAT_EQ(box->y, y);
  physics_.start();  // a paused world runs again on start
  EXPECT_FALSE(physics_.paused());
  run(200);
  EXPECT_GT(box->y, y);
  physics_.pause();
  physics_.resume();
  const float y2 = box->y;
  run(100);
  EXPECT_GT(box->y, y2);
}

TEST_F(PhysicsTest, ARemovedDisplayObjectLosesItsBodyAtTheNextStep) {
  physics_.start();
  ground();
  auto box = block(*root_, 300, 600, 50, 50);
  Body body = physics_.addBody(box, {});
  TouchJoint joint = physics_.newTouchJoint(body, 300, 600);
  ASSERT_TRUE(joint.valid());
  EXPECT_EQ(physics_.bodyCount(), 2);
  box->removeSelf();
  EXPECT_TRUE(body.valid());  // not before the step
  physics_.step(kFrame);
  EXPECT_FALSE(body.valid());
  EXPECT_FALSE(joint.valid());
  EXPECT_EQ(physics_.bodyCount(), 1);
  EXPECT_FALSE(physics_.bodyOf(box.get()));
  // Calls on a gone body are harmless.
  body.applyForce(1, 1, 0, 0);
  body.setLinearVelocity(5, 5);
  joint.setTarget(0, 0);
  body.remove();
  joint.remove();
  physics_.step(kFrame);
}

TEST_F(PhysicsTest, TheTouchJointDragsTheBodyToItsTarget) {
  physics_.setGravity(0, 9.8f);
  physics_.start();
  auto ball = block(*root_, 100, 100, 40, 40);
  BodyOptions o;
  o.shape = BodyShape::Circle;
  o.radius = 20;
  Body body = physics_.addBody(ball, o);
  TouchJoint joint = physics_.newTouchJoint(body, 100, 100, {1000, 5, 0.7f});
  joint.setTarget(400, 300);
  EXPECT_NEAR(joint.target().x, 400, 1e-3);
  run(2000);
  EXPECT_NEAR(ball->x, 400, 5);
  EXPECT_NEAR(ball->y, 300, 5);
  joint.remove();
  EXPECT_FALSE(joint.valid());
  run(500);
  EXPECT_GT(ball->y, 310) << "without the joint it falls again";
}

TEST_F(PhysicsTest, BodiesInAScaledGroupCollideWhereTheyAreDrawn) {
  // The maze builds its walls, then scales and places the group: both orders must agree.
  for (const bool scaleFirst : {true, false}) {
    Physics physics(console_);
    auto maze = std::make_shared<Group>();
    root_->insert(maze);
    auto place = [&] {
      maze->x = 100;
      maze->xScale = maze->yScale = 0.5f;
    };
    if (scaleFirst) place();
    auto wall = block(*maze, 200, 400, 300, 24);
    BodyOptions w;
    w.kind = BodyKind::Static;
    physics.addBody(wall, w);
    if (!scaleFirst) place();
    auto ball = block(*maze, 200, 100, 10, 10);
    BodyOptions o;
    o.shape = BodyShape::Circle;
    o.radius = 36;  // maze units
    Body body = physics.addBody(ball, o);
    EXPECT_NEAR(body.position().x, 200, 1e-3);  // 100 + 200 * 0.5 on the canvas
    EXPECT_NEAR(body.position().y, 50, 1e-3);
    for (int i = 0; i < 180; ++i) physics.step(kFrame);
    // In maze units the ball rests on the wall's top: 400 - 12 - 36.
    EXPECT_NEAR(ball->y, 352, 1.5) << "scaleFirst=" << scaleFirst;
    EXPECT_NEAR(ball->x, 200, 0.5) << "scaleFirst=" << scaleFirst;
    EXPECT_NEAR(physics.bodyOf(wall.get()).position().x, 200, 1e-3);
    maze->removeSelf();
  }
}

TEST_F(PhysicsTest, MovingAnObjectByCodeMovesItsBody) {
  physics_.start();
  auto floorBody = ground();
  auto box = block(*root_, 300, 600, 50, 50);
  physics_.addBody(box, {});
  run(1500);
  ASSERT_NEAR(box->y, 655, 1.0);
  // The game moves the floor out of the way; the box falls through the screen.
  floorBody.object()->y = 3000;
  run(1000);
  EXPECT_GT(box->y, 800);
  EXPECT_NEAR(floorBody.position().y, 3000, 1e-3);
  // setTransform moves body and object at once.
  Body b = physics_.bodyOf(box.get());
  b.setTransform(10, 20, 45);
  EXPECT_NEAR(box->x, 10, 1e-3);
  EXPECT_NEAR(box->y, 20, 1e-3);
  EXPECT_NEAR(box->rotation, 45, 1e-3);
}

TEST_F(PhysicsTest, ThirtyFramesASecondStepLikeSixty) {
  auto trajectory = [&](double frameMs, int frames) {
    Physics physics(console_);
    auto g = std::make_shared<Group>();
    auto box = block(*g, 300, 100, 50, 50);
    Body body = physics.addBody(box, {});
    body.setAngularVelocity(30);
    for (int i = 0; i < frames; ++i) physics.step(frameMs);
    return Vec2{box->y, box->rotation};
  };
  const Vec2 a = trajectory(1000.0 / 60.0, 60), b = trajectory(1000.0 / 30.0, 30);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
}

TEST_F(PhysicsTest, CollisionsAreReportedAfterTheStep) {
  physics_.start();
  Body floorBody = ground();
  auto box = block(*root_, 300, 600, 50, 50);
  Body body = physics_.addBody(box, {});
  int began = 0;
  physics_.onCollision = [&](const Collision& c) {
    if (c.phase != Collision::Phase::Began) return;
    ++began;
    EXPECT_TRUE((c.a == body && c.b == floorBody) || (c.a == floorBody && c.b == body));
    body.remove();  // changing the world from the handler is allowed
  };
  run(1000);
  EXPECT_EQ(began, 1);
  EXPECT_FALSE(body.valid());
}

TEST_F(PhysicsTest, MisuseIsAClearErrorAndEmptyObjectsStillGetABody) {
  auto box = block(*root_, 0, 0, 10, 10);
  physics_.addBody(box, {});
  EXPECT_THROW(physics_.addBody(box, {}), std::logic_error);
  EXPECT_THROW(physics_.addBody(nullptr, {}), std::logic_error);
  auto gone = block(*root_, 0, 0, 10, 10);
  gone->removeSelf();
  EXPECT_THROW(physics_.addBody(gone, {}), std::logic_error);
  // A picture that failed to load has no size; its body is a small one, not a crash.
  auto empty = block(*root_, 0, 0, 0, 0);
  EXPECT_TRUE(physics_.addBody(empty, {}).valid());
  EXPECT_EQ(console_.all().back(), "physics: body of no size on a block");
}

TEST_F(PhysicsTest, StopDestroysTheWorldAndEveryHandle) {
  auto box = block(*root_, 0, 0, 10, 10);
  Body body = physics_.addBody(box, {});
  EXPECT_TRUE(physics_.started());
  physics_.stop();
  EXPECT_FALSE(physics_.started());
  EXPECT_FALSE(body.valid());
  EXPECT_EQ(physics_.bodyCount(), 0);
  physics_.step(kFrame);  // nothing to do, nothing breaks
  // The object can carry a body in the next world.
  EXPECT_TRUE(physics_.addBody(box, {}).valid());
}

TEST_F(PhysicsTest, TheDragHelperFollowsOneFingerFromDownToUp) {
  physics_.start();
  ground();
  auto ball = block(*root_, 300, 640, 40, 40);
  BodyOptions o;
  o.shape = BodyShape::Circle;
  o.radius = 20;
  Body body = physics_.addBody(ball, o);
  run(500);  // settle on the ground
  TouchDrag drag(physics_, {1000, 5, 0.7f});
  auto event = [&](TouchPhase phase, float x, float y, int id = 1) {
    TouchEvent e;
    e.phase = phase;
    e.id = id;
    e.x = x;
    e.y = y;
    e.target = ball.get();
    return drag.handle(body, e);
  };
  EXPECT_FALSE(event(TouchPhase::Moved, 500, 300)) << "no finger went down yet";
  ASSERT_TRUE(event(TouchPhase::Began, ball->x, ball->y));
  EXPECT_TRUE(drag.dragging());
  EXPECT_TRUE(event(TouchPhase::Moved, 500, 300));
  run(2000);
  EXPECT_NEAR(ball->x, 500, 6);
  EXPECT_NEAR(ball->y, 300, 6);
  EXPECT_FALSE(event(TouchPhase::Ended, 500, 300, 2)) << "another finger";
  EXPECT_TRUE(event(TouchPhase::Ended, 500, 300));
  EXPECT_FALSE(drag.dragging());
  run(3000);
  EXPECT_NEAR(ball->y, 660, 1.5) << "let go, it falls back to the ground";
  // A body that is gone takes no drag.
  body.remove();
  EXPECT_FALSE(event(TouchPhase::Began, 300, 300));
  EXPECT_FALSE(drag.dragging());
}

}  // namespace
}  // namespace pk
