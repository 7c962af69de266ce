// The timed critter game's flow: the level start, the clock, the press and the advance step,
// the sort with its clock and bomb cards, the win and the game over. The column, the top bar
// and the end screen are drawn by their own classes; music, effects, the home button and the
// celebration come from the frame.
#include "games/critter/critter.hpp"

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/records.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/emitter.hpp"
#include "games/critter/critter_rules.hpp"

namespace pimka {
namespace {

using namespace critter;
namespace ez = pk::easing;

// Runs a timed sorting game: an arrow sends the front card of a column left or right, and on the
// right side it flies into its bin. levelStart() builds the shuffled queue, the bins and the
// column; the first press starts the clock, and from then on presses, animation callbacks and
// tick() drive the play. `gate_` lets one press through at a time, while `busy_` counts the
// animations that hold it shut. An emptied column leads to victoria(), a run-out clock to
// GameOver(), and a tap on the end screen starts the next level or goes to the intro.
constexpr const char* kPopup4 = "mp3/popup4.mp3";
constexpr const char* kPower = "mp3/power.mp3";
constexpr const char* kSwipe1 = "mp3/swipe1.mp3";
constexpr const char* kSwipe2 = "mp3/swipe2.mp3";
constexpr const char* kColoca = "mp3/coloca.mp3";
constexpr const char* kWrong = "mp3/wrong.mp3";
constexpr const char* kPopup2 = "mp3/popup2.mp3";
constexpr const char* kPopup5 = "mp3/popup5.mp3";
constexpr const char* kTime = "mp3/time.mp3";
constexpr const char* kTimeWarn = "mp3/timewarn.mp3";
constexpr const char* kTimeUp = "mp3/timeup.mp3";
constexpr const char* kPower1 = "mp3/power1.mp3";
constexpr const char* kExplosion = "mp3/explosion.mp3";
constexpr const char* kWin4 = "mp3/win4.mp3";
constexpr const char* kEstrellas = "mp3/estrellas.mp3";
constexpr const char* kGameOver = "mp3/gameover.mp3";
constexpr const char* kBoton1 = "mp3/boton1.mp3";

// The ring emitters serve both attentionRing() and sparkleRing(), and kBlast both the bomb and the
// end-of-level bursts, so a change to one shows in two places.
const Emitter kRingSparkle = emitter::createEmitter(20, 360, 0.5, 1, 0.9, 0, 2200);
const Emitter kRingParticle = emitter::createEmitter(20, 460, 0.5, 0.7, 0.35, 0, 2200);
const Emitter kBinHeart = emitter::createEmitter(50, 30, 0.8, 0.1, 1, 0, 2000);
const Emitter kBlast = emitter::createEmitter(420, 360, 0.3, 0.8, 0.7, 0, 2000);

float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

// ---- the scene ---------------------------------------------------------------------------

Critter::Critter(App& app)
    : GameScene(app),
      column_(app.engine(), app.globals()),
      scoreBar_(app.engine(), app.globals()),
      end_(app.engine(), app.globals()) {}

void Critter::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  bgLayer_ = d.newGroup(view);
  column_.create(view);
  fxLayer_ = d.newGroup(view);
  hud_ = d.newGroup(view);
  bg_.reset();
  scoreBar_.create(*hud_);

  // The two arrows; the left one is the same picture turned round. Both stand 180 in from
  // the visible edges, or further in when the left one would reach the home button's corner
  // (its disc is 110 round), the right one mirroring it.
  const double arrowInset =
      std::max(180.0, homeKeepOut(homeOptions()).right - gl.LEFT + kArrowRadius);
  auto arrow = [&](int direction) {
    auto b = d.newImageButton(view, "critter/next.png", "critter/nextp.png");
    b->x = f(direction > 0 ? gl.RIGHT - arrowInset : gl.LEFT + arrowInset);
    b->y = f(gl.ALTO - 150);
    b->alpha = 1;  // at full strength: a child reads a faint arrow as switched off
    if (direction < 0) b->rotation = 180;
    b->onPress = [this, direction](pk::TouchEvent&) { press(direction); };
    return b;
  };
  right_ = arrow(+1);
  left_ = arrow(-1);

  end_.create(view);

  tapLayer_ = d.newRect(view, f(gl.ANCHO / 2), f(gl.ALTO / 2), f(gl.ANCHOt), f(gl.ALTO));
  tapLayer_->setFillColor(1, 1, 1, 1);
  tapLayer_->alpha = 0.1f;
  tapLayer_->visible = false;
  tapLayer_->touchListener = [this](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) tapLayerTouched();
    return true;
  };

  home_ = addHomeButton(view, homeOptions());
}

HomeButton Critter::homeOptions() {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhomex.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.sound = [this] { playEffect(kBoton1); };
  return home;
}

void Critter::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects({kPopup4, kPower, kSwipe1, kSwipe2, kColoca, kWrong, kPopup2, kPopup5, kTime,
                    kTimeWarn, kTimeUp, kPower1, kExplosion, kWin4, kEstrellas, kGameOver,
                    kBoton1});
  scoreListener_ = addFrameListener([this](const pk::FrameEvent&) { scoreBar_.step(); });
  // A rebuild for a new screen shape keeps the game in play (restoreProgress).
  if (rebuilding()) return;
  // A new game at every entry; only HighScore lasts.
  level_ = 1;
  kinds_ = 2;
  queueSize_ = 10;
  score_ = paid_ = longest_ = 0;
  scoreBar_.restart();
  pressed_ = false;
  background_ = 1;
  music_ = 0;
  levelStart();
}

void Critter::hide(pk::ScenePhase phase) {
  GameScene::hide(phase);
  if (phase == pk::ScenePhase::Will) column_.forget();
}

// The clock repeats until it is cancelled, so this is true from the first press to the last card
// or the end of the time.
bool Critter::clockRunning() const {
  return engine().timers().pending(clock_);
}

// ---- level start -------------------------------------------------------------------------

void Critter::levelStart() {
  // A fresh clock and a quiet bar, nothing left of the last level's end.
  streak_ = 0;
  time_ = kStartSeconds;
  scoreBar_.showTime(kStartSeconds - 1);
  // A clock that never moves would only puzzle: it is not shown.
  scoreBar_.showClock(!clockless());
  left_->visible = right_->visible = true;
  scoreBar_.hideMultiplier();
  scoreBar_.hideWarning();
  state_.reset();
  busy_ = 0;
  flying_ = false;
  cancelTimer(clock_);
  cancelTimer(ring_);
  end_.hide();
  tapLayer_->visible = false;
  clearEffects();
  // The next of the five tunes.
  music_ = music_ % 5 + 1;
  playLevelMusic(music_);
  // The backdrop, large and blurred until the first press.
  layBackdrop(1.3, 20);
  // Ten cards more than the last level, then the bins springing in one after the other and
  // the first twelve cards waiting at the back slot.
  queueSize_ += 10;
  std::vector<int> queue = buildQueue(engine().random(), queueSize_, kinds_,
                                      [this](std::vector<int>& q) { shuffleTable(q); });
  column_.layBins(kinds_);
  column_.fill(std::move(queue));
  // Sparkles circle the front slot until the first press.
  ringAngle_ = 0;
  ring_ = performWithDelay(
      40, [this] { attentionRing(); }, 0);
  // The column comes forward.
  NextIcon(static_cast<int>(column_.cards().size()));
  playEffect(kPopup4);
  // No score before the child's first press.
  scoreBar_.showScore(pressed_);
  showTheWay();
}

void Critter::layBackdrop(double scale, double blur) {
  const Globals& gl = g();
  if (bg_) bg_->removeSelf();
  bg_ =
      engine().display().newImage(bgLayer_, "critter/fondo" + std::to_string(background_) + ".png");
  bg_->x = f(gl.ANCHO / 2);
  bg_->y = f(gl.ALTO / 2);
  bgBaseX_ = gl.LEFT < -160 ? gl.ANCHOt / 1280 : 1;
  bg_->xScale = f(scale * bgBaseX_);
  bg_->yScale = f(scale);
  bg_->blur = f(blur);
}

void Critter::showTheWay() {
  howToPlay([this]() -> std::optional<DemoMove> {
    // A press on the arrow of the front card's side (before the first press, whose gate
    // opens at the press, too).
    const Phase p = state_.phase();
    if ((p != Phase::Ready && p != Phase::Open) || column_.empty() || column_.front().fig >= kClock)
      return std::nullopt;
    const auto& arrow = column_.front().id > 0 ? right_ : left_;
    return DemoMove::tap(arrow->localToContent({0, 0}));
  });
}

// ---- a change of the screen's shape ------------------------------------------------------

bool Critter::keepsLevel() const {
  // Waiting for the first press, or the gate open; or a sorted card on its way to its bin
  // with nothing else playing out (it lands at once). A clock card, a bomb or a wrong mark
  // are steps of their own with sounds and timing that cannot be taken up halfway, and a
  // sorted last card is on its way to the win: the rebuild waits for them.
  if (column_.empty() || busy_ > 0) return false;
  const Phase p = state_.phase();
  return p == Phase::Ready || p == Phase::Open || (p == Phase::Shut && flying_);
}

std::any Critter::keepProgress() {
  KeptLevel kept;
  kept.onShow = static_cast<int>(column_.cards().size());
  kept.landed = flying_;
  kept.nextTickMs = engine().timers().timeLeft(clock_);
  if (bg_) {
    kept.backdropScale = bg_->yScale;
    kept.backdropBlur = bg_->blur;
  }
  return kept;
}

void Critter::restoreProgress(const std::any& progress) {
  const auto* kept = std::any_cast<KeptLevel>(&progress);
  if (!kept) return;
  // The level's tune goes on (the rebuild stopped all sound); no start sound, no fresh deal.
  playLevelMusic(music_);
  layBackdrop(kept->backdropScale, kept->backdropBlur);
  // The bins at rest and the column in its slots, a glide in flight landed.
  column_.layBins(kinds_, false);
  column_.layAgain(kept->onShow);
  flying_ = false;
  if (kept->landed) {
    column_.joinBack();
    openGateIfClear();
  }
  // The bar: the score (counting on), the multiplier, the seconds and their warning.
  scoreBar_.showAgain();
  scoreBar_.showScore(pressed_);
  scoreBar_.showClock(!clockless());
  scoreBar_.showMultiplier(multiplier(streak_));
  const bool ticking = state_.running() && kept->nextTickMs >= 0;
  if (ticking && time_ < kWarnBelow) {
    scoreBar_.warn(time_);
    if (time_ >= 1 && time_ <= 10) playEffect(kTimeWarn, {.loops = time_, .channel = kWarnChannel});
  }
  if (state_.running()) {
    // The clock goes on from where it stood, the backdrop goes on clearing.
    if (ticking) startClock(kept->nextTickMs);
    const double clearMs = backdropClearMs() * (kept->backdropScale - 1) / 0.3;
    if (clearMs > 0)
      engine().tweens().to(bg_, {.xScale = f(bgBaseX_), .yScale = 1, .blur = 0}, {.time = clearMs});
  } else {
    // Sparkles circle the front slot until the first press.
    ring_ = performWithDelay(
        40, [this] { attentionRing(); }, 0);
  }
  showTheWay();
}

void Critter::startClock(double firstMs) {
  clock_ = performWithDelay(firstMs, [this] {
    clock_ = performWithDelay(
        kTickMs, [this] { tick(); }, 0);
    tick();
  });
}

// ---- the advance step --------------------------------------------------------------------

void Critter::NextIcon(int count) {
  ++streak_;
  longest_ = std::max(longest_, streak_);
  // The streak's sounds follow the multiplier: x2 pops, x3 pops brighter.
  if (streak_ >= 11 && streak_ <= 25) playEffect(kPopup2);
  if (streak_ >= 26) playEffect(kPopup5);
  setScore(score_ + multiplier(streak_));
  scoreBar_.showMultiplier(multiplier(streak_));
  column_.advance(count);
}

void Critter::setScore(int s) {
  score_ = s;
  scoreBar_.countTo(score_);
}

// ---- a press -----------------------------------------------------------------------------

void Critter::press(int direction) {
  if (state_.finished()) return;
  playEffect(direction > 0 ? kSwipe2 : kSwipe1);
  if (!state_.running()) ComienzaJuego();
  pressed_ = true;
  scoreBar_.showScore(true);
  if (!state_.gateOpen() || column_.empty()) return;
  state_.shut();
  if (direction == column_.front().id) {
    rightMove();
    sortCorrect(direction);
  } else {
    sortWrong();
    const auto& arrow = direction > 0 ? right_ : left_;
    wrongMove(column_.front().group.get(), arrow->localToContent({0, 0}));
  }
}

bool Critter::clockless() const {
  return app().littleOnes() && level_ <= kClocklessLevels;
}

void Critter::ComienzaJuego() {
  state_.start();
  if (!clockless())
    clock_ = performWithDelay(
        kTickMs, [this] { tick(); }, 0);
  cancelTimer(ring_);
  // A press can come while no background stands (the monkey test found it): no transition then.
  if (bg_) {
    engine().tweens().to(bg_, {.xScale = f(bgBaseX_), .yScale = 1, .blur = 0},
                         {.time = backdropClearMs()});
  }
  playEffect(kPower);
}

void Critter::openGateIfClear() {
  if (busy_ == 0 && !column_.empty() && column_.front().fig < kClock) state_.open();
}

void Critter::sortCorrect(int direction) {
  pk::TweenManager& tweens = engine().tweens();
  Card card = column_.takeFront();
  const auto& bin = column_.bin(card.fig);
  // The bin bounces.
  const float binScale = column_.binScale(card.fig);
  tweens.cancel(bin.get());
  bin->xScale = bin->yScale = binScale;
  tweens.from(bin, {.xScale = binScale * 1.3f, .yScale = binScale * 1.3f},
              {.time = 800, .easing = ez::outElastic});
  // The card flies into it.
  tweens.cancel(card.group.get());
  tweens.cancel(card.body.get());
  card.group->toFront();
  std::weak_ptr<pk::Group> flying = card.group;
  flying_ = true;
  tweens.to(card.group,
            {.x = bin->x,
             .y = bin->y,
             .rotation = 160.0f * static_cast<float>(direction),
             .xScale = binScale,
             .yScale = binScale},
            {.time = kFlyMs, .onComplete = [this, flying] {
               if (auto c = flying.lock()) c->removeSelf();
               flying_ = false;
               openGateIfClear();
               column_.joinBack();
               playEffect(kColoca);
             }});
  // The last card wins the level; any other brings hearts and the column's next step, and a
  // clock or a bomb now at the front plays out at once.
  if (column_.empty()) {
    lastCardSorted();
    return;
  }
  sparkleRing(bin->x, bin->y);
  emit(app(), kBinHeart, *fxLayer_, bin->x, bin->y, "images/hearts.png");
  NextIcon(static_cast<int>(column_.cards().size()));
  if (column_.cards().size() >= 3 && column_.cards()[1].fig == kClock)
    playEffect(kTime, {.loops = 2});
  if (column_.front().fig >= kClock) frontArrived();
}

void Critter::frontArrived() {
  if (state_.finished()) return;
  if (column_.empty()) {
    lastCardSorted();
  } else if (column_.front().fig == kClock) {
    clockCard();
  } else if (column_.front().fig == kBomb) {
    bomb();
  } else {
    state_.open();
  }
}

void Critter::lastCardSorted() {
  // The clock stops with the last card: a win in the last second never also runs out.
  state_.shut();
  cancelTimer(clock_);
  stopWarning();
  left_->visible = right_->visible = false;
  performWithDelay(kWinAfterMs, [this] { victoria(); });
}

void Critter::clockCard() {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  state_.shut();
  ++busy_;
  Card card = column_.takeFront();
  column_.joinBack();
  NextIcon(static_cast<int>(column_.cards().size()));
  tweens.cancel(card.group.get());
  tweens.cancel(card.body.get());
  std::weak_ptr<pk::Group> weak = card.group;
  tweens.to(card.group, {.xScale = 2.5f, .yScale = 2.5f, .alpha = 0.8f},
            {.time = 600, .onComplete = [this, weak] {
               if (auto c = weak.lock()) c->removeSelf();
               playEffect(kColoca);
             }});
  const int extra = 10 + 2 * level_;
  time_ += extra;
  scoreBar_.showTime(time_);
  if (time_ >= kWarnBelow) stopWarning();
  scoreBar_.popTime();
  auto plus = d.newEmbossedText(fxLayer_, "+" + std::to_string(extra) + "s", f(gl.ANCHO / 2),
                                f(gl.ALTO / 2), gl.mfont, 177.6f);
  plus->setColor({1, 1, 0, 1});
  tweens.from(plus, {.xScale = 0.1f, .yScale = 0.1f}, {.time = 500, .easing = ez::outElastic});
  std::weak_ptr<pk::DisplayObject> weakPlus = plus;
  tweens.to(plus, {.xScale = 4, .yScale = 4, .alpha = 0},
            {.delay = 500, .time = 200, .onComplete = [this, weakPlus] {
               if (auto p = weakPlus.lock()) p->removeSelf();
               playEffect(kPopup4);
               --busy_;
               frontArrived();
             }});
}

void Critter::bomb() {
  state_.shut();
  ++busy_;
  shake();
  playEffect(kPower1);
  playEffect(kExplosion);
  const int victims = std::min<int>(8, static_cast<int>(column_.cards().size()));
  auto left = std::make_shared<int>(victims);
  for (int i = 1; i <= victims; ++i) {
    // Each victim is the front card when its fall begins; the column then takes the next
    // card of the queue at its back, so it never holds more than twelve.
    performWithDelay(100.0 * i, [this, left] {
      const Globals& gl = g();
      if (column_.empty()) return;
      Card card = column_.takeFront();
      column_.joinBack();
      auto& tw = engine().tweens();
      tw.cancel(card.group.get());
      tw.cancel(card.body.get());
      for (int k = 1; k <= 6; ++k) {
        const double y = gl.ALTO / 2 + 20.0 * k;
        emit(app(), kBlast, *fxLayer_, gl.ANCHO / 2, y,
             "brillo" + std::to_string(engine().random().between(1, 4)) + ".png");
        emit(app(), kBlast, *fxLayer_, gl.ANCHO / 2, y,
             "particle" + std::to_string(engine().random().between(0, 7)) + ".png");
      }
      std::weak_ptr<pk::Group> weak = card.group;
      tw.to(card.group, {.y = 450, .xScale = 2, .yScale = 2, .alpha = 0},
            {.time = 500, .onComplete = [this, weak, left] {
               if (auto c = weak.lock()) c->removeSelf();
               playEffect(kPopup4);
               playEffect(kColoca);
               NextIcon(static_cast<int>(column_.cards().size()));
               if (--*left == 0) {
                 --busy_;
                 frontArrived();
               }
             }});
    });
  }
}

void Critter::sortWrong() {
  pk::TweenManager& tweens = engine().tweens();
  shake();
  streak_ = 0;
  scoreBar_.hideMultiplier();
  playWrongEffect(kWrong);
  ++busy_;
  const Card& front = column_.front();
  // The mark is a small badge at the card's corner, never a cross over the critter.
  auto mark = engine().display().newImage(fxLayer_, "critter/dead.png");
  const pk::Bounds b = front.group->contentBounds();
  const pk::Vec2 corner = fxLayer_->contentToLocal({b.xMax, b.yMin});
  mark->x = corner.x;
  mark->y = corner.y;
  mark->xScale = mark->yScale = kMarkScale;
  tweens.from(mark, {.xScale = 0.1f, .yScale = 0.1f}, {.time = 2000, .easing = ez::outElastic});
  std::weak_ptr<pk::DisplayObject> weak = mark;
  tweens.to(mark, {.xScale = kMarkScale * 1.5f, .yScale = kMarkScale * 1.5f, .alpha = 0},
            {.delay = 2000, .time = 300, .easing = ez::outExpo, .onComplete = [this, weak] {
               if (auto m = weak.lock()) m->removeSelf();
               --busy_;
               openGateIfClear();
             }});
}

// Swings the backdrop 10 units in a random direction, twelve times 100 ms. The centre is worked
// out afresh, not read from the picture, so overlapping shakes cannot make it drift; the last step
// puts it back there.
void Critter::shake() {
  if (!bg_) return;
  const float x0 = f(g().ANCHO / 2), y0 = f(g().ALTO / 2);
  const double a = engine().random().unit() * 2 * 3.14159265358979;
  bg_->x = x0;
  bg_->y = y0;
  engine().tweens().to(bg_, {.x = x0 + f(10 * std::cos(a)), .y = y0 + f(10 * std::sin(a))},
                       {.time = 100, .iterations = 12, .onComplete = [this, x0, y0] {
                          if (bg_) {
                            bg_->x = x0;
                            bg_->y = y0;
                          }
                        }});
}

// ---- the clock ---------------------------------------------------------------------------

void Critter::tick() {
  --time_;
  scoreBar_.showTime(time_);
  if (time_ == 1) playEffect(kTimeUp);
  if (time_ < 1 && state_.playing()) {
    GameOver();
    return;
  }
  if (time_ < kWarnBelow) scoreBar_.warn(time_);
  if (time_ == 10) playEffect(kTimeWarn, {.loops = 10, .channel = kWarnChannel});
}

void Critter::stopWarning() {
  scoreBar_.hideWarning();
  engine().audio().stop(kWarnChannel);
}

// ---- sparkles ----------------------------------------------------------------------------

void Critter::attentionRing() {
  // Moves 20 degrees per call, a full turn in 18 calls or about 720 ms. A second sparkle follows a
  // quarter turn behind on a slightly smaller circle.
  ringAngle_ += 20;
  const double a = ringAngle_ * 3.14159265358979 / 180;
  const double cx = g().ANCHO / 2, cy = 470;
  pk::Random& r = engine().random();
  emit(app(), kRingSparkle, *fxLayer_, cx + 123 * std::cos(a), cy + 123 * std::sin(a),
       "brillo" + std::to_string(r.between(1, 4)) + ".png");
  emit(app(), kRingParticle, *fxLayer_, cx + 123 * std::cos(a), cy + 123 * std::sin(a),
       "particle" + std::to_string(r.between(0, 7)) + ".png");
  const double b = a - 3.14159265358979 / 2;
  emit(app(), kRingSparkle, *fxLayer_, cx + 113 * std::cos(b), cy + 113 * std::sin(b),
       "brillo" + std::to_string(r.between(1, 4)) + ".png");
}

// Eighteen points, 20 degrees apart, round the bin, with two sparkles at each.
void Critter::sparkleRing(double x, double y) {
  pk::Random& r = engine().random();
  for (int i = 0; i < 18; ++i) {
    const double a = 2 * 3.14159265358979 * i / 18;
    const double px = x + 90 * std::cos(a), py = y + 90 * std::sin(a);
    emit(app(), kRingSparkle, *fxLayer_, px, py,
         "brillo" + std::to_string(r.between(1, 4)) + ".png");
    emit(app(), kRingParticle, *fxLayer_, px, py,
         "particle" + std::to_string(r.between(0, 7)) + ".png");
  }
}

// Takes child 0 until none is left, since each removal shortens the list. Wrong marks and "+s"
// texts live in the same layer and go too.
void Critter::clearEffects() {
  // Sparkles stopped in mid-flight by "stop every transition" would stay where they froze.
  while (fxLayer_->numChildren() > 0) fxLayer_->child(0)->removeSelf();
}

// Each count makes two pictures: the 12 that victoria() asks for give 24 at one point.
void Critter::burst(double x, double y, int sparkles) {
  pk::Random& r = engine().random();
  for (int i = 0; i < sparkles; ++i) {
    emit(app(), kBlast, *fxLayer_, x, y, "brillo" + std::to_string(r.between(1, 4)) + ".png");
    emit(app(), kBlast, *fxLayer_, x, y, "particle" + std::to_string(r.between(0, 7)) + ".png");
  }
}

// ---- the end of a level ------------------------------------------------------------------

void Critter::payOut() {
  // The score runs through all levels, so only the points since the last payout are paid: 120
  // after level 1 and 300 after level 2 pay 120, then 180. The time bonus must be added before
  // this.
  g().PREMIO = score_ - paid_;
  paid_ = score_;
}

// A tie is no record. The new value goes into memory and the settings table before saving; the
// result tells the caller which line to show.
bool Critter::recordHighScore() {
  Globals& gl = g();
  if (score_ <= gl.HighScore) return false;
  gl.HighScore = score_;
  app().records().setSettingsField(gl.TablaSettings, "HighScore", score_);
  app().SalvaPrefs();
  return true;
}

void Critter::showEndScreen(bool win) {
  end_.show(win, level_);
  home_->toFront();
  performWithDelay(5000, [this] { end_.showExit(); });
  performWithDelay(kCelebrationAtMs, [this] {
    tapLayerTimer_ = winFlow(kTapLayerAtMs - kCelebrationAtMs, [this] { showTapLayer(); });
    // One tap goes on after the celebration: the tap layer is there the moment it closes.
    auto seen = std::make_shared<bool>(false);
    celebrationWatch_ = addFrameListener([this, seen](const pk::FrameEvent&) {
      if (scenes().overlay() || scenes().transitioning() || scenes().hasPending()) {
        *seen = true;
        return;
      }
      if (!*seen) return;
      removeFrameListener(celebrationWatch_);
      celebrationWatch_ = {};
      showTapLayer();
    });
  });
}

void Critter::victoria() {
  if (!state_.win()) return;
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  // Everything of the level stops; the backdrop clears and the bins fade under fireworks.
  stopWarning();
  cancelTimer(clock_);
  tweens.cancelAll();
  clearEffects();
  bg_->blur = 0;
  bg_->x = f(gl.ANCHO / 2);
  bg_->y = f(gl.ALTO / 2);
  tweens.to(bg_, {.xScale = f(bgBaseX_), .yScale = 1}, {.time = 5000});
  column_.fadeBins();
  playEffect(kWin4);
  playEffect(kEstrellas);
  cancelTimer(ring_);
  for (int i = 0; i < 10; ++i) {
    performWithDelay(90.0 * i + 1, [this] {
      pk::Random& r = engine().random();
      burst(static_cast<double>(r.between(g().LEFT + 60, g().RIGHT - 60)),
            static_cast<double>(r.between(80, 640)), 12);
    });
  }
  // The time bonus joins the score, the level's points are paid, the record kept.
  const int bonus = 5 * time_;
  end_.setWin(time_, bonus);
  setScore(score_ + bonus);
  payOut();
  if (recordHighScore()) end_.setRecord(true, score_);
  showEndScreen(true);
  // The next level's kinds; a new critter is shown off.
  ++level_;
  const int before = kinds_;
  kinds_ = kindsAfterWin(kinds_, level_);
  if (kinds_ > before) {
    const std::weak_ptr<pk::Group> unlocked =
        end_.unlock(view(), [this] { return column_.makeCard(kinds_, kinds_).group; });
    performWithDelay(3000, [this, unlocked] { end_.popUnlocked(unlocked); });
    performWithDelay(7000, [this, unlocked] { end_.dropUnlocked(unlocked); });
  }
  background_ = background_ % 10 + 1;
}

void Critter::GameOver() {
  if (!state_.lose()) return;
  payOut();
  engine().tweens().cancelAll();
  clearEffects();
  engine().audio().stopAll();
  shake();
  const Globals& gl = g();
  column_.scatter();
  for (int i = 0; i < 12; ++i) {
    performWithDelay(60.0 * i + 1, [this] {
      pk::Random& rr = engine().random();
      burst(static_cast<double>(rr.between(g().LEFT + 60, g().RIGHT - 60)),
            static_cast<double>(rr.between(150, 600)), 6);
    });
  }
  performWithDelay(1300, [this] { shake(); });
  end_.setOver(longest_, gl.HighScore);
  if (recordHighScore()) end_.setRecord(false, score_);
  showEndScreen(false);
  left_->visible = right_->visible = false;
  cancelTimer(clock_);
  scoreBar_.hideWarning();
  playEffect(kGameOver);
}

void Critter::showTapLayer() {
  if (tapLayer_->visible) return;  // already there when the celebration closed
  tapLayer_->visible = true;
  tapLayer_->toFront();
  home_->toFront();
  tapLayer_->alpha = 0.1f;
  engine().tweens().from(tapLayer_, {.alpha = 0}, {.time = 500});
}

void Critter::tapLayerTouched() {
  if (!tapLayer_->visible) return;
  tapLayer_->visible = false;
  cancelTimer(tapLayerTimer_);  // shown early, when the celebration closed
  tapLayerTimer_ = {};
  if (state_.won()) {
    end_.hide();
    levelStart();
  } else {
    scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  }
}

}  // namespace pimka
