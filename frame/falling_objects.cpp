// The five physics variants' table, the walls, the objects' fade-in, body, push and pop.
#include "frame/falling_objects.hpp"

#include <cmath>

#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/physics/physics.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

// start() prepares the world and the walls, then creates each object transparent and without a
// body. An object's own delayed fade-in ends by calling land(), which gives it a body, a push and
// a touch listener, so objects join the simulation one after another. goAway() reads the kind that
// start() stored and sends off what is left. The fade-in callbacks hold a plain pointer to this
// object, so it must stay alive until they have run or been cancelled.
constexpr double kGravity = 9.8;
constexpr double kUnitsPerMetre = 60;
constexpr double kWallThickness = 40;

}  // namespace

// The values fill FallingKind by position, so a field moved or inserted there silently shifts this
// table. After the prefix come pictures, shown scale, delay, radius, density, friction, bounce,
// fixed rotation, pop scale, pop sound and end scale.
std::optional<FallingKind> FallingObjects::forVariant(int variant) {
  switch (variant) {
    case 1:
      return FallingKind{1, "celebration/lazo", 14, 1, 25, 60, 0.1, 1, 0, false,
                         5, "mp3/pop2.mp3",     8};
    case 5:
      return FallingKind{5, "celebration/flor", 14, 1, 15, 70, 0.1, 0, 0.1, false,
                         5, "mp3/pop2.mp3",     8};
    case 6:
      return FallingKind{6,    "celebration/mar", 14, 1, 20, 65, 0.1, 0, 0.1, false,
                         0.05, "mp3/toy.mp3",     0.1};
    case 7:
      return FallingKind{7,    "celebration/pelota", 8,  1.8, 30, 90, 0.3, 0, 0.9, false,
                         0.05, "mp3/toy.mp3",        0.1};
    case 8:
      return FallingKind{8,    "celebration/helado", 20, 1, 20, 75, 1, 0.1, 0.3, true,
                         0.05, "mp3/toy.mp3",        0.1};
    default:
      return std::nullopt;
  }
}

// As left is zero or negative, subtracting it adds objects for a wider view. With left = -90,
// variant 6 gives 60 + 22.5, floored to 82, and variant 7 gives 30 + 9 = 39.
int FallingObjects::countFor(int variant, double left) {
  switch (variant) {
    case 1:
    case 5:
      return 70;
    case 6:
      return static_cast<int>(std::floor(60 - left / 4));
    case 7:
      return static_cast<int>(std::floor(30 - left / 10));
    case 8:
      return static_cast<int>(std::floor(30 - left / 4));
    default:
      return 0;
  }
}

FallingObjects::FallingObjects(pk::Engine& engine, const Globals& g, pk::Group& objects,
                               pk::Group& walls)
    : engine_(engine), g_(g), objectsLayer_(objects), wallsLayer_(walls) {}

void FallingObjects::addWall(double x, double y, double width, double height) {
  auto wall = engine_.display().newRect(wallsLayer_, static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(width), static_cast<float>(height));
  wall->visible = false;
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Static;
  o.shape = pk::BodyShape::Box;
  o.bounce = 0;
  o.friction = 0.1f;
  engine_.physics().addBody(wall, o);
  walls_.push_back(std::move(wall));
}

// Here i counts from 1 and sin(i) takes it as radians, which scatters the heights without using
// the random generator. Variant 1 spans ALTO - 550 to ALTO - 50. Variant 8 stacks its objects
// upwards: i = 10 starts at a quarter of ANCHO and 200 units above y = 0.
FallingObjects::Place FallingObjects::placeOf(const FallingKind& kind, int i) {
  pk::Random& random = engine_.random();
  const double ANCHO = g_.ANCHO, ALTO = g_.ALTO;
  switch (kind.variant) {
    case 1:
      return {ANCHO * i / 70, ALTO - 300 + 250 * std::sin(i)};
    case 5:
      return {ANCHO * i / 70, ALTO - 200 + 150 * std::sin(i)};
    case 8:
      return {ANCHO * i / 40, -20.0 * i};
    default:  // 6 and 7
      return {static_cast<double>(random.between(-100, ANCHO - 100)),
              static_cast<double>(random.between(-100, -60))};
  }
}

void FallingObjects::start(const FallingKind& kind) {
  // Kept for goAway(), which does nothing while no kind is set.
  kind_ = kind;
  pk::Physics& physics = engine_.physics();
  physics.setScale(static_cast<float>(kUnitsPerMetre));
  physics.setGravity(0, static_cast<float>(kGravity));
  physics.start();

  // Left, right and bottom only: the top stays open because variants 6, 7 and 8 start their
  // objects at negative y and let them fall in.
  addWall(g_.LEFT, g_.ALTO / 2, kWallThickness, g_.ALTOt);
  addWall(g_.ANCHOt + g_.LEFT, g_.ALTO / 2, kWallThickness, g_.ALTOt);
  addWall(g_.ANCHO / 2, g_.BOTTOM, g_.ANCHOt, kWallThickness);

  engine_.audio().loadSound(kind.popSound);
  engine_.audio().loadSound(kGoSound);

  const int count = countFor(kind.variant, g_.LEFT);
  for (int i = 1; i <= count; ++i) {
    const Place at = placeOf(kind, i);
    const auto k = engine_.random().between(1, kind.pictures);
    auto object =
        engine_.display().newImage(objectsLayer_, kind.prefix + std::to_string(k) + ".png");
    object->x = static_cast<float>(at.x);
    object->y = static_cast<float>(at.y);
    object->xScale = object->yScale = static_cast<float>(kind.shownScale);
    object->alpha = 0;
    std::weak_ptr<pk::Image> weak = object;
    // The delay grows with i: in variant 1 the first object waits 25 ms and the 70th 1750 ms. The
    // kind is captured by value because the caller's reference may be gone by then. The weak
    // pointer and the removed() test skip an object that left the display while waiting.
    engine_.tweens().to(
        object, {.alpha = 1.0f},
        {.delay = kind.delayPerObject * i, .time = kFadeInMs, .onComplete = [this, kind, weak] {
           if (auto o = weak.lock(); o && !o->removed()) land(kind, o);
         }});
    objects_.push_back(std::move(object));
  }
}

void FallingObjects::land(const FallingKind& kind, const std::shared_ptr<pk::Image>& object) {
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Dynamic;
  o.shape = pk::BodyShape::Circle;
  o.radius = static_cast<float>(kind.radius);
  o.density = static_cast<float>(kind.density);
  o.friction = static_cast<float>(kind.friction);
  o.bounce = static_cast<float>(kind.bounce);
  o.isFixedRotation = kind.fixedRotation;
  pk::Body body = engine_.physics().addBody(object, o);

  pk::Random& random = engine_.random();
  const float x = object->x, y = object->y;
  auto r = [&random](double lo, double hi) { return static_cast<float>(random.between(lo, hi)); };
  switch (kind.variant) {
    // Negative y pushes upwards, against gravity. The point lies off the object's position, so the
    // push also turns it.
    case 1:
      body.applyForce(2, -50, x - 6, y + 12);
      break;
    case 5: {
      // Two declarators fix the order of the draws. As call arguments their order would be
      // unspecified, and the same seed could give different pushes.
      const float fx = r(-60, 60), fy = r(-160, -60);
      body.applyForce(fx, fy, x, y + 12);
      break;
    }
    case 6: {
      const float fx = r(-160, 160), fy = r(-60, 60);
      const pk::Vec2 c = body.position();
      body.applyForce(fx, fy, c.x, c.y);
      break;
    }
    case 7:
      body.applyForce(r(-160, 160), 500, x, y + 20);
      break;
    default:
      break;  // the ice creams just drop
  }

  // Popped by a touch that ends on it: it keeps its body (still colliding, unseen).
  pk::Audio* audio = &engine_.audio();
  pk::TweenManager* tweens = &engine_.tweens();
  const pk::SoundHandle pop = audio->loadSound(kind.popSound);
  const auto popScale = static_cast<float>(kind.popScale);
  // The listener is stored in the image itself, so a strong pointer here would make the image own
  // itself and never be freed.
  std::weak_ptr<pk::Image> weak = object;
  object->touchListener = [weak, audio, tweens, pop, popScale](pk::TouchEvent& event) {
    if (event.phase != pk::TouchPhase::Ended) return true;
    auto self = weak.lock();
    if (!self) return true;
    self->touchListener = nullptr;
    audio->play(pop);
    // Variants 1 and 5 swell to scale 5 as they fade; the others shrink to 0.05.
    tweens->to(self, {.xScale = popScale, .yScale = popScale, .alpha = 0.0f}, {.time = kPopMs});
    return true;
  };
}

void FallingObjects::goAway() {
  if (!kind_) return;
  const auto end = static_cast<float>(kind_->endScale);
  for (const auto& object : objects_) {
    if (object->removed()) continue;
    // A pop still running would fight this one for the scale and the opacity.
    engine_.tweens().cancel(object.get());
    engine_.tweens().to(object, {.xScale = end, .yScale = end, .alpha = 0.0f}, {.time = kGoMs});
  }
  engine_.audio().play(engine_.audio().loadSound(kGoSound), {.channel = kGoChannel});
}

}  // namespace pimka
