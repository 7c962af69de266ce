// Dot-to-dot: the level set-up (guide lines fading in, stars popping in), the one-stroke touch
// rules, the erase on lift and the win. Hearts, music, the home button and the win flow come
// from the frame.
#include "games/dot_to_dot/dot_to_dot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/level_plate.hpp"
#include "games/dot_to_dot/dot_to_dot_layout.hpp"

namespace pimka {
namespace {

constexpr const char* kBackdrop = "drawline/fondo.png";
constexpr const char* kPot = "drawline/maceta.png";
constexpr const char* kPimka = "drawline/zp.png";
constexpr const char* kFrame = "drawline/marco.png";
constexpr const char* kFlare = "drawline/flare.png";
constexpr const char* kArrow = "drawline/flecha.png";

constexpr const char* kLinked = "mp3/click6.mp3";
constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win3.mp3";
constexpr const char* kTouchDown = "mp3/click10.mp3";
constexpr const char* kLift = "mp3/wrong5.mp3";
constexpr const char* kRejected = "mp3/wrong3.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kPop = "mp3/pop2.mp3";

// The link and the rejection each keep a channel of their own, so quick strokes never cut
// one another off.
constexpr int kLinkChannel = 1;
constexpr int kRejectChannel = 2;

constexpr pk::Color kGuide{251 / 255.f, 241 / 255.f, 226 / 255.f, 1};
constexpr pk::Color kPink{230 / 255.f, 30 / 255.f, 150 / 255.f, 1};
constexpr float kGuideWidth = 36, kBandWidth = 15, kSegmentWidth = 20;
constexpr float kOffScreen = -100;

// The stars of a level: smaller the more dots it has.
double starScale(const DrawLevel& level) {
  return 1.2 - 0.04 * static_cast<double>(level.puntos.size());
}
// The inside of the board's frame (540 at 1.2, less its rim).
constexpr float kInstructionWidth = 560;
constexpr double kPlateGap = 8;  // between the sentence and the level plate

// The frame's lilac card, where the stars belong, in canvas units: the picture on the canvas
// centre at its scale, the card where the generator draws it.
namespace layout = dot_to_dot_layout;
constexpr double kFrameLeft = 480 - layout::kFrameSize * layout::kFrameScale / 2;
constexpr double kFrameTop = 360 - layout::kFrameSize * layout::kFrameScale / 2;
constexpr double kCardLeft = kFrameLeft + layout::kCardAt * layout::kFrameScale;
constexpr double kCardTop = kFrameTop + layout::kCardAt * layout::kFrameScale;
constexpr double kCardRight = kCardLeft + layout::kCardSide * layout::kFrameScale;
constexpr double kCardBottom = kCardTop + layout::kCardSide * layout::kFrameScale;
constexpr double kStarHalf = 52;  // half the star picture at scale 1

// A level's dots pulled towards the canvas centre, the least that keeps every star whole on
// the card (a level whose corner dots lie near the frame put its stars on the frame's trim).
void fitOnCard(DrawLevel& level) {
  const double cx = 480, cy = 360;
  const double half = kStarHalf * starScale(level);
  double k = 1;
  for (const DotPoint& p : level.puntos) {
    const double dx = p.x - cx, dy = p.y - cy;
    if (dx < 0) k = std::min(k, (cx - kCardLeft - half) / -dx);
    if (dx > 0) k = std::min(k, (kCardRight - half - cx) / dx);
    if (dy < 0) k = std::min(k, (cy - kCardTop - half) / -dy);
    if (dy > 0) k = std::min(k, (kCardBottom - half - cy) / dy);
  }
  if (k >= 1) return;
  for (DotPoint& p : level.puntos) {
    p.x = static_cast<int>(cx + std::trunc(k * (p.x - cx)));
    p.y = static_cast<int>(cy + std::trunc(k * (p.y - cy)));
  }
}

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

void DotToDot::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  levels_ = creaniveles();
  for (DrawLevel& level : levels_) fitOnCard(level);
  // lastLevel reads a damaged entry (below 0, past the last level) as none: level 1.
  const int stored = lastLevel();
  level_ = stored + 1 > levelCount() ? 1 : stored + 1;
  accepting_ = false;
  currentDot_ = dotUnder_ = rejectedDot_ = 0;
  strokeTouch_ = -1;
  turning_ = {};

  backdrop_ = addBackground(view, kBackdrop, BackgroundStretch::WhenNarrower);
  backdrop_->touchListener = [this](pk::TouchEvent& e) { return touched(e); };

  const bool wide = gl.LEFT <= -100;
  auto leftPot = d.newImage(view, kPot);
  leftPot->x = static_cast<float>(150 + gl.LEFT);
  leftPot->y = 450;
  leftPot->visible = !wide;
  auto rightPot = d.newImage(view, kPot);
  rightPot->x = static_cast<float>(gl.RIGHT - 150);
  rightPot->y = 450;
  auto pimka = d.newImage(view, kPimka);
  pimka->x = 0;
  pimka->y = 400;
  pimka->visible = wide;

  auto frame = d.newImage(view, kFrame);
  frame->x = static_cast<float>(gl.ANCHO / 2);
  frame->y = static_cast<float>(gl.ALTO / 2);
  frame->xScale = frame->yScale = static_cast<float>(layout::kFrameScale);

  board_ = d.newGroup(view);
  board_->name = "field";
  guides_ = d.newGroup(board_);
  drawn_ = d.newGroup(board_);
  stars_ = d.newGroup(board_);

  flare_ = d.newImage(view, kFlare);
  flare_->blendMode = pk::BlendMode::Add;
  flare_->x = 0;
  flare_->y = kOffScreen;
  flare_->alpha = 0;
  arrow_ = d.newImage(view, kArrow);
  arrow_->x = 0;
  arrow_->y = kOffScreen;

  const LevelPlate plate = addLevelPlate(d, view, gl, twoDigits(level_), 72);
  counter_ = plate.number;
  plate_ = plate.plate;

  HomeButton home;
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.sound = [this] { playEffect(kButton); };
  addHomeButton(view, home);
}

void DotToDot::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects(
      {kLinked, kEstrellas, kAplausos, kWin, kTouchDown, kLift, kRejected, kButton, kPop});
  // A rebuild puts the sentence back with the time it had left (restoreProgress).
  if (level_ == 1 && !rebuilding()) showInstruction(kInstructionMs);
  NuevoNivel();
}

void DotToDot::showInstruction(double holdMs) {
  const Globals& gl = g();
  const int lang = gl.IDIOMA >= 1 && gl.IDIOMA <= 7 ? gl.IDIOMA : 2;
  // Broken into lines inside the board's frame, centred, so the longest sentence keeps its
  // size for small readers; where the level plate reaches over the frame's top (a 4:3
  // screen) the lines end short of it (they ran under the plate).
  const double left = gl.ANCHO / 2 - kInstructionWidth / 2;
  const double right =
      std::min(gl.ANCHO / 2 + kInstructionWidth / 2, plate_->contentBounds().xMin - kPlateGap);
  instruction_ = engine().display().newText(
      view(), kInstructions[lang - 1], static_cast<float>((left + right) / 2), 105, gl.mfont, 22,
      static_cast<float>(right - left), pk::TextAlign::Center);
  instruction_->setColor({0, 0, 0, 1});
  pk::fitToWidth(*instruction_, static_cast<float>(gl.ANCHOt - 40));
  instructionEndsAt_ = engine().clock().now() + holdMs;
  std::weak_ptr<pk::Text> weak = instruction_;
  engine().tweens().to(instruction_, {.alpha = 0.0f},
                       {.delay = holdMs, .time = 200, .onComplete = [weak] {
                          if (auto t = weak.lock()) t->removeSelf();
                        }});
}

void DotToDot::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    stopTurning();
    if (flare_) flare_->removeSelf();
    accepting_ = false;
    strokeTouch_ = -1;
  }
  GameScene::hide(phase);
}

void DotToDot::NuevoNivel() {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  // Rebuilt for a new screen shape, the figure is laid out again as it stands: the same
  // music and star colour (the level's draws made again), no fading in or popping.
  const bool fresh = !rebuilding();
  levelBegins();
  // Music for the level and its number.
  playLevelMusic(randomMusic(), MusicPlays::FourTimes);
  counter_->setText(twoDigits(level_));
  // No guide line of the level is traced yet.
  for (GuideLine& line : levels_[static_cast<size_t>(level_ - 1)].lineas) line.resuelto = false;
  const DrawLevel& lv = level();
  if (fresh)
    engine().console().print("nivel " + std::to_string(level_) + " puntos " +
                             std::to_string(lv.puntos.size()) + " lineas " +
                             std::to_string(lv.lineas.size()));
  // The three layers, bottom to top.
  for (auto* layer : {&guides_, &drawn_, &stars_}) {
    (*layer)->removeSelf();
    *layer = d.newGroup(board_);
  }
  rubberBand_.reset();
  starImages_.clear();
  currentDot_ = dotUnder_ = rejectedDot_ = 0;
  strokeTouch_ = -1;
  // The guide lines fade in one after another.
  for (size_t i = 0; i < lv.lineas.size(); ++i) {
    const pk::Vec2 a = dotPoint(lv.lineas[i].a), b = dotPoint(lv.lineas[i].b);
    auto line = d.newLine(guides_, a.x, a.y, b.x, b.y);
    line->strokeWidth = kGuideWidth;
    line->strokeColor = kGuide;
    if (fresh) {
      tweens.from(line, {.alpha = 0.0f},
                  {.delay = 50.0 * static_cast<double>(i + 1), .time = 1000});
    }
  }
  // One star colour for the level; the stars pop in.
  starColour_ = static_cast<int>(engine().random().between(1, 7));
  const auto scale = static_cast<float>(starScale(lv));
  for (size_t i = 0; i < lv.puntos.size(); ++i) {
    auto star = d.newImage(stars_, "drawline/starg" + std::to_string(starColour_) + ".png");
    star->x = static_cast<float>(lv.puntos[i].x);
    star->y = static_cast<float>(lv.puntos[i].y);
    star->xScale = star->yScale = scale;
    if (fresh) {
      tweens.from(star, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0.0f},
                  {.delay = 100.0 * static_cast<double>(i + 1),
                   .time = 1000,
                   .easing = pk::easing::outElastic,
                   .onStart = [this] { playEffect(kPop); }});
    }
    starImages_.push_back(star);
  }
  // The finger may draw; the hand shows how.
  accepting_ = true;
  howToPlay([this]() -> std::optional<DemoMove> {
    // The first line traced from dot to dot, once the stars are in.
    const DrawLevel& lv = level();
    if (!accepting_ || strokeTouch_ >= 0 || lv.lineas.empty()) return std::nullopt;
    for (const auto& star : starImages_)
      if (engine().tweens().countOf(star.get()) > 0) return std::nullopt;
    const GuideLine& first = lv.lineas.front();
    return DemoMove::trace(
        {board_->localToContent(dotPoint(first.a)), board_->localToContent(dotPoint(first.b))});
  });
}

pk::Vec2 DotToDot::dotPoint(int n) const {
  const DotPoint& p = level().puntos.at(static_cast<size_t>(n - 1));
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

int DotToDot::drawnLines() const {
  int n = 0;
  for (const GuideLine& line : level().lineas) n += line.resuelto ? 1 : 0;
  return n;
}

int DotToDot::dotAt(float x, float y) const {
  int found = 0;
  const auto& dots = level().puntos;
  for (size_t i = 0; i < dots.size(); ++i) {
    const double dx = x - dots[i].x, dy = y - dots[i].y;
    if (dx * dx + dy * dy < kHitRadius * kHitRadius) found = static_cast<int>(i + 1);
  }
  return found;
}

bool DotToDot::touched(pk::TouchEvent& e) {
  if (!accepting_) return true;
  // One stroke at a time: while a finger owns it, every other finger is ignored.
  if (strokeTouch_ >= 0 && e.id != strokeTouch_) return true;
  switch (e.phase) {
    case pk::TouchPhase::Began:
      began(e);
      break;
    case pk::TouchPhase::Moved:
      if (strokeTouch_ == e.id) moved(e);
      break;
    case pk::TouchPhase::Ended:
    case pk::TouchPhase::Cancelled:
      if (strokeTouch_ == e.id) {
        e.setFocus(nullptr);
        ended();
      }
      break;
  }
  return true;
}

void DotToDot::began(pk::TouchEvent& e) {
  playEffect(kTouchDown);
  strokeTouch_ = e.id;
  e.setFocus(backdrop_.get());
  currentDot_ = dotUnder_ = rejectedDot_ = 0;
  currentDot_ = dotAt(e.x, e.y);
  if (currentDot_ == 0) return;  // the rest of this touch draws nothing
  popFlareOn(currentDot_, 200);
  startTurning();
}

void DotToDot::moved(pk::TouchEvent& e) {
  if (currentDot_ == 0) return;
  pk::Display& d = engine().display();
  // The rubber band from the current dot to the finger.
  clearRubberBand();
  const pk::Vec2 from = dotPoint(currentDot_);
  rubberBand_ = d.newLine(drawn_, from.x, from.y, e.x, e.y);
  rubberBand_->strokeWidth = kBandWidth;
  rubberBand_->strokeColor = kPink;
  // The arrow at the finger, turned along the band.
  arrow_->x = e.x;
  arrow_->y = e.y;
  arrow_->rotation =
      static_cast<float>(std::atan2(e.y - from.y, e.x - from.x) * 180.0 / 3.14159265358979323846);
  arrow_->visible = true;
  arrow_->toFront();
  // Reaching another dot: the stroke to it is checked.
  dotUnder_ = dotAt(e.x, e.y);
  if (dotUnder_ != rejectedDot_) rejectedDot_ = 0;  // the finger has left the rejected dot
  if (dotUnder_ != 0 && dotUnder_ != currentDot_) {
    clearRubberBand();
    tryLink(currentDot_, dotUnder_);
  }
}

void DotToDot::tryLink(int a, int b) {
  pk::TweenManager& tweens = engine().tweens();
  // A second try onto the dot just refused, with the finger still on it, is the same try:
  // it keeps the arrow hidden and sounds nothing more.
  if (b == rejectedDot_) {
    arrow_->visible = false;
    return;
  }
  bool marked = false;
  for (GuideLine& line : levels_[static_cast<size_t>(level_ - 1)].lineas) {
    if (line.resuelto) continue;
    if ((line.a == a && line.b == b) || (line.a == b && line.b == a)) {
      line.resuelto = true;
      marked = true;
    }
  }
  if (!marked) {
    playWrongEffect(kRejected, {.channel = kRejectChannel});
    wrongMove(starImages_.at(static_cast<size_t>(b - 1)).get(),
              board_->localToContent(dotPoint(b)));
    arrow_->visible = false;
    rejectedDot_ = b;
    return;
  }
  rightMove();
  g().PREMIO = 5 + 2 * level_;  // set, not added: the stroke's worth so far
  playEffect(kLinked, {.channel = kLinkChannel});
  addSegment(a, b);
  currentDot_ = b;
  popFlareOn(b, 1000);
  stars_->toFront();
  auto& star = starImages_.at(static_cast<size_t>(b - 1));
  tweens.cancel(star.get());
  const float scale = static_cast<float>(1.2 - 0.04 * static_cast<double>(level().puntos.size()));
  star->xScale = star->yScale = scale;
  star->alpha = 1;
  tweens.from(star, {.xScale = 0.4f, .yScale = 0.4f},
              {.time = 1000, .easing = pk::easing::outElastic});

  if (drawnLines() == static_cast<int>(level().lineas.size())) {
    accepting_ = false;
    strokeTouch_ = -1;
    HeartAward award;
    award.soundFirst = kEstrellas;
    award.saveAfterAdding = true;
    heartAward(kWinHearts, g().ANCHO / 2, g().ALTO / 2, award);
    winTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
  }
}

void DotToDot::addSegment(int a, int b) {
  const pk::Vec2 pa = dotPoint(a), pb = dotPoint(b);
  auto segment = engine().display().newLine(drawn_, pa.x, pa.y, pb.x, pb.y);
  segment->strokeWidth = kSegmentWidth;
  segment->strokeColor = kPink;
}

void DotToDot::ended() {
  strokeTouch_ = -1;
  playEffect(kLift);
  currentDot_ = dotUnder_ = rejectedDot_ = 0;
  pk::TweenManager& tweens = engine().tweens();
  tweens.cancel(flare_.get());
  flare_->xScale = flare_->yScale = 1;
  tweens.to(flare_, {.alpha = 0.0f}, {.time = 200, .onComplete = [this] { stopTurning(); }});
  clearRubberBand();
  drawn_->clear();
  for (GuideLine& line : levels_[static_cast<size_t>(level_ - 1)].lineas) line.resuelto = false;
  arrow_->y = kOffScreen;
}

void DotToDot::popFlareOn(int dot, double ms) {
  pk::TweenManager& tweens = engine().tweens();
  // A new stroke or a new dot cancels a fade still on its way.
  tweens.cancel(flare_.get());
  const pk::Vec2 p = dotPoint(dot);
  flare_->x = p.x;
  flare_->y = p.y;
  flare_->alpha = 1;
  flare_->xScale = flare_->yScale = 1;
  flare_->toFront();
  tweens.from(flare_, {.xScale = 0.5f, .yScale = 0.5f, .alpha = 0.0f},
              {.time = ms, .easing = pk::easing::outElastic});
}

void DotToDot::startTurning() {
  if (turning_) return;  // one turning listener, however many strokes begin
  turning_ = addFrameListener([this](const pk::FrameEvent&) {
    if (flare_) flare_->rotation += 2;
  });
}

void DotToDot::stopTurning() {
  if (!turning_) return;
  removeFrameListener(turning_);
  turning_ = {};
}

void DotToDot::clearRubberBand() {
  if (rubberBand_) rubberBand_->removeSelf();
  rubberBand_.reset();
}

void DotToDot::victoria() {
  engine().console().print("victoria");
  stopTurning();
  arrow_->visible = false;
  accepting_ = false;
  engine().tweens().to(flare_, {.alpha = 0.0f}, {.time = 200});
  playEffect(kAplausos);
  playEffect(kWin);
  markLevelDone(level_);
  level_ = level_ + 1 > levelCount() ? 1 : level_ + 1;
  nextTimer_ = winFlow(
      kNextLevelMs, [this] { NuevoNivel(); }, 100);
}

bool DotToDot::winPending() const {
  return engine().timers().pending(winTimer_);
}

bool DotToDot::keepsLevel() const {
  // A figure on the board and open for drawing: not from its last line (the win on its way)
  // until the next figure is built.
  return hasView() && accepting_ && !winPending() && !engine().timers().pending(nextTimer_);
}

std::any DotToDot::keepProgress() {
  Stroke s;
  s.level = level_;
  for (const GuideLine& line : level().lineas) s.drawn.push_back(line.resuelto);
  s.currentDot = currentDot_;
  s.touch = strokeTouch_;
  if (instruction_ && !instruction_->removed())
    s.instructionLeftMs = instructionEndsAt_ - engine().clock().now();
  return s;
}

void DotToDot::restoreProgress(const std::any& progress) {
  const auto* s = std::any_cast<Stroke>(&progress);
  if (!s || s->level != level_ || s->drawn.size() != level().lineas.size()) return;
  std::vector<GuideLine>& lines = levels_[static_cast<size_t>(level_ - 1)].lineas;
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].resuelto = s->drawn[i];
    if (lines[i].resuelto) addSegment(lines[i].a, lines[i].b);
  }
  stars_->toFront();
  // The sentence only while it was still to be read (a fading one has been read).
  if (s->instructionLeftMs > 0) showInstruction(s->instructionLeftMs);
  if (s->touch < 0) return;
  // The finger still down draws on: it is handed to the new board, the flare on its dot.
  strokeTouch_ = s->touch;
  currentDot_ = s->currentDot;
  engine().input().dispatcher().setFocus(strokeTouch_, backdrop_.get());
  if (currentDot_ == 0) return;
  const pk::Vec2 p = dotPoint(currentDot_);
  flare_->x = p.x;
  flare_->y = p.y;
  flare_->alpha = 1;
  flare_->toFront();
  startTurning();
}

}  // namespace pimka
