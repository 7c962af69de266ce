// The timed critter game: the level start, the clock, the column and its advance step, the
// sort with its clock and bomb cards, the win and the game over with their end screen. Music,
// effects, the home button and the celebration come from the frame.
#include "games/critter/critter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "games/critter/critter_texts.hpp"

namespace pimka {
namespace {

using namespace critter;
namespace ez = pk::easing;

constexpr const char* kPopup4 = "mp3/popup4.mp3";
constexpr const char* kPower = "mp3/power.mp3";
constexpr const char* kSwipe1 = "mp3/swipe1.mp3";
constexpr const char* kSwipe2 = "mp3/swipe2.mp3";
constexpr const char* kColoca = "mp3/coloca.mp3";
constexpr const char* kWrong = "mp3/wrong.mp3";
constexpr const char* kPopup2 = "mp3/popup2.mp3";
constexpr const char* kPopup5 = "mp3/popup5.mp3";
constexpr const char* kTime = "mp3/time.mp3";
constexpr pk::Color kPlateInk{0.30f, 0.15f, 0.25f, 0.78f};  // the house's plum ink
constexpr const char* kTimeWarn = "mp3/timewarn.mp3";
constexpr const char* kTimeUp = "mp3/timeup.mp3";
constexpr const char* kPower1 = "mp3/power1.mp3";
constexpr const char* kExplosion = "mp3/explosion.mp3";
constexpr const char* kWin4 = "mp3/win4.mp3";
constexpr const char* kEstrellas = "mp3/estrellas.mp3";
constexpr const char* kGameOver = "mp3/gameover.mp3";
constexpr const char* kBoton1 = "mp3/boton1.mp3";

const Emitter kRingSparkle = emitter::createEmitter(20, 360, 0.5, 1, 0.9, 0, 2200);
const Emitter kRingParticle = emitter::createEmitter(20, 460, 0.5, 0.7, 0.35, 0, 2200);
const Emitter kBinHeart = emitter::createEmitter(50, 30, 0.8, 0.1, 1, 0, 2000);
const Emitter kBlast = emitter::createEmitter(420, 360, 0.3, 0.8, 0.7, 0, 2000);

std::string twoDigits(int t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", std::max(0, t));
  return buf;
}
std::string fiveDigits(int s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", s);
  return buf;
}
float f(double v) {
  return static_cast<float>(v);
}

}  // namespace

// ---- the scene ---------------------------------------------------------------------------

void Critter::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  bgLayer_ = d.newGroup(view);
  binsLayer_ = d.newGroup(view);
  cardsLayer_ = d.newGroup(view);
  fxLayer_ = d.newGroup(view);
  hud_ = d.newGroup(view);
  bg_.reset();
  bins_.clear();
  column_.clear();

  // The top bar: labels end where their numbers begin, so nothing overlaps on any screen.
  const critter::Texts& words = critter::texts(gl.IDIOMA);
  scoreLabel_ = hudText(*hud_, words.score, f(gl.LEFT + 180), 50, 51.2f, 0.4f, 1, 1);
  auto& scoreLabel = scoreLabel_;
  scoreLabel->anchorX = 0.6f;
  scoreText_ = hudText(*hud_, fiveDigits(0), f(gl.LEFT + 255), 50, 54.4f, 1, 1, 1);
  scoreText_->anchorX = 0;
  multText_ = hudText(*hud_, "x2", f(gl.LEFT + 518), 59, 43.2f, 0.7f, 1, 1);
  multText_->visible = false;
  auto timeLabel = hudText(*hud_, words.time, f(gl.RIGHT - 120), 50, 51.2f, 0.4f, 1, 1);
  timeLabel->anchorX = 0.9f;
  timeText_ = hudText(*hud_, "30", f(gl.RIGHT - 10), 50, 54.4f, 1, 1, 1);
  timeText_->anchorX = 1;
  // Each half of the bar sits on a plum plate fitted round its words, so they read on every
  // backdrop.
  auto plate = [&](std::initializer_list<pk::DisplayObject*> parts) {
    pk::Bounds b = parts.begin()[0]->contentBounds();
    for (pk::DisplayObject* o : parts) {
      const pk::Bounds c = o->contentBounds();
      b = {std::min(b.xMin, c.xMin), std::min(b.yMin, c.yMin), std::max(b.xMax, c.xMax),
           std::max(b.yMax, c.yMax)};
    }
    // The plate and its words stay whole on screen, a small margin inside each side edge.
    const float w = b.xMax - b.xMin + 36, margin = 8;
    float shift = 0;
    if ((b.xMin + b.xMax + w) / 2 > gl.RIGHT - margin)
      shift = f(gl.RIGHT - margin) - (b.xMin + b.xMax + w) / 2;
    else if ((b.xMin + b.xMax - w) / 2 < gl.LEFT + margin)
      shift = f(gl.LEFT + margin) - (b.xMin + b.xMax - w) / 2;
    for (pk::DisplayObject* o : parts) o->x += shift;
    auto r = d.newRoundedRect(nullptr, (b.xMin + b.xMax) / 2 + shift, (b.yMin + b.yMax) / 2, w,
                              b.yMax - b.yMin + 16, 26);
    r->setFillColor(kPlateInk.r, kPlateInk.g, kPlateInk.b, kPlateInk.a);
    r->name = "hudPlate";
    hud_->insert(0, r);
    return r;
  };
  scorePlate_ = plate({scoreLabel.get(), scoreText_.get()});
  plate({timeLabel.get(), timeText_.get()});
  warnText_ = hudText(*hud_, "10 seconds", f(gl.ANCHO / 2), 650, 51.2f, 1, 1, 0);
  warnText_->alpha = 0.8f;
  warnText_->visible = false;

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

  // The end screen, hidden during play.
  hudText_ = d.newGroup(view);
  auto panel = d.newRect(hudText_, f(gl.ANCHO / 2), f(gl.ALTO / 2), f(gl.ANCHOt), f(gl.ALTO));
  // Deep plum under light letters: every line of the end screen reads at 4.5:1 or more.
  panel->setFillColor(kPlateInk.r, kPlateInk.g, kPlateInk.b, 0.9f);
  title_ = hudText(*hudText_, "Level1", f(gl.ANCHO / 2), 150, 105.6f, 1, 1, 1);
  headline_ = hudText(*hudText_, words.complete, f(gl.ANCHO / 2), 260, 99.2f, 0.96f, 0.96f, 0.96f);
  second_ = hudText(*hudText_, words.timeBonus, f(gl.ANCHO / 2), 385, 80, 1, 1, 0.5f);
  figureLine_ = d.newEmbossedText(hudText_, "", f(gl.ANCHO / 2), 480, "bradbunr", 88);
  figureLine_->setColor({1, 1, 0.3f, 1});
  exitText_ = hudText(*hudText_, words.tapToContinue, f(gl.ANCHO / 2), 620, 72, 0.3f, 1, 1);
  hudText_->visible = false;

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

std::shared_ptr<pk::EmbossedText> Critter::hudText(pk::Group& parent, const std::string& text,
                                                   float x, float y, float size, float r, float gr,
                                                   float b) {
  auto t = engine().display().newEmbossedText(parent, text, x, y, g().mfont, size);
  t->setColor({r, gr, b, 1});
  return t;
}

void Critter::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects({kPopup4, kPower, kSwipe1, kSwipe2, kColoca, kWrong, kPopup2, kPopup5, kTime,
                    kTimeWarn, kTimeUp, kPower1, kExplosion, kWin4, kEstrellas, kGameOver,
                    kBoton1});
  // A new game at every entry; only HighScore lasts.
  level_ = 1;
  kinds_ = 2;
  queueSize_ = 10;
  score_ = paid_ = longest_ = 0;
  shownScore_ = 0;
  pressed_ = false;
  background_ = 1;
  music_ = 0;
  scoreListener_ = addFrameListener([this](const pk::FrameEvent&) { updateScoreText(); });
  levelStart();
}

void Critter::hide(pk::ScenePhase phase) {
  GameScene::hide(phase);
  if (phase == pk::ScenePhase::Will) {
    column_.clear();
    bins_.clear();
  }
}

bool Critter::clockRunning() const {
  return engine().timers().pending(clock_);
}

// ---- level start -------------------------------------------------------------------------

void Critter::levelStart() {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  // 1.
  streak_ = 0;
  time_ = kStartSeconds;
  timeText_->setText(twoDigits(kStartSeconds - 1));
  // A clock that never moves would only puzzle: it is not shown.
  timeText_->visible = !clockless();
  left_->visible = right_->visible = true;
  multText_->visible = false;
  warnText_->visible = false;
  running_ = gate_ = won_ = over_ = false;
  busy_ = 0;
  cancelTimer(clock_);
  cancelTimer(ring_);
  hudText_->visible = false;
  tapLayer_->visible = false;
  clearEffects();
  // 2.
  music_ = music_ % 5 + 1;
  playLevelMusic(music_);
  // 3. The backdrop, large and blurred until the first press.
  if (bg_) bg_->removeSelf();
  bg_ = d.newImage(bgLayer_, "critter/fondo" + std::to_string(background_) + ".png");
  bg_->x = f(gl.ANCHO / 2);
  bg_->y = f(gl.ALTO / 2);
  bgBaseX_ = gl.LEFT < -160 ? gl.ANCHOt / 1280 : 1;
  bg_->xScale = f(1.3 * bgBaseX_);
  bg_->yScale = 1.3f;
  bg_->blur = 20;
  // 4.
  queueSize_ += 10;
  queue_ = buildQueue(engine().random(), queueSize_, kinds_,
                      [this](std::vector<int>& q) { shuffleTable(q); });
  // 5. The bins spring in one after the other.
  for (auto& b : bins_) b->removeSelf();
  bins_.clear();
  for (int k = 1; k <= kinds_; ++k) {
    const BinPlace p = binPlace(k, kinds_, gl.ANCHO / 2, gl.LEFT);
    Card bin = makeCard(k);
    binsLayer_->insert(bin.group);
    bin.group->name = "field";
    bin.group->x = f(p.x);
    bin.group->y = f(p.y);
    bin.group->xScale = bin.group->yScale = f(p.scale);
    tweens.from(bin.group, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0},
                {.delay = 100.0 * k, .time = 1000, .easing = ez::outElastic});
    bins_.push_back(bin.group);
  }
  // 6. The first twelve cards wait at the back slot.
  for (auto& c : column_) c.group->removeSelf();
  column_.clear();
  queuePointer_ = 0;
  for (int i = 0; i < kColumnCards && queuePointer_ < queueSize_; ++i) joinBack();
  // 7.
  ringAngle_ = 0;
  ring_ = performWithDelay(
      40, [this] { attentionRing(); }, 0);
  // 8.
  NextIcon(static_cast<int>(column_.size()));
  playEffect(kPopup4);
  // No score before the child's first press.
  scoreText_->visible = scoreLabel_->visible = scorePlate_->visible = pressed_;
  howToPlay([this]() -> std::optional<DemoMove> {
    // A press on the arrow of the front card's side (before the first press, whose gate
    // opens at the press, too).
    if (won_ || over_ || (running_ && !gate_) || column_.empty() || column_.front().fig >= kClock)
      return std::nullopt;
    const auto& arrow = column_.front().id > 0 ? right_ : left_;
    return DemoMove::tap(arrow->localToContent({0, 0}));
  });
}

Critter::Card Critter::makeCard(int code) {
  pk::Display& d = engine().display();
  Card c;
  c.fig = code;
  c.id = code >= kClock ? code : sideOf(code, kinds_);
  c.group = d.newGroup(nullptr);
  c.body = d.newGroup(c.group);
  if (code < kClock) {
    auto shadow = d.newRoundedRect(c.body, 7, 7, 192, 192, 38);
    shadow->setFillColor(0, 0, 0, 0.1f);
    auto white = d.newRoundedRect(c.body, 0, 0, 194, 194, 38);
    white->setFillColor(1, 1, 1, 1);
  }
  d.newImage(c.body, "critter/marco" + std::to_string(code) + ".png");
  d.newImage(c.body, "critter/fig" + std::to_string(code) + ".png");
  return c;
}

void Critter::joinBack() {
  if (queuePointer_ >= static_cast<int>(queue_.size()) ||
      static_cast<int>(column_.size()) >= kColumnCards)
    return;
  Card c = makeCard(queue_[static_cast<size_t>(queuePointer_++)]);
  cardsLayer_->insert(0, c.group);  // behind every card already there
  c.group->x = f(g().ANCHO / 2);
  c.group->y = f(slotY(kColumnCards - 1));
  c.group->xScale = c.group->yScale = f(slotScale(kColumnCards - 1));
  c.group->alpha = f(slotAlpha(kColumnCards - 1));
  column_.push_back(std::move(c));
}

// ---- the advance step --------------------------------------------------------------------

void Critter::NextIcon(int count) {
  ++streak_;
  longest_ = std::max(longest_, streak_);
  // The streak's sounds follow the multiplier: x2 pops, x3 pops brighter.
  if (streak_ >= 11 && streak_ <= 25) playEffect(kPopup2);
  if (streak_ >= 26) playEffect(kPopup5);
  setScore(score_ + multiplier(streak_));
  updateMultiplier();
  // The column as it is now: never more than the cards it holds.
  pk::TweenManager& tweens = engine().tweens();
  const int n = std::min<int>(count, static_cast<int>(column_.size()));
  for (int i = 0; i < n; ++i) {
    Card& c = column_[static_cast<size_t>(i)];
    tweens.cancel(c.group.get());
    c.group->alpha = f(slotAlpha(i));
    const float s = f(slotScale(i));
    tweens.to(c.group, {.y = f(slotY(i)), .xScale = s, .yScale = s},
              {.time = 1000, .easing = ez::outExpo});
  }
  if (!column_.empty()) {
    Card& front = column_.front();
    if (engine().tweens().countOf(front.body.get()) == 0) breathe(front.body, true);
  }
}

void Critter::breathe(const std::weak_ptr<pk::Group>& weak, bool wide) {
  auto body = weak.lock();
  if (!body || body->removed()) return;
  engine().tweens().to(body, {.xScale = wide ? 0.98f : 1.02f, .yScale = wide ? 1.02f : 0.98f},
                       {.time = 500, .onComplete = [this, weak, wide] { breathe(weak, !wide); }});
}

void Critter::throb(const std::weak_ptr<pk::DisplayObject>& weak, bool up) {
  auto obj = weak.lock();
  if (!obj || obj->removed()) return;
  const float s = up ? 1.08f : 1.0f;
  engine().tweens().to(obj, {.xScale = s, .yScale = s},
                       {.time = 300, .onComplete = [this, weak, up] { throb(weak, !up); }});
}

void Critter::updateMultiplier() {
  const int m = multiplier(streak_);
  multText_->visible = m > 1;
  multText_->setText("x" + std::to_string(m));
}

void Critter::setScore(int s) {
  score_ = s;
  scoreStep_ = (score_ - shownScore_) / (500.0 / 30.0);
}

void Critter::updateScoreText() {
  if (!scoreText_ || shownScore_ == score_) return;
  shownScore_ += scoreStep_;
  if ((scoreStep_ >= 0 && shownScore_ >= score_) || (scoreStep_ < 0 && shownScore_ <= score_) ||
      scoreStep_ == 0)
    shownScore_ = score_;
  scoreText_->setText(fiveDigits(static_cast<int>(std::floor(shownScore_))));
}

// ---- a press -----------------------------------------------------------------------------

void Critter::press(int direction) {
  if (won_ || over_) return;
  playEffect(direction > 0 ? kSwipe2 : kSwipe1);
  if (!running_) ComienzaJuego();
  pressed_ = true;
  scoreText_->visible = scoreLabel_->visible = scorePlate_->visible = true;
  if (!gate_ || column_.empty()) return;
  gate_ = false;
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
  running_ = true;
  gate_ = true;
  if (!clockless())
    clock_ = performWithDelay(
        kTickMs, [this] { tick(); }, 0);
  cancelTimer(ring_);
  const double ms = 16000 + 3000.0 * level_;
  // A press can come while no background stands (the monkey test found it): no transition then.
  if (bg_) engine().tweens().to(bg_, {.xScale = f(bgBaseX_), .yScale = 1, .blur = 0}, {.time = ms});
  playEffect(kPower);
}

void Critter::sortCorrect(int direction) {
  pk::TweenManager& tweens = engine().tweens();
  Card card = column_.front();
  column_.pop_front();
  auto& bin = bins_.at(static_cast<size_t>(card.fig - 1));
  // 1. The bin bounces.
  const float binScale = f(binPlace(card.fig, kinds_, g().ANCHO / 2, g().LEFT).scale);
  tweens.cancel(bin.get());
  bin->xScale = bin->yScale = binScale;
  tweens.from(bin, {.xScale = binScale * 1.3f, .yScale = binScale * 1.3f},
              {.time = 800, .easing = ez::outElastic});
  // 2. The card flies into it.
  tweens.cancel(card.group.get());
  tweens.cancel(card.body.get());
  card.group->toFront();
  std::weak_ptr<pk::Group> flying = card.group;
  tweens.to(
      card.group,
      {.x = bin->x,
       .y = bin->y,
       .rotation = 160.0f * static_cast<float>(direction),
       .xScale = binScale,
       .yScale = binScale},
      {.time = kFlyMs, .onComplete = [this, flying] {
         if (auto c = flying.lock()) c->removeSelf();
         if (!column_.empty() && column_.front().fig < kClock && busy_ == 0 && !won_ && !over_)
           gate_ = true;
         joinBack();
         playEffect(kColoca);
       }});
  // 3. and 4.
  if (column_.empty()) {
    lastCardSorted();
    return;
  }
  sparkleRing(bin->x, bin->y);
  emit(app(), kBinHeart, *fxLayer_, bin->x, bin->y, "images/hearts.png");
  NextIcon(static_cast<int>(column_.size()));
  if (column_.size() >= 3 && column_[1].fig == kClock) playEffect(kTime, {.loops = 2});
  if (column_.front().fig >= kClock) frontArrived();
}

void Critter::frontArrived() {
  if (won_ || over_) return;
  if (column_.empty()) {
    lastCardSorted();
  } else if (column_.front().fig == kClock) {
    clockCard();
  } else if (column_.front().fig == kBomb) {
    bomb();
  } else {
    gate_ = true;
  }
}

void Critter::lastCardSorted() {
  // The clock stops with the last card: a win in the last second never also runs out.
  gate_ = false;
  cancelTimer(clock_);
  stopWarning();
  left_->visible = right_->visible = false;
  performWithDelay(kWinAfterMs, [this] { victoria(); });
}

void Critter::clockCard() {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  gate_ = false;
  ++busy_;
  Card card = column_.front();
  column_.pop_front();
  joinBack();
  NextIcon(static_cast<int>(column_.size()));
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
  timeText_->setText(twoDigits(time_));
  if (time_ >= kWarnBelow) stopWarning();
  tweens.cancel(timeText_.get());
  timeText_->xScale = timeText_->yScale = 1;
  timeText_->alpha = 1;
  tweens.from(timeText_, {.xScale = 1.3f, .yScale = 1.3f, .alpha = 0},
              {.time = 2000, .easing = ez::outElastic});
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
  pk::TweenManager& tweens = engine().tweens();
  gate_ = false;
  ++busy_;
  shake();
  playEffect(kPower1);
  playEffect(kExplosion);
  const int victims = std::min<int>(8, static_cast<int>(column_.size()));
  auto left = std::make_shared<int>(victims);
  for (int i = 1; i <= victims; ++i) {
    // Each victim is the front card when its fall begins; the column then takes the next
    // card of the queue at its back, so it never holds more than twelve.
    performWithDelay(100.0 * i, [this, left] {
      const Globals& gl = g();
      if (column_.empty()) return;
      Card card = column_.front();
      column_.pop_front();
      joinBack();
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
               NextIcon(static_cast<int>(column_.size()));
               if (--*left == 0) {
                 --busy_;
                 frontArrived();
               }
             }});
    });
  }
  (void)tweens;
}

void Critter::sortWrong() {
  pk::TweenManager& tweens = engine().tweens();
  shake();
  streak_ = 0;
  multText_->visible = false;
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
  tweens.to(
      mark, {.xScale = kMarkScale * 1.5f, .yScale = kMarkScale * 1.5f, .alpha = 0},
      {.delay = 2000, .time = 300, .easing = ez::outExpo, .onComplete = [this, weak] {
         if (auto m = weak.lock()) m->removeSelf();
         --busy_;
         if (busy_ == 0 && !won_ && !over_ && !column_.empty() && column_.front().fig < kClock)
           gate_ = true;
       }});
}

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
  timeText_->setText(twoDigits(time_));
  if (time_ == 1) playEffect(kTimeUp);
  if (time_ < 1 && running_ && !won_) {
    GameOver();
    return;
  }
  if (time_ < kWarnBelow) showWarning();
  if (time_ == 10) playEffect(kTimeWarn, {.loops = 10, .channel = kWarnChannel});
}

void Critter::showWarning() {
  warnText_->setText(std::to_string(time_) + " seconds");
  warnText_->visible = true;
  engine().tweens().cancel(warnText_.get());
  warnText_->xScale = warnText_->yScale = 1;
  engine().tweens().from(warnText_, {.xScale = 0.3f, .yScale = 0.3f},
                         {.time = 800, .easing = ez::outElastic});
}

void Critter::stopWarning() {
  warnText_->visible = false;
  engine().audio().stop(kWarnChannel);
}

// ---- sparkles ----------------------------------------------------------------------------

void Critter::attentionRing() {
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

void Critter::clearEffects() {
  // Sparkles stopped in mid-flight by "stop every transition" would stay where they froze.
  while (fxLayer_->numChildren() > 0) fxLayer_->child(0)->removeSelf();
}

void Critter::burst(double x, double y, int sparkles) {
  pk::Random& r = engine().random();
  for (int i = 0; i < sparkles; ++i) {
    emit(app(), kBlast, *fxLayer_, x, y, "brillo" + std::to_string(r.between(1, 4)) + ".png");
    emit(app(), kBlast, *fxLayer_, x, y, "particle" + std::to_string(r.between(0, 7)) + ".png");
  }
}

// ---- the end of a level ------------------------------------------------------------------

void Critter::payOut() {
  g().PREMIO = score_ - paid_;
  paid_ = score_;
}

bool Critter::recordHighScore() {
  Globals& gl = g();
  if (score_ <= gl.HighScore) return false;
  gl.HighScore = score_;
  app().records().setSettingsField(gl.TablaSettings, "HighScore", score_);
  app().SalvaPrefs();
  return true;
}

void Critter::springIn(pk::DisplayObject& text, double delay, double time) {
  text.xScale = text.yScale = 1;
  text.alpha = 1;
  engine().tweens().from(text.shared_from_this(), {.xScale = 0.2f, .yScale = 0.5f, .alpha = 0},
                         {.delay = delay, .time = time, .easing = ez::outElastic});
}

void Critter::showEndScreen(bool win) {
  pk::TweenManager& tweens = engine().tweens();
  hudText_->visible = true;
  hudText_->toFront();
  home_->toFront();
  pk::DisplayObject* panel = hudText_->child(0);
  panel->alpha = 1;
  tweens.from(panel->shared_from_this(), {.alpha = 0}, {.time = 3000});
  title_->setText(critter::levelTitle(g().IDIOMA, level_));
  const double d0 = win ? 1500 : 500;
  springIn(*title_, d0, 3000);
  springIn(*headline_, d0 + 100, 3500);
  springIn(*second_, d0 + 200, 4000);
  springIn(*figureLine_, d0 + 300, 4500);
  exitText_->alpha = 0;
  std::weak_ptr<pk::DisplayObject> weak = exitText_;
  performWithDelay(5000, [this, weak] {
    auto t = weak.lock();
    if (!t) return;
    t->alpha = 1;
    throb(t, true);
  });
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
  if (over_ || won_) return;
  won_ = true;
  pk::TweenManager& tweens = engine().tweens();
  const Globals& gl = g();
  // 1.
  stopWarning();
  cancelTimer(clock_);
  tweens.cancelAll();
  clearEffects();
  bg_->blur = 0;
  bg_->x = f(gl.ANCHO / 2);
  bg_->y = f(gl.ALTO / 2);
  tweens.to(bg_, {.xScale = f(bgBaseX_), .yScale = 1}, {.time = 5000});
  for (auto& b : bins_) tweens.to(b, {.alpha = 0}, {.time = 500});
  gate_ = false;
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
  // 2. and 3.
  const int bonus = 5 * time_;
  headline_->setText(critter::texts(gl.IDIOMA).complete);
  headline_->setColor({0.96f, 0.96f, 0.96f, 1});
  second_->setText(critter::texts(gl.IDIOMA).timeBonus);
  second_->setColor({1, 1, 0.5f, 1});
  figureLine_->setText(std::to_string(time_) + " x 5 = " + std::to_string(bonus));
  setScore(score_ + bonus);
  payOut();
  if (recordHighScore())
    figureLine_->setText(critter::texts(gl.IDIOMA).newHighScoreWin + std::to_string(score_));
  showEndScreen(true);
  // 4. The next level's kinds; a new critter is shown off.
  ++level_;
  const int before = kinds_;
  kinds_ = kindsAfterWin(kinds_, level_);
  if (kinds_ > before) {
    pk::Display& d = engine().display();
    if (unlocked_) unlocked_->removeSelf();
    unlocked_ = d.newGroup(view());
    Card c = makeCard(kinds_);
    unlocked_->insert(c.group);
    auto text = d.newEmbossedText(unlocked_, "Unlocked!", 0, 80, gl.mfont, 94.4f);
    text->setColor({0.7f, 1, 0.7f, 1});
    unlocked_->x = f(gl.ANCHO / 2);
    unlocked_->y = 600;
    unlocked_->xScale = unlocked_->yScale = 0.7f;
    unlocked_->visible = false;
    std::weak_ptr<pk::Group> weak = unlocked_;
    performWithDelay(3000, [this, weak] {
      auto u = weak.lock();
      if (!u) return;
      u->visible = true;
      u->toFront();
      engine().tweens().from(u, {.xScale = 0.05f, .yScale = 0.05f, .alpha = 0},
                             {.time = 1000, .easing = ez::outElastic});
    });
    performWithDelay(7000, [this, weak] {
      if (auto u = weak.lock())
        engine().tweens().to(u, {.xScale = 0.05f, .yScale = 0.05f, .alpha = 0}, {.time = 300});
    });
  }
  background_ = background_ % 10 + 1;
}

void Critter::GameOver() {
  if (over_ || won_) return;
  over_ = true;
  payOut();
  running_ = false;
  engine().tweens().cancelAll();
  clearEffects();
  engine().audio().stopAll();
  shake();
  gate_ = false;
  const Globals& gl = g();
  pk::TweenManager& tweens = engine().tweens();
  pk::Random& r = engine().random();
  int k = 0;
  for (auto& c : column_) {
    tweens.to(c.group,
              {.x = f(r.between(gl.LEFT + 100, gl.RIGHT - 100)),
               .y = f(r.between(250, 470)),
               .rotation = f(r.between(-330, 330)),
               .xScale = 2,
               .yScale = 2,
               .alpha = 0},
              {.delay = 30.0 * k++, .time = 500});
  }
  k = 1;
  for (auto& b : bins_) {
    tweens.to(b,
              {.x = f(r.between(gl.LEFT + 100, gl.RIGHT - 100)),
               .y = f(r.between(250, 470)),
               .rotation = f(r.between(-430, 430)),
               .xScale = 2,
               .yScale = 2,
               .alpha = 0},
              {.time = 1000 + 200.0 * k++});
  }
  for (int i = 0; i < 12; ++i) {
    performWithDelay(60.0 * i + 1, [this] {
      pk::Random& rr = engine().random();
      burst(static_cast<double>(rr.between(g().LEFT + 60, g().RIGHT - 60)),
            static_cast<double>(rr.between(150, 600)), 6);
    });
  }
  performWithDelay(1300, [this] { shake(); });
  title_->setText(critter::levelTitle(g().IDIOMA, level_));
  headline_->setText(critter::texts(gl.IDIOMA).timesUp);
  headline_->setColor({1, 1, 0, 1});
  second_->setText(critter::texts(gl.IDIOMA).longestStreak + std::to_string(longest_));
  second_->setColor({1, 1, 1, 1});
  figureLine_->setText(critter::texts(gl.IDIOMA).highScore + std::to_string(gl.HighScore));
  if (recordHighScore())
    figureLine_->setText(critter::texts(gl.IDIOMA).newHighScoreOver + std::to_string(score_) +
                         " !");
  showEndScreen(false);
  left_->visible = right_->visible = false;
  cancelTimer(clock_);
  warnText_->visible = false;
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
  if (running_ && won_) {
    hudText_->visible = false;
    levelStart();
  } else {
    scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  }
}

}  // namespace pimka
