// The 2D physics world (Box2D, one world at a time) and the bodies that drive display objects.
//
// Units: positions, sizes and velocities are canvas units (the 960 x 720 design space); the
// world works in metres at `scale` canvas units per metre (30 unless set). Gravity is in m/s²
// with y pointing down. Forces are newtons in the world's own units. Sizes given for a body
// (box width and height, circle radius) are in the units of the object's parent, so a body on
// an object inside a scaled group collides where the object is drawn.
//
// After each step every body moves its display object (x, y in the parent's units, rotation
// in degrees). Code that moves a body's object itself (a static wall set to a new y, a
// transition), or moves, turns or scales its parent group, moves the body with it at the next
// step (a scaled parent rescales the body's shape). A body whose object was removed from
// the stage is destroyed at the next step. Bodies never sleep.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/geometry.hpp"

class b2World;
class b2Body;
class b2MouseJoint;

namespace pk {

class Console;
class Physics;
struct BodyRecord;
struct JointRecord;

enum class BodyKind { Static, Dynamic, Kinematic };
enum class BodyShape { Box, Circle };

struct BodyOptions {
  BodyKind kind = BodyKind::Dynamic;
  BodyShape shape = BodyShape::Box;
  // Box size in the parent's units; negative = the object's drawn size (natural size times its
  // scale). The box and the circle are centred on the centre of the object's drawing.
  float width = -1, height = -1;
  float radius = 0;  // circle radius in the parent's units
  float density = 1;
  float friction = 0.3f;
  float bounce = 0;  // restitution 0..1
  bool isFixedRotation = false;
  bool isSensor = false;  // reports contacts, never collides
};

// A handle to a body. Copies refer to the same body; once the body is gone (removed, its
// object removed, the world stopped) every call is a no-op and valid() is false.
class Body {
 public:
  Body() = default;
  bool valid() const;
  explicit operator bool() const { return valid(); }

  DisplayRef object() const;
  BodyKind kind() const;

  // Force (newtons) at a canvas point, acting during the next step.
  void applyForce(float fx, float fy, float px, float py);
  // Impulse (newton-seconds) at a canvas point, acting at once.
  void applyLinearImpulse(float ix, float iy, float px, float py);
  // Canvas units per second.
  void setLinearVelocity(float vx, float vy);
  Vec2 getLinearVelocity() const;
  // Degrees per second, clockwise on screen.
  void setAngularVelocity(float degreesPerSecond);
  float getAngularVelocity() const;
  // Moves the body and its object at once to a canvas point (rotation in degrees, canvas).
  void setTransform(float x, float y, float rotationDegrees);
  // The body's centre in canvas units.
  Vec2 position() const;
  float rotation() const;  // degrees on the canvas
  // Destroys the body now (or after the step when called from a contact callback).
  void remove();

  bool operator==(const Body& other) const { return rec_ == other.rec_; }

 private:
  friend class Physics;
  explicit Body(std::shared_ptr<BodyRecord> rec) : rec_(std::move(rec)) {}
  b2Body* live() const;
  std::shared_ptr<BodyRecord> rec_;
};

struct TouchJointOptions {
  float maxForce = 1000;  // newtons
  float frequency = 5;    // hertz
  float dampingRatio = 0.7f;
};

// Drags a body towards a target point (a mouse joint on a static ground body).
class TouchJoint {
 public:
  TouchJoint() = default;
  bool valid() const;
  explicit operator bool() const { return valid(); }
  // Canvas units.
  void setTarget(float x, float y);
  Vec2 target() const;
  void remove();

 private:
  friend class Physics;
  explicit TouchJoint(std::shared_ptr<JointRecord> rec) : rec_(std::move(rec)) {}
  std::shared_ptr<JointRecord> rec_;
};

// One contact between two bodies, delivered after the step in which it began or ended.
struct Collision {
  enum class Phase { Began, Ended };
  Phase phase = Phase::Began;
  Body a, b;
};

class Physics {
 public:
  explicit Physics(Console& console);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Creates the world if there is none (keeping gravity and scale), and runs it: a paused
  // world runs again. Bodies of a running world are kept.
  void start();
  // Destroys the world with every body and joint.
  void stop();
  void pause();
  void resume();
  bool started() const;
  bool paused() const { return paused_; }

  void setGravity(float gx, float gy);  // m/s², y down
  Vec2 gravity() const { return gravity_; }
  // Canvas units per metre. Takes effect only while the world holds no body (otherwise the
  // console says so and the scale stays).
  void setScale(float unitsPerMetre);
  float scale() const { return scale_; }

  // Gives `object` a body placed where the object is on the canvas. Starts the world when it
  // is not started. An object already carrying a body, or a removed one, is a programming
  // error (std::logic_error).
  Body addBody(const DisplayRef& object, const BodyOptions& options);
  // The body of an object, if it has one.
  Body bodyOf(const DisplayObject* object) const;
  int bodyCount() const;

  // A touch joint pulling `body` (at the canvas point x, y) towards its target (x, y at first).
  TouchJoint newTouchJoint(const Body& body, float x, float y, TouchJointOptions options = {});

  // Runs `ms` of simulated time in fixed 1/60 s steps (8 velocity and 3 position iterations);
  // the remainder carries to the next call. Then syncs the display objects. Does nothing
  // while paused or not started. The engine calls it once a frame.
  void step(double ms);

  // Called for every contact that began or ended, after the step.
  std::function<void(const Collision&)> onCollision;

 private:
  friend class Body;
  friend class TouchJoint;
  struct ContactRelay;

  void buildFixture(BodyRecord& rec, const Affine& parentToCanvas);
  void destroyBody(BodyRecord& rec);
  void destroyJoint(JointRecord& rec);
  void pullMovedObjects();
  void syncObjects();
  void dropRemovedObjects();
  Vec2 toWorld(Vec2 canvas) const { return {canvas.x / scale_, canvas.y / scale_}; }
  Vec2 toCanvas(float wx, float wy) const { return {wx * scale_, wy * scale_}; }

  Console& console_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRelay> relay_;
  b2Body* ground_ = nullptr;
  Vec2 gravity_{0, 9.8f};
  float scale_ = 30;
  bool paused_ = false;
  double carryMs_ = 0;
  std::vector<std::shared_ptr<BodyRecord>> bodies_;
  std::vector<std::shared_ptr<JointRecord>> joints_;
  std::vector<Collision> collisions_;
};

}  // namespace pk
