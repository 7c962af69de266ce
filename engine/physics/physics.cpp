// Box2D world wrapper: canvas units outside, metres inside; bodies follow their display objects
// when code moves them and lead them after each step.
#include "engine/physics/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/console.hpp"
#include "engine/display/group.hpp"

namespace pk {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr double kStepMs = 1000.0 / 60.0;
constexpr int kMaxStepsPerCall = 8;   // a long stall does not turn into a burst of work
constexpr float kMinHalfSize = 0.5f;  // canvas units: Box2D refuses degenerate shapes

float radians(float degrees) {
  return degrees * kPi / 180.0f;
}
float degrees(float radians) {
  return radians * 180.0f / kPi;
}

// The transform from the object's parent to the canvas (identity for a loose object).
Affine parentToCanvas(const DisplayObject& object) {
  return object.parent() ? object.parent()->contentTransform() : Affine{};
}
// The angle of the transformed x axis: a = 0, b = 1 gives 90 degrees.
float rotationOf(const Affine& m) {
  return degrees(std::atan2(m.b, m.a));
}
float scaleXOf(const Affine& m) {
  return std::hypot(m.a, m.b);
}
float scaleYOf(const Affine& m) {
  return std::hypot(m.c, m.d);
}
}  // namespace

// Shared by the world's list and by the Body handles given out. Destroying the body clears owner
// and body, which is how a handle kept by a caller learns that it is dead. The strong reference to
// the object keeps it in memory for as long as the record exists.
struct BodyRecord : std::enable_shared_from_this<BodyRecord> {
  Physics* owner = nullptr;
  b2Body* body = nullptr;
  DisplayRef object;
  BodyKind kind = BodyKind::Dynamic;
  BodyOptions options;
  bool removeAfterStep = false;
  // What the last sync wrote into the object, to see when code moved it since.
  float lastX = 0, lastY = 0, lastRotation = 0;
  // Kept because moving, turning or scaling a group moves its children on the canvas without
  // changing their own x, y or rotation.
  Affine lastParent;
};

// The body pointer does not own its record. destroyBody() uses it to find the joints that must go
// before the body does.
struct JointRecord {
  Physics* owner = nullptr;
  b2MouseJoint* joint = nullptr;
  BodyRecord* body = nullptr;
};

// Box2D calls this while the world is locked, when bodies may not be created or destroyed.
// Contacts are therefore only queued here, and step() hands them to onCollision once stepping is
// over.
struct Physics::ContactRelay : b2ContactListener {
  Physics* physics = nullptr;
  void report(b2Contact* contact, Collision::Phase phase) {
    if (!physics->onCollision) return;
    auto* a =
        reinterpret_cast<BodyRecord*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b =
        reinterpret_cast<BodyRecord*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    // A body made without user data, such as the ground body, has no record to report.
    if (!a || !b) return;
    Collision c;
    c.phase = phase;
    // The handles share ownership of the records, so a queued collision stays readable even if a
    // body is destroyed before delivery.
    c.a = Body(a->shared_from_this());
    c.b = Body(b->shared_from_this());
    physics->collisions_.push_back(std::move(c));
  }
  void BeginContact(b2Contact* contact) override { report(contact, Collision::Phase::Began); }
  void EndContact(b2Contact* contact) override { report(contact, Collision::Phase::Ended); }
};

// --- Body ---

b2Body* Body::live() const {
  return rec_ && rec_->owner ? rec_->body : nullptr;
}
bool Body::valid() const {
  return live() != nullptr && !rec_->removeAfterStep;
}
DisplayRef Body::object() const {
  return rec_ ? rec_->object : nullptr;
}
BodyKind Body::kind() const {
  return rec_ ? rec_->kind : BodyKind::Static;
}

// Only the point of attack is converted from canvas units; the force goes to Box2D unchanged. The
// last argument wakes the body.
void Body::applyForce(float fx, float fy, float px, float py) {
  if (b2Body* b = live()) {
    const Vec2 p = rec_->owner->toWorld({px, py});
    b->ApplyForce(b2Vec2(fx, fy), b2Vec2(p.x, p.y), true);
  }
}

void Body::applyLinearImpulse(float ix, float iy, float px, float py) {
  if (b2Body* b = live()) {
    const Vec2 p = rec_->owner->toWorld({px, py});
    b->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(p.x, p.y), true);
  }
}

void Body::setLinearVelocity(float vx, float vy) {
  if (b2Body* b = live()) {
    // Canvas units per second become metres per second: at a scale of 30, a speed of 60 is 2 m/s.
    const float s = rec_->owner->scale_;
    b->SetLinearVelocity(b2Vec2(vx / s, vy / s));
  }
}

Vec2 Body::getLinearVelocity() const {
  if (b2Body* b = live()) {
    const b2Vec2 v = b->GetLinearVelocity();
    const float s = rec_->owner->scale_;
    return {v.x * s, v.y * s};
  }
  return {};
}

void Body::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = live()) b->SetAngularVelocity(radians(degreesPerSecond));
}

float Body::getAngularVelocity() const {
  if (b2Body* b = live()) return degrees(b->GetAngularVelocity());
  return 0;
}

void Body::setTransform(float x, float y, float rotationDegrees) {
  b2Body* b = live();
  if (!b) return;
  const Vec2 p = rec_->owner->toWorld({x, y});
  b->SetTransform(b2Vec2(p.x, p.y), radians(rotationDegrees));
  b->SetAwake(true);
  // Moves the display object at once and records the new pose as the last one written, so the next
  // step does not take it for a move made by code.
  rec_->owner->syncObjects();
}

Vec2 Body::position() const {
  if (b2Body* b = live()) {
    const b2Vec2 p = b->GetPosition();
    return rec_->owner->toCanvas(p.x, p.y);
  }
  return {};
}

float Body::rotation() const {
  if (b2Body* b = live()) return degrees(b->GetAngle());
  return 0;
}

void Body::remove() {
  if (!live()) return;
  // Box2D cannot destroy a body in the middle of a step, so the record is only marked and
  // dropRemovedObjects() destroys it after stepping.
  if (rec_->owner->world_->IsLocked()) {
    rec_->removeAfterStep = true;
  } else {
    rec_->owner->destroyBody(*rec_);
  }
}

// --- TouchJoint ---

bool TouchJoint::valid() const {
  return rec_ && rec_->owner && rec_->joint;
}

void TouchJoint::setTarget(float x, float y) {
  if (!valid()) return;
  const Vec2 p = rec_->owner->toWorld({x, y});
  rec_->joint->SetTarget(b2Vec2(p.x, p.y));
  rec_->joint->GetBodyB()->SetAwake(true);
}

Vec2 TouchJoint::target() const {
  if (!valid()) return {};
  const b2Vec2 t = rec_->joint->GetTarget();
  return rec_->owner->toCanvas(t.x, t.y);
}

void TouchJoint::remove() {
  if (valid()) rec_->owner->destroyJoint(*rec_);
}

// --- Physics ---

Physics::Physics(Console& console) : console_(console) {}

Physics::~Physics() {
  stop();
}

bool Physics::started() const {
  return world_ != nullptr;
}

// Calling it again on a running world only lifts the pause; bodies and gravity stay as they are.
// Gravity set before the start is kept in gravity_ and applied here.
void Physics::start() {
  paused_ = false;
  if (world_) return;
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  world_->SetAllowSleeping(false);
  relay_ = std::make_unique<ContactRelay>();
  relay_->physics = this;
  world_->SetContactListener(relay_.get());
  b2BodyDef groundDef;
  // A static body without fixtures, which serves as the fixed end of every touch joint.
  ground_ = world_->CreateBody(&groundDef);
  carryMs_ = 0;
}

void Physics::stop() {
  // Handles outside may outlive the world, so their records are cut off before the lists let go of
  // them.
  for (auto& j : joints_) {
    j->joint = nullptr;
    j->owner = nullptr;
  }
  for (auto& b : bodies_) {
    b->body = nullptr;
    b->owner = nullptr;
  }
  joints_.clear();
  bodies_.clear();
  collisions_.clear();
  world_.reset();  // frees every body and joint it holds
  // Released after the world, which holds a plain pointer to it as its contact listener.
  relay_.reset();
  ground_ = nullptr;
  paused_ = false;
  carryMs_ = 0;
}

void Physics::pause() {
  paused_ = true;
}
void Physics::resume() {
  paused_ = false;
}

void Physics::setGravity(float gx, float gy) {
  gravity_ = {gx, gy};
  if (world_) world_->SetGravity(b2Vec2(gx, gy));
}

void Physics::setScale(float unitsPerMetre) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(unitsPerMetre > 0) || !std::isfinite(unitsPerMetre)) {
    console_.print("physics: refused scale " + std::to_string(unitsPerMetre));
    return;
  }
  // Existing shapes and positions were already converted to metres with the old scale and would no
  // longer match the canvas.
  if (!bodies_.empty()) {
    console_.print("physics: scale stays " + std::to_string(scale_) + " while bodies exist");
    return;
  }
  scale_ = unitsPerMetre;
}

int Physics::bodyCount() const {
  return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const auto& r) {
    return r->body && !r->removeAfterStep;
  }));
}

Body Physics::bodyOf(const DisplayObject* object) const {
  for (const auto& r : bodies_) {
    if (r->object.get() == object && r->body && !r->removeAfterStep) return Body(r);
  }
  return {};
}

// The checks throw before anything is changed. A world is started on demand, so the first body
// needs no earlier start().
Body Physics::addBody(const DisplayRef& object, const BodyOptions& o) {
  if (!object) throw std::logic_error("physics: addBody without a display object");
  if (object->removed()) throw std::logic_error("physics: addBody on a removed display object");
  if (bodyOf(object.get())) throw std::logic_error("physics: the object already has a body");
  if (!world_) start();

  const Affine parent = parentToCanvas(*object);
  // The object's x and y are in its parent's space, while the world is laid out in canvas space.
  const Vec2 at = parent.apply({object->x, object->y});

  b2BodyDef def;
  def.type = o.kind == BodyKind::Static    ? b2_staticBody
             : o.kind == BodyKind::Dynamic ? b2_dynamicBody
                                           : b2_kinematicBody;
  const Vec2 w = toWorld(at);
  def.position.Set(w.x, w.y);
  def.angle = radians(rotationOf(parent) + object->rotation);
  def.fixedRotation = o.isFixedRotation;
  def.allowSleep = false;

  auto rec = std::make_shared<BodyRecord>();
  rec->owner = this;
  rec->object = object;
  rec->kind = o.kind;
  rec->options = o;
  // Starting from the present pose keeps the next pullMovedObjects() from seeing a move that never
  // happened.
  rec->lastX = object->x;
  rec->lastY = object->y;
  rec->lastRotation = object->rotation;
  rec->lastParent = parent;
  // The contact relay gets back to the record through this plain pointer, so the record has to
  // live as long as its Box2D body; bodies_ sees to that.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = world_->CreateBody(&def);
  buildFixture(*rec, parent);
  bodies_.push_back(rec);
  return Body(rec);
}

// Replaces whatever shape the body has, so it serves both a new body and one whose parent group
// was rescaled. Position, angle and velocity are left alone.
void Physics::buildFixture(BodyRecord& rec, const Affine& parent) {
  const DisplayObject& object = *rec.object;
  const BodyOptions& o = rec.options;
  const float psx = scaleXOf(parent), psy = scaleYOf(parent);
  while (b2Fixture* f = rec.body->GetFixtureList()) rec.body->DestroyFixture(f);

  // Centre of the drawing, in the body's frame (canvas units, before the world scale).
  const Bounds bounds = object.localBounds();
  Vec2 centre{0, 0};
  if (!bounds.empty()) {
    // Bounds from 0 to 40 with xScale 2 and an unscaled parent give a centre 40 units from the
    // origin. The sign of xScale is kept, so a mirrored drawing has its shape on the mirrored
    // side.
    centre = {(bounds.xMin + bounds.xMax) / 2 * object.xScale * psx,
              (bounds.yMin + bounds.yMax) / 2 * object.yScale * psy};
  }
  const b2Vec2 c(centre.x / scale_, centre.y / scale_);

  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fixture;
  bool tiny = false;
  if (o.shape == BodyShape::Circle) {
    // A circle cannot be stretched, so the larger of the parent's two scales counts. The object's
    // own scale is not applied to the radius.
    float r = o.radius * std::max(psx, psy);
    if (!(r >= kMinHalfSize)) {
      r = kMinHalfSize;
      tiny = true;
    }
    circle.m_radius = r / scale_;
    circle.m_p = c;
    fixture.shape = &circle;
  } else {
    // A negative width or height means the size of the drawing. A natural width of 40 with xScale
    // -2 gives 80; under a parent scaled by 0.5, half of that on the canvas is 20. An explicit
    // size ignores the object's own scale but still follows the parent's.
    const float width = o.width >= 0 ? o.width : object.naturalWidth() * std::fabs(object.xScale);
    const float height =
        o.height >= 0 ? o.height : object.naturalHeight() * std::fabs(object.yScale);
    float hw = width * psx / 2, hh = height * psy / 2;
    if (!(hw >= kMinHalfSize) || !(hh >= kMinHalfSize)) tiny = true;
    hw = std::max(hw, kMinHalfSize);
    hh = std::max(hh, kMinHalfSize);
    // The box is not turned within the body, because the body's angle already carries the
    // rotation.
    box.SetAsBox(hw / scale_, hh / scale_, c, 0);
    fixture.shape = &box;
  }
  if (tiny) console_.printOnce(std::string("physics: body of no size on a ") + object.typeName());
  fixture.density = o.density;
  fixture.friction = o.friction;
  fixture.restitution = o.bounce;
  fixture.isSensor = o.isSensor;
  rec.body->CreateFixture(&fixture);
}

TouchJoint Physics::newTouchJoint(const Body& body, float x, float y, TouchJointOptions o) {
  b2Body* b = body.live();
  if (!b || !world_) return {};
  b2MouseJointDef def;
  def.bodyA = ground_;
  def.bodyB = b;
  const Vec2 t = toWorld({x, y});
  def.target.Set(t.x, t.y);
  def.maxForce = o.maxForce;
  // Needs both bodies in place, since it works out stiffness and damping from their masses. The
  // ground has no mass, so the dragged body's mass decides.
  b2LinearStiffness(def.stiffness, def.damping, o.frequency, o.dampingRatio, def.bodyA, def.bodyB);
  auto rec = std::make_shared<JointRecord>();
  rec->owner = this;
  rec->body = body.rec_.get();
  rec->joint = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
  b->SetAwake(true);
  joints_.push_back(rec);
  return TouchJoint(rec);
}

void Physics::destroyJoint(JointRecord& rec) {
  if (rec.joint && world_) world_->DestroyJoint(rec.joint);
  rec.joint = nullptr;
  rec.owner = nullptr;
  // Erasing may free the record itself, so nothing may use rec after this line.
  std::erase_if(joints_, [](const auto& j) { return j->joint == nullptr; });
}

void Physics::destroyBody(BodyRecord& rec) {
  // Box2D frees a body's joints with it; our records must not keep pointing at them.
  for (auto& j : joints_) {
    if (j->body == &rec) {
      // Done by hand ahead of DestroyBody, while the joint pointer is still valid.
      world_->DestroyJoint(j->joint);
      j->joint = nullptr;
      j->owner = nullptr;
    }
  }
  std::erase_if(joints_, [](const auto& j) { return j->joint == nullptr; });
  // Box2D may report the end of touching contacts from inside this call, and the relay then asks
  // for shared ownership of the record. The record must therefore stay in bodies_ until the call
  // is over.
  if (rec.body) world_->DestroyBody(rec.body);
  rec.body = nullptr;
  rec.owner = nullptr;
  auto keep = rec.shared_from_this();  // the vector may hold the last owner
  std::erase_if(bodies_, [](const auto& r) { return r->body == nullptr; });
}

void Physics::dropRemovedObjects() {
  // Collected first because destroyBody() erases from bodies_, which would upset the loop over it.
  std::vector<BodyRecord*> doomed;
  for (const auto& r : bodies_) {
    if (r->object->removed() || r->removeAfterStep) doomed.push_back(r.get());
  }
  for (BodyRecord* r : doomed) destroyBody(*r);
}

void Physics::pullMovedObjects() {
  for (const auto& r : bodies_) {
    const DisplayObject& obj = *r->object;
    const Affine parent = parentToCanvas(obj);
    const Affine& was = r->lastParent;
    const bool parentMoved = parent.a != was.a || parent.b != was.b || parent.c != was.c ||
                             parent.d != was.d || parent.tx != was.tx || parent.ty != was.ty;
    // Exact comparison works because the last values are copies of what was written or read, so
    // any difference means that code moved the object or one of its groups.
    if (!parentMoved && obj.x == r->lastX && obj.y == r->lastY && obj.rotation == r->lastRotation) {
      continue;
    }
    // A group scaled after its bodies were made: the shapes follow the drawing.
    if (scaleXOf(parent) != scaleXOf(was) || scaleYOf(parent) != scaleYOf(was)) {
      buildFixture(*r, parent);
    }
    const Vec2 w = toWorld(parent.apply({obj.x, obj.y}));
    // This is a jump, not a push: the body keeps its velocity.
    r->body->SetTransform(b2Vec2(w.x, w.y), radians(rotationOf(parent) + obj.rotation));
    r->body->SetAwake(true);
    r->lastX = obj.x;
    r->lastY = obj.y;
    r->lastRotation = obj.rotation;
    r->lastParent = parent;
  }
}

void Physics::syncObjects() {
  for (const auto& r : bodies_) {
    if (!r->body) continue;
    DisplayObject& obj = *r->object;
    const Affine parent = parentToCanvas(obj);
    const b2Vec2 p = r->body->GetPosition();
    // Undoes the parent's transform, so an object in a moved group still lands where its body is.
    // In the same way, a body at 50 degrees under a parent turned by 30 leaves the object at 20.
    const Vec2 local = parent.inverse().apply(toCanvas(p.x, p.y));
    obj.x = local.x;
    obj.y = local.y;
    obj.rotation = degrees(r->body->GetAngle()) - rotationOf(parent);
    r->lastX = obj.x;
    r->lastY = obj.y;
    r->lastRotation = obj.rotation;
    r->lastParent = parent;
  }
}

// Takes moves made by code into the world, runs the fixed steps that are due, writes the results
// back and only then reports collisions. While paused, removed objects still lose their bodies,
// but no time is saved up.
void Physics::step(double ms) {
  if (!world_) return;
  dropRemovedObjects();
  if (paused_) return;
  pullMovedObjects();
  carryMs_ += ms;
  int steps = 0;
  // A call of 20 ms runs one step and carries about 3.33 ms over. The small tolerance keeps
  // rounding from delaying a step that is just due.
  while (carryMs_ + 1e-6 >= kStepMs && steps < kMaxStepsPerCall) {
    carryMs_ -= kStepMs;
    world_->Step(static_cast<float>(kStepMs / 1000.0), 8, 3);
    ++steps;
  }
  // After 200 ms, eight steps use about 133.3 and the remaining 66.7 are dropped. After 140 ms the
  // 6.7 left over are less than a step and are kept.
  if (steps == kMaxStepsPerCall && carryMs_ >= kStepMs) carryMs_ = 0;
  // Runs before the sync so that bodies marked during the steps no longer move their objects.
  dropRemovedObjects();
  syncObjects();
  if (!collisions_.empty()) {
    std::vector<Collision> delivered;
    // Handlers work through a detached list, because destroying a body can queue new contacts;
    // those wait for a later call.
    delivered.swap(collisions_);
    // A handler may add or remove bodies; it sees only bodies still alive.
    for (const Collision& c : delivered) {
      // Checked for each collision, since an earlier handler may have removed a body or stopped
      // the world.
      if (onCollision && c.a.valid() && c.b.valid()) onCollision(c);
    }
  }
}

}  // namespace pk
