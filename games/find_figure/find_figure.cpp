// Find the figure: the walled box and its world, the round set-up with its throw, the targets
// in the magnifier, the touch rules, the hints and the win that drops the heap. Hearts,
// sparkles, music, the home button and the celebration come from the frame.
#include "games/find_figure/find_figure.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/screen_frame.hpp"
#include "games/find_figure/find_figure_layout.hpp"
#include "games/find_figure/find_figure_round.hpp"

namespace pimka {
namespace {

using namespace find_figure;
namespace ez = pk::easing;

constexpr const char* kPop4 = "mp3/pop4.mp3";
constexpr const char* kWrong2 = "mp3/wrong2.mp3";
constexpr const char* kPista3 = "mp3/pista3.mp3";
constexpr const char* kPositive3 = "mp3/positive3.mp3";
constexpr const char* kPositive4 = "mp3/positive4.mp3";
constexpr const char* kPositive2 = "mp3/positive2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kPositive6 = "mp3/positive6.mp3";

constexpr float kWall = 40;
// The magnifier's lens centre from the visible top-left corner. At (100, 100) the ring (126
// round) ran off the top and left edges and lay over the frame's corner sweet, which showed
// through the lens; here the ring, the handle (down-left, 196 from the centre) and their
// breathing stay inside the safe area and clear of the sweet.
constexpr double kLensX = 176, kLensY = 146;
// The magnifier picture's centre from the lens centre: the ring is drawn off the picture's
// middle (as the generator draws it), and the picture is turned.
namespace layout = find_figure_layout;
const double kTurn = layout::kLupaTurn * 3.14159265358979323846 / 180;
const double kLupaDX = -layout::kLensDX * std::cos(kTurn) + layout::kLensDY * std::sin(kTurn);
const double kLupaDY = -layout::kLensDX * std::sin(kTurn) - layout::kLensDY * std::cos(kTurn);

float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

void FindFigure::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, "images/fondo5.png", BackgroundStretch::Wide1280);
  addScreenFrame(engine().display(), view, gl);  // its sides on the visible edges

  // The walls, the magnifier disc and the guard round the home button: display objects whose
  // bodies are made at every round (the world is set up afresh each time).
  staticLayer_ = d.newGroup(view);
  left_ = d.newRect(staticLayer_, f(gl.LEFT), f(gl.ALTO / 2), kWall, f(gl.ALTOt));
  right_ = d.newRect(staticLayer_, f(gl.ANCHOt + gl.LEFT), f(gl.ALTO / 2), kWall, f(gl.ALTOt));
  ceilingY_ = 0;
  floorY_ = f(gl.BOTTOM);
  ceiling_ = d.newRect(staticLayer_, f(gl.ANCHO / 2), ceilingY_, f(gl.ANCHOt), kWall);
  floor_ = d.newRect(staticLayer_, f(gl.ANCHO / 2), floorY_, f(gl.ANCHOt), kWall);
  for (auto* wall : {left_.get(), right_.get(), ceiling_.get(), floor_.get()})
    wall->visible = false;
  disc_ = d.newCircle(view, f(gl.LEFT + kLensX), f(gl.TOP + kLensY), 110);
  disc_->setFillColor(1, 1, 1, 0.8f);
  disc_->strokeWidth = 12;
  disc_->setStrokeColor(1, 1, 1, 1);
  // The guard covers the home button's whole keep-out, so no figure of the heap comes to
  // rest under the button (a disc round its corner left the button's top and side open).
  const Area keepOut = homeKeepOut(homeOptions());
  guard_ = d.newRect(staticLayer_, f(keepOut.centreX()), f(keepOut.centreY()), f(keepOut.width()),
                     f(keepOut.height()));
  guard_->visible = false;
  guardY_ = guard_->y;

  lupa_ = d.newImage(view, "images/lupa.png");
  lupa_->x = f(gl.LEFT + kLensX + kLupaDX);
  lupa_->y = f(gl.TOP + kLensY + kLupaDY);
  lupa_->rotation = static_cast<float>(layout::kLupaTurn);

  home_ = addHomeButton(view, homeOptions());

  figureLayer_.reset();
  targetPicture_.reset();
  heap_.clear();
  // A rebuild keeps the round's state and the figure order (restoreProgress lays it out).
  if (rebuilding()) return;
  state_ = State::Idle;
  numbers_.clear();
  for (int n = 1; n <= kPool; ++n) numbers_.push_back(n);
}

HomeButton FindFigure::homeOptions() {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 50;
  home.y = gl.ALTO - 50;
  home.pendingTimer = &roundTimer_;
  return home;
}

void FindFigure::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    // A rebuilt round keeps the hearts it has paid.
    if (!rebuilding()) g().PREMIO = 0;
    return;
  }
  loadSoundEffects(
      {kPop4, kWrong2, kPista3, kPositive3, kPositive4, kPositive2, kAplausos, kPositive6});
  // A rebuild keeps the round in play (restoreProgress): its music again, no new round.
  if (rebuilding()) {
    playLevelMusic(music_);
    return;
  }
  if (music_ == 0) music_ = static_cast<int>(engine().random().between(1, 4));
  nuevaPartida();
}

pk::Body FindFigure::addStatic(const std::shared_ptr<pk::DisplayObject>& obj, pk::BodyShape shape,
                               float radius, float bounce) {
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Static;
  o.shape = shape;
  o.radius = radius;
  o.friction = 0.1f;
  o.bounce = bounce;
  return engine().physics().addBody(obj, o);
}

void FindFigure::buildWorld() {
  // The world is made afresh for every round with this game's scale and gravity, so nothing
  // the celebration or another game left in it carries over.
  pk::Physics& physics = engine().physics();
  physics.stop();
  physics.setScale(kUnitsPerMetre);
  physics.setGravity(0, kGravity);
  physics.start();
  ceiling_->y = ceilingY_;
  floor_->y = floorY_;
  guard_->y = guardY_;
  for (const auto& wall : {left_, right_, ceiling_, floor_})
    addStatic(wall, pk::BodyShape::Box, 0, 0);
  addStatic(disc_, pk::BodyShape::Circle, 140, 0.5f);
  addStatic(guard_, pk::BodyShape::Box, 0, 0.5f);
}

void FindFigure::nuevaPartida() {
  pk::Display& d = engine().display();
  pk::Random& random = engine().random();
  const Globals& gl = g();
  // A hint still pending from the last round never fires into this one.
  cancelTimer(hintTimer_);
  cancelTimer(phaseTimer_);
  cancelTimer(roundTimer_);
  // The round's figures, size and scale for this level and screen.
  const Round round =
      roundFor(gl.nivel, gl.LEFT, gl.ANCHOt - kWall, gl.ALTOt - kWall, app().littleOnes());
  scale_ = round.scale;
  radius_ = round.radius;
  // The music first, then the greeting over it (stopping all audio for the music
  // would cut the greeting).
  music_ = music_ % 5 + 1;
  playLevelMusic(music_);
  playEffect(random.between(1, 3) == 1 ? kPositive3 : kPositive4);
  // The round's world, built afresh from the first target.
  current_ = 0;
  buildWorld();
  // A new order of figures, on a fresh layer without a target picture.
  targets_.clear();
  shuffleTable(numbers_);
  if (figureLayer_) figureLayer_->removeSelf();
  targetPicture_.reset();
  heap_.clear();
  figureLayer_ = d.newGroup(&view());
  figureLayer_->name = "field";
  home_->toFront();
  // The throw: later figures harder.
  double cursor = 100;
  for (int i = 1; i <= round.figures; ++i) {
    cursor += 100;
    if (cursor > gl.ANCHO) cursor = 100;
    const int number = numbers_[static_cast<size_t>(i - 1)];
    const double x = cursor + static_cast<double>(random.between(-30, 30));
    const double y = random.between(300, 600);
    auto figure = addFigure(number, x, y, round.radius);
    if (i > round.figures - round.targets) targets_.push_back(number);
    pk::Body body = engine().physics().bodyOf(figure.get());
    body.applyLinearImpulse(f(random.between(-i, i)), f(random.between(-i, i)), figure->x,
                            figure->y);
  }
  state_ = State::Thrown;
  // The first target after a short wait; the hand shows how to play.
  roundTimer_ = performWithDelay(kFirstTargetMs, [this] { nextTarget(); });
  howToPlay([this]() -> std::optional<DemoMove> {
    // A tap on the figure the magnifier asks for, once it is shown.
    pk::Image* target = targetFigure();
    if (state_ == State::Won || state_ == State::Idle || !target || !targetPicture_ ||
        targetPicture_->removed())
      return std::nullopt;
    return DemoMove::tap(target->localToContent({0, 0}));
  });
  phaseTimer_ = performWithDelay(kThrowMs, [this] {
    engine().physics().pause();
    if (state_ == State::Thrown) state_ = State::Searching;
  });
}

std::shared_ptr<pk::Image> FindFigure::addFigure(int number, double x, double y, double radius) {
  auto figure =
      engine().display().newImage(figureLayer_, "figuras/fig" + std::to_string(number) + ".png");
  figure->x = f(x);
  figure->y = f(y);
  figure->xScale = figure->yScale = f(scale_);
  std::weak_ptr<pk::Image> weak = figure;
  figure->touchListener = [this, weak](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) {
      if (auto fig = weak.lock()) figureTouched(fig);
    }
    return true;
  };
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Dynamic;
  o.shape = pk::BodyShape::Circle;
  o.radius = f(radius);
  o.density = kDensity;
  o.friction = 0;
  o.bounce = 0.8f;
  engine().physics().addBody(figure, o);
  heap_.push_back(figure);
  return figure;
}

namespace {

// A figure of the frozen heap as the child saw it.
struct HeapFigure {
  int number;
  float x, y, rotation;
  bool found;
};
// The round's heap and the hint's wait (-1: none) at a rebuild; the box the heap lay in, as
// the range its bodies' centres could take.
struct HeapProgress {
  std::vector<HeapFigure> heap;
  double left, right, top, bottom;
  double hintInMs = -1;
};

int numberOf(const pk::Image& figure) {
  const std::string* p = figure.imagePath();
  if (!p) return 0;
  const size_t at = p->rfind("/fig");
  return at == std::string::npos ? 0 : std::atoi(p->c_str() + at + 4);
}

}  // namespace

bool FindFigure::keepsLevel() const {
  return state_ == State::Searching && figureLayer_ && engine().physics().paused() &&
         targetPicture_ && !targetPicture_->removed();
}

std::any FindFigure::keepProgress() {
  HeapProgress p;
  for (const auto& fig : heap_)
    p.heap.push_back({numberOf(*fig), fig->x, fig->y, fig->rotation, !fig->visible});
  // The box the heap lay in, from its walls: the metrics already are the new shape's.
  p.left = left_->x + kWall / 2 + radius_;
  p.right = right_->x - kWall / 2 - radius_;
  p.top = ceilingY_ + kWall / 2 + radius_;
  p.bottom = floorY_ - kWall / 2 - radius_;
  if (hintPending()) p.hintInMs = std::max(0.0, hintDueAt_ - engine().clock().now());
  return p;
}

void FindFigure::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<HeapProgress>(&progress);
  if (!p) return;
  pk::Display& d = engine().display();
  const Globals& gl = g();
  // The round's size and scale for the new box, its world made again.
  const Round round =
      roundFor(gl.nivel, gl.LEFT, gl.ANCHOt - kWall, gl.ALTOt - kWall, app().littleOnes());
  scale_ = round.scale;
  radius_ = round.radius;
  buildWorld();
  figureLayer_ = d.newGroup(&view());
  figureLayer_->name = "field";
  heap_.clear();
  // Where a body's centre may lie in the new box, and what it must stay clear of.
  const double left = gl.LEFT + kWall / 2 + radius_,
               right = gl.LEFT + gl.ANCHOt - kWall / 2 - radius_;
  const double top = ceilingY_ + kWall / 2 + radius_, bottom = floorY_ - kWall / 2 - radius_;
  auto carry = [](double v, double from0, double from1, double to0, double to1) {
    if (from1 <= from0) return (to0 + to1) / 2;
    return to0 + (std::clamp(v, from0, from1) - from0) * (to1 - to0) / (from1 - from0);
  };
  const pk::Vec2 lens{disc_->x, disc_->y};
  const double clearOfLens = 140 + radius_;
  const Area keepOut = homeKeepOut(homeOptions());
  for (const HeapFigure& h : p->heap) {
    double x = carry(h.x, p->left, p->right, left, right);
    double y = carry(h.y, p->top, p->bottom, top, bottom);
    // Off the magnifier's disc and the home button's guard, as the heap left them clear.
    const double dx = x - lens.x, dy = y - lens.y, dist = std::hypot(dx, dy);
    if (dist < clearOfLens) {
      const double k = dist > 0 ? clearOfLens / dist : 0;
      x = dist > 0 ? lens.x + dx * k : lens.x + clearOfLens;
      y = dist > 0 ? lens.y + dy * k : lens.y;
    }
    if (x > keepOut.left - radius_ && x < keepOut.right + radius_ && y > keepOut.top - radius_ &&
        y < keepOut.bottom + radius_) {
      // Out over the nearer side: above the button or right of it.
      if (y - (keepOut.top - radius_) < keepOut.right + radius_ - x) {
        y = keepOut.top - radius_;
      } else {
        x = keepOut.right + radius_;
      }
    }
    auto figure =
        addFigure(h.number, std::clamp(x, left, right), std::clamp(y, top, bottom), radius_);
    engine().physics().bodyOf(figure.get()).setTransform(figure->x, figure->y, h.rotation);
    if (h.found) {
      // Found and shrunk away: no touch, not drawn, its body still in the heap.
      figure->touchListener = nullptr;
      figure->visible = false;
      figure->xScale = figure->yScale = 0.1f;
      figure->alpha = 0;
    }
  }
  // The heap stays frozen; the target waits in the magnifier.
  engine().physics().pause();
  state_ = State::Searching;
  home_->toFront();
  showTarget(false);
  if (p->hintInMs >= 0) {
    hintDueAt_ = engine().clock().now() + p->hintInMs;
    hintTimer_ = performWithDelay(p->hintInMs, [this] {
      hint();
      startHint();
    });
  }
  howToPlay([this]() -> std::optional<DemoMove> {
    pk::Image* target = targetFigure();
    if (state_ == State::Won || state_ == State::Idle || !target || !targetPicture_ ||
        targetPicture_->removed())
      return std::nullopt;
    return DemoMove::tap(target->localToContent({0, 0}));
  });
}

pk::Image* FindFigure::targetFigure() const {
  if (current_ < 1 || current_ > static_cast<int>(targets_.size())) return nullptr;
  const int number = targets_[static_cast<size_t>(current_ - 1)];
  const std::string path = "figuras/fig" + std::to_string(number) + ".png";
  for (const auto& fig : heap_) {
    if (const std::string* p = fig->imagePath(); p && *p == path && !fig->removed())
      return fig.get();
  }
  return nullptr;
}

void FindFigure::nextTarget() {
  if (state_ == State::Won || !figureLayer_) return;
  // The next target, if the list has one.
  playEffect(kPop4);
  ++current_;
  if (current_ > static_cast<int>(targets_.size())) return;  // never past the list
  if (state_ == State::Found)
    state_ = engine().physics().paused() ? State::Searching : State::Thrown;
  showTarget(true);
}

void FindFigure::showTarget(bool springIn) {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  // Its picture in the magnifier, with a soft shadow.
  const std::string path =
      "figuras/fig" + std::to_string(targets_[static_cast<size_t>(current_ - 1)]) + ".png";
  targetPicture_ = d.newGroup(figureLayer_);
  targetPicture_->x = f(gl.LEFT + kLensX);
  targetPicture_->y = f(gl.TOP + kLensY);
  auto shadow = d.newImage(targetPicture_, path);
  shadow->x = shadow->y = 5;
  shadow->xScale = shadow->yScale = f(scale_);
  shadow->setFillColor(0, 0, 0, 1);
  shadow->blur = 16;
  shadow->blurY = 8;
  shadow->alpha = 0.3f;
  auto picture = d.newImage(targetPicture_, path);
  picture->xScale = picture->yScale = f(scale_);
  // It springs in, then breathes; so does the magnifier, from its rest size.
  std::weak_ptr<pk::DisplayObject> weak = targetPicture_;
  if (springIn) {
    tweens.from(targetPicture_, {.xScale = 0.1f, .yScale = 0.1f},
                {.time = 1200, .easing = ez::outElastic, .onComplete = [this, weak] {
                   breathe(weak, 1.05f, 0.98f, true);
                 }});
  } else {
    breathe(weak, 1.05f, 0.98f, true);
  }
  tweens.cancel(lupa_.get());
  lupa_->xScale = lupa_->yScale = 1;
  breathe(lupa_, 0.98f, 1.02f, true);
}

void FindFigure::breathe(const std::weak_ptr<pk::DisplayObject>& weak, float a, float b,
                         bool first) {
  auto obj = weak.lock();
  if (!obj || obj->removed()) return;
  const float s = first ? a : b;
  engine().tweens().to(
      obj, {.xScale = s, .yScale = s},
      {.time = 800, .onComplete = [this, weak, a, b, first] { breathe(weak, a, b, !first); }});
}

void FindFigure::figureTouched(const std::shared_ptr<pk::Image>& figure) {
  if (state_ == State::Won || state_ == State::Idle) return;
  pk::TweenManager& tweens = engine().tweens();
  // A tap ends the wait for a hint.
  cancelTimer(hintTimer_);
  pk::Image* target = targetFigure();
  const bool shown = targetPicture_ && !targetPicture_->removed();
  if (target == figure.get() && shown) {
    // The right figure: stars, hearts and a cheer.
    rightMove();
    figure->touchListener = nullptr;
    const pk::Vec2 at = view().contentToLocal(figure->localToContent({0, 0}));
    CirculoEstrellas(at.x, at.y);
    HeartAward style;
    style.radiusRange = 150 + 2.0 * kHeartsPerFind;
    style.badgeScale = 1;
    heartAward(kHeartsPerFind, at.x, at.y, style);
    playEffect(kPositive2);
    // The magnifier's picture shrinks away.
    std::weak_ptr<pk::DisplayObject> picture = targetPicture_;
    tweens.cancel(targetPicture_.get());
    tweens.to(targetPicture_, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0.1f},
              {.delay = 300, .time = 300, .onComplete = [picture] {
                 if (auto p = picture.lock()) p->removeSelf();
               }});
    targetPicture_.reset();
    // The last target of the level wins.
    if (wins(current_, g().nivel)) {
      victoria();
      return;
    }
    // Otherwise the found figure shrinks away and the next target shows.
    state_ = State::Found;
    startHint();
    std::weak_ptr<pk::Image> weak = figure;
    tweens.to(figure, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0},
              {.delay = 300, .time = 300, .onComplete = [this, weak] {
                 if (auto fig = weak.lock()) fig->visible = false;
                 nextTarget();
               }});
    return;
  }
  // A wrong figure (also every tap before the first target shows).
  tweens.cancel(figure.get());
  figure->rotation = 0;
  figure->xScale = figure->yScale = 0.5f;
  tweens.to(figure, {.xScale = f(scale_), .yScale = f(scale_)},
            {.time = 400, .easing = ez::outElastic});
  playWrongEffect(kWrong2);
  // The figure lies in the heap's physics, which sets its turn: its squash is its shake.
  wrongMove(nullptr, figure->localToContent({0, 0}));
  startHint();
}

void FindFigure::startHint() {
  const double every = hintDelay(roundFor(g().nivel, g().LEFT).hintMs);
  hintDueAt_ = engine().clock().now() + every;
  hintTimer_ = performWithDelay(
      every,
      [this, every] {
        hint();
        hintDueAt_ = engine().clock().now() + every;
      },
      0);
}

void FindFigure::hint() {
  pk::Image* target = targetFigure();
  if (!target || !targetPicture_ || state_ == State::Won) return;  // no target shown
  playEffect(kPista3);
  showHint(target->localToContent({0, 0}), 80);
  std::weak_ptr<pk::DisplayObject> weak = target->shared_from_this();
  engine().tweens().to(
      target->shared_from_this(), {.rotation = 5},
      {.time = 260,
       .iterations = 3,
       .onStart =
           [this, weak] {
             if (auto t = weak.lock()) {
               const pk::Vec2 at = view().contentToLocal(t->localToContent({0, 0}));
               CirculoPistas(at.x, at.y);
             }
           },
       .onComplete =
           [weak] {
             if (auto t = weak.lock()) t->rotation = 0;
           }});
}

void FindFigure::victoria() {
  pk::Physics& physics = engine().physics();
  pk::Random& random = engine().random();
  Globals& gl = g();
  state_ = State::Won;
  cancelTimer(hintTimer_);
  cancelTimer(phaseTimer_);
  cancelTimer(roundTimer_);
  // The floor and the ceiling go, the heap hops and falls out of the box.
  engine().audio().stopAll();
  physics.resume();
  floor_->y = 3000;
  ceiling_->y = -3000;
  guard_->y = 3000;  // the box over the home button goes too, so nothing rests on it
  for (const auto& fig : heap_) {
    fig->touchListener = nullptr;  // touches stop at the win
    if (fig->removed() || !fig->visible) continue;
    pk::Body body = physics.bodyOf(fig.get());
    const float side = f(random.between(-3, 3));
    body.applyLinearImpulse(2 * f(random.between(-3, 3)), -10, fig->x + side, fig->y);
  }
  // Applause.
  playEffect(kAplausos);
  playEffect(kPositive6);
  // The next level, up to the last.
  if (gl.nivel < kMaxLevel) ++gl.nivel;
  // The celebration, once the heap has fallen out.
  phaseTimer_ = performWithDelay(kCelebrationAfterMs, [this] {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = kCelebrationFadeMs;
    o.isModal = true;
    scenes().showOverlay(kCelebration, std::move(o));
    // Once the celebration covers the screen, what is left of the heap goes, so its own
    // falling things have the world to themselves.
    phaseTimer_ = performWithDelay(kCelebrationFadeMs, [this] {
      if (figureLayer_) figureLayer_->removeSelf();
      figureLayer_.reset();
      targetPicture_.reset();
      heap_.clear();
    });
  });
  // The next round once the celebration has closed (it closes about 7.8 s after the win,
  // later than the 7 s the round waits): never while its falling objects share the world.
  roundTimer_ = performWithDelay(kNextRoundMs, [this] { roundAfterCelebration(); });
}

void FindFigure::roundAfterCelebration() {
  if (scenes().overlayName().empty() && !scenes().overlay()) {
    if (takeBreakIfDue()) return;
    nuevaPartida();
  } else {
    roundTimer_ = performWithDelay(kWaitForCelebrationMs, [this] { roundAfterCelebration(); });
  }
}

void FindFigure::hide(pk::ScenePhase phase) {
  GameScene::hide(phase);
  // The menu the home button leads to has no world of its own: the heap's bodies go with the
  // view rather than waiting in a paused world for the next game that starts one.
  if (phase == pk::ScenePhase::Did) engine().physics().stop();
}

void FindFigure::CirculoEstrellas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::stars(20));
}

void FindFigure::CirculoPistas(double x, double y) {
  sparkleBurst(x, y, SparkleBurst::hints(80, 0.4));
}

bool FindFigure::hintPending() const {
  return engine().timers().pending(hintTimer_);
}
bool FindFigure::roundPending() const {
  return engine().timers().pending(roundTimer_);
}

}  // namespace pimka
