// The hidden-object search: the panorama with its invisible spot discs in a sideways scroll
// window, the side bar of five close-ups refilled from a shuffled queue, the rules of a touch
// (a tap is judged on release, a touch that moves is a scroll), the hints and the win. Hearts,
// sparkles, music, the home button and the win flow come from the frame.
#include "games/hidden_objects/hidden_objects.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/hidden_objects/hidden_object_spots.hpp"

namespace pimka {
namespace {

namespace F = hidden_objects;

constexpr const char* kBackground = "images/fondo8.png";
constexpr const char* kBarImage = "menus/barrav.png";
constexpr const char* kMask = "find/circlemask.png";
constexpr const char* kPista = "mp3/pista2.mp3";
constexpr const char* kWin = "mp3/win3.mp3";
constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kPop = "mp3/pop2.mp3";
constexpr const char* kWrong = "mp3/wrong3.mp3";

constexpr float kPanoramaOutline = 4;
constexpr float kDiscOutline = 4;
// A hint burst is kept this far inside the window's edges, where the child can see it.
constexpr double kHintMargin = 40;

std::string panoramaPath(int level) {
  return "find/fondo" + std::to_string(level) + ".png";
}

// What the child has done in the level, kept across a rebuild for a new screen shape.
struct Progress {
  std::vector<bool> found;
  int foundCount = 0;
  std::vector<int> queue;
  int queuePos = 0;
  std::vector<std::pair<int, int>> bar;  // (spot, slot), in the bar's order
  float scrollX = 0;                     // the panorama's offset in its window
  double hintLeft = -1;                  // ms until the pending hint, -1 for none
};

}  // namespace

HiddenObjects::HiddenObjects(App& app) : GameScene(app) {
  cleanUpOn(pk::ScenePhase::Did);
}

void HiddenObjects::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, kBackground, BackgroundStretch::WhenNarrower);

  // The level's panorama in its window, the discs on it.
  cargaObjetos();
  const auto width = static_cast<float>(gl.ANCHOt - kWindowInset);
  window_ = d.newScrollView(view, static_cast<float>(gl.LEFT + kWindowInset + width / 2),
                            static_cast<float>(gl.ALTO / 2), width, static_cast<float>(gl.ALTO));
  window_->name = "field";
  window_->horizontalScroll = true;
  window_->verticalScroll = false;
  panorama_ = d.newGroup(window_);
  auto outline = d.newRect(panorama_, F::kPanoramaWidth / 2.0f, F::kPanoramaHeight / 2.0f,
                           F::kPanoramaWidth + 2 * kPanoramaOutline,
                           F::kPanoramaHeight + 2 * kPanoramaOutline);
  outline->setFillColor(1, 1, 1, 0.9f);
  picture_ = d.newImage(panorama_, panoramaPath(level_));
  picture_->anchorX = picture_->anchorY = 0;
  picture_->x = picture_->y = 0;
  picture_->touchListener = [this](pk::TouchEvent& e) { return panoramaTouched(e); };
  discs_.clear();
  for (size_t i = 0; i < spots_.size(); ++i) {
    auto disc = d.newCircle(panorama_, spots_[i].x, spots_[i].y, F::kDiscRadius);
    disc->setFillColor(1, 1, 1, 0.01f);
    disc->strokeWidth = kDiscOutline;
    disc->setStrokeColor(1, 1, 1, 0);
    discs_.push_back(disc);
  }
  window_->setScrollWidth(F::kPanoramaWidth);
  window_->setScrollHeight(F::kPanoramaHeight);

  // The side bar and its slot rings.
  sideBar_ = d.newGroup(view);
  sideBar_->x = static_cast<float>(gl.LEFT + kBarInset);
  auto barImage = d.newImage(sideBar_, kBarImage);
  barImage->y = static_cast<float>(gl.ALTO / 2);
  for (int k = 1; k <= kSlots; ++k) {
    auto ring = d.newCircle(view, static_cast<float>(gl.LEFT + kBarInset + kSlotX),
                            static_cast<float>(slotY(k)), static_cast<float>(kRingRadius));
    ring->setFillColor(0, 0, 0, 0);
    ring->strokeWidth = 4;
    ring->setStrokeColor(1, 1, 1, 0.6f);
  }

  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 82;
  home.y = gl.ALTO - 54;
  home.pendingTimer = &hintTimer_;
  home_ = addHomeButton(view, home);

  effects_ = d.newGroup(view);
  bar_.clear();
  input_ = false;
  won_ = false;
  touch_.reset();
}

void HiddenObjects::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    // A rebuild for a new screen shape keeps the hearts of the finds so far.
    if (!rebuilding()) g().PREMIO = 0;
    return;
  }
  // The effects first, so that the bar's pops of the very first visit are heard.
  loadSoundEffects({kPista, kWin, kEstrellas, kAplausos, kPop, kWrong});
  // A rebuild goes on with the level in play (restoreProgress).
  if (rebuilding()) return;
  nuevonivel();
  howToPlay([this] { return demoMove(); });
}

std::optional<DemoMove> HiddenObjects::demoMove() const {
  // A spot the bar asks for and the window shows, once the panorama has passed by.
  if (!input_ || won_ || window_->isScrolling()) return std::nullopt;
  for (const CloseUp& c : bar_) {
    const pk::Vec2 at = spotOnScreen(c.id);
    if (at.x > windowLeft() + kHintMargin && at.x < windowRight() - kHintMargin)
      return DemoMove::tap(at);
  }
  return std::nullopt;
}

void HiddenObjects::cargaObjetos() {
  int level = g().nEscena;
  if (level < 1 || level > F::kLevels) {
    engine().console().print("findit: there is no level " + std::to_string(level) +
                             "; playing level 1");
    level = 1;
  }
  level_ = level;
  spots_.clear();
  for (const F::Spot& s : F::kSpots[static_cast<size_t>(level - 1)])
    spots_.push_back({static_cast<float>(s.x), static_cast<float>(s.y)});
  found_.assign(spots_.size(), false);
}

void HiddenObjects::nuevonivel() {
  cancelTimer(hintTimer_);
  cancelTimer(menuTimer_);
  // The music steps through the five tracks; the first level of the run starts at 2..5.
  if (musicTrack_ == 0) musicTrack_ = static_cast<int>(engine().random().between(1, 4));
  if (g().MusicOn) {
    musicTrack_ = musicTrack_ % 5 + 1;
    playLevelMusic(musicTrack_);
  } else {
    engine().audio().stopAll();
  }

  // The whole panorama passes by once.
  window_->scrollTo(pk::ScrollEdge::Right, 0);
  window_->scrollTo(pk::ScrollEdge::Left, kPanMs);
  panEndsAt_ = engine().clock().now() + kPanMs;

  // A fresh queue, the bar filled from the bottom up.
  for (CloseUp& c : bar_) c.group->removeSelf();
  bar_.clear();
  foundCount_ = 0;
  queue_.clear();
  for (int id = 1; id <= spotCount(); ++id) queue_.push_back(id);
  shuffleTable(queue_);
  queuePos_ = 0;
  for (int slot = kSlots; slot >= 1; --slot) nuevoObjetivo(slot);

  // Taps count; the effects and the home button above the panorama.
  input_ = true;
  won_ = false;
  effects_->toFront();
  home_->toFront();
}

void HiddenObjects::nuevoObjetivo(int slot) {
  if (queuePos_ >= static_cast<int>(queue_.size())) return;  // the queue is spent
  const int id = queue_[static_cast<size_t>(queuePos_++)];
  int pos = slot;
  // The gap closes from above: with the bar full again the newcomer enters at the top.
  if (bar_.size() + 1 == kSlots && slot != 1) {
    pos = 1;
    for (CloseUp& c : bar_) {
      if (c.pos > slot) continue;
      ++c.pos;
      engine().tweens().to(c.group, {.y = static_cast<float>(slotY(c.pos))},
                           {.time = kSlideMs, .easing = pk::easing::outExpo});
    }
  }
  CloseUp& c = addCloseUp(id, pos);
  playEffect(kPop);
  engine().tweens().from(c.group, {.y = static_cast<float>(-g().ALTO)},
                         {.time = kSlideMs, .easing = pk::easing::outExpo});
}

HiddenObjects::CloseUp& HiddenObjects::addCloseUp(int id, int pos) {
  pk::Display& d = engine().display();
  CloseUp c;
  c.id = id;
  c.pos = pos;
  c.group = d.newGroup(sideBar_);
  c.group->x = static_cast<float>(kSlotX);
  c.group->y = static_cast<float>(slotY(pos));
  // A full copy of the panorama, moved so that the spot falls on the slot's centre, seen
  // through the round window of the mask centred on the spot.
  const pk::Vec2 at = spot(id);
  auto copy = d.newImage(c.group, panoramaPath(level_));
  copy->x = F::kPanoramaWidth / 2.0f - at.x;
  copy->y = F::kPanoramaHeight / 2.0f - at.y;
  copy->mask = d.newMask(kMask);
  copy->maskX = at.x - F::kPanoramaWidth / 2.0f;
  copy->maskY = at.y - F::kPanoramaHeight / 2.0f;
  bar_.push_back(c);
  return bar_.back();
}

bool HiddenObjects::panoramaTouched(pk::TouchEvent& e) {
  switch (e.phase) {
    case pk::TouchPhase::Began:
      if (touch_) return false;  // one finger judges at a time; another one only scrolls
      touch_ = Touch{e.id, {e.x, e.y}};
      e.setFocus(picture_.get());
      return true;
    case pk::TouchPhase::Moved:
      if (!touch_ || touch_->id != e.id) return false;
      if (std::hypot(e.x - touch_->start.x, e.y - touch_->start.y) > kScrollSlop) {
        // A scroll: the window drags from here on, and the touch is never a tap.
        touch_.reset();
        window_->takeFocus(e);
      }
      return true;
    case pk::TouchPhase::Ended: {
      if (!touch_ || touch_->id != e.id) return false;
      const pk::Vec2 at = touch_->start;
      touch_.reset();
      judgeTap(at);
      return true;
    }
    case pk::TouchPhase::Cancelled:
      if (touch_ && touch_->id == e.id) touch_.reset();
      return true;
  }
  return false;
}

void HiddenObjects::judgeTap(pk::Vec2 canvasPoint) {
  if (!input_ || won_) return;
  const pk::Vec2 p = panorama_->contentToLocal(canvasPoint);
  const float reach = F::kDiscRadius + kDiscOutline / 2;
  // The discs under the finger, the one listed last on top. A disc whose spot the bar does not
  // ask for lets the touch fall to the discs beneath it, so a spot under another can be found.
  bool onSpot = false;
  for (int id = spotCount(); id >= 1; --id) {
    if (discFound(id)) continue;  // a found disc no longer listens
    const pk::Vec2 s = spot(id);
    if (std::hypot(p.x - s.x, p.y - s.y) > reach) continue;
    onSpot = true;
    for (size_t k = 0; k < bar_.size(); ++k) {
      if (bar_[k].id == id) {
        cancelTimer(hintTimer_);
        rightMove();
        spotFound(id, k);
        return;
      }
    }
  }
  // Every tap that finds nothing is answered kindly; one on a spot not asked for also sounds
  // and starts the hints.
  pk::DisplayObject* touched = nullptr;
  for (int id = spotCount(); id >= 1 && !touched; --id) {
    const pk::Vec2 s = spot(id);
    if (!discFound(id) && std::hypot(p.x - s.x, p.y - s.y) <= reach) touched = disc(id);
  }
  wrongMove(touched, canvasPoint);
  if (onSpot) {
    cancelTimer(hintTimer_);
    wrongTap();
  }
}

void HiddenObjects::spotFound(int id, size_t barIndex) {
  // No taps while the find plays out; stars at its close-up in the bar.
  input_ = false;
  playEffect(kEstrellas);
  CloseUp found = bar_[barIndex];
  sparkles(sideBar_->x + kSlotX, slotY(found.pos));
  ++foundCount_;
  // The close-up leaves; its slot is refilled and taps count again, unless the level is won.
  std::weak_ptr<pk::Group> weak = found.group;
  const int pos = found.pos;
  engine().tweens().to(found.group, {.alpha = 0.0f},
                       {.time = kSlideMs, .onComplete = [this, weak, pos] {
                          auto group = weak.lock();
                          if (!group) return;
                          group->removeSelf();
                          std::erase_if(bar_, [&](const CloseUp& c) { return c.group == group; });
                          nuevoObjetivo(pos);
                          if (!won_) input_ = true;
                        }});
  // The spot is marked in the panorama, with stars and hearts.
  markDisc(id, true);
  const pk::Vec2 at = spotOnScreen(id);
  sparkles(at.x, at.y);
  HeartAward style;
  style.particleLayer = effects_.get();
  style.badgeLayer = effects_.get();
  style.badgeScale = 0.7;
  heartAward(kHeartsPerFind, at.x - 10, at.y, style);
  if (foundCount_ > spotCount() - kLeftUnfound - 1) victoria();
}

void HiddenObjects::markDisc(int id, bool animate) {
  found_[static_cast<size_t>(id - 1)] = true;
  pk::Circle* c = disc(id);
  engine().tweens().cancel(c);
  c->setFillColor(1, 1, 1, 0.4f);
  c->setStrokeColor(1, 0.9f, 0.1f, 1);
  if (!animate) return;
  engine().tweens().from(c->shared_from_this(), {.xScale = 2, .yScale = 2},
                         {.time = 800, .easing = pk::easing::outElastic});
}

void HiddenObjects::wrongTap() {
  startHintTimer(4000 + 5000 * std::max(1, g().nivel));
  if (g().SoundOn) playWrongEffect(kWrong);
}

void HiddenObjects::startHintTimer(double firstMs) {
  // The first hint after `firstMs`, then one every `every` until a find.
  const double every = 4000 + 5000 * std::max(1, g().nivel);
  hintDueAt_ = engine().clock().now() + firstMs;
  auto fire = [this, every] {
    hint();
    hintDueAt_ = engine().clock().now() + every;
  };
  if (firstMs == every) {
    hintTimer_ = performWithDelay(every, fire, 0);
    return;
  }
  hintTimer_ = performWithDelay(firstMs, [this, every, fire] {
    fire();
    hintTimer_ = performWithDelay(every, fire, 0);
  });
}

void HiddenObjects::hint() {
  if (bar_.empty()) return;
  const auto k = engine().random().between(0, static_cast<double>(bar_.size() - 1));
  pk::Vec2 at = spotOnScreen(bar_[static_cast<size_t>(k)].id);
  // A spot scrolled out of the window gets its burst at the window's edge, on its side.
  at.x = static_cast<float>(
      std::clamp<double>(at.x, windowLeft() + kHintMargin, windowRight() - kHintMargin));
  lastHintAt_ = at;
  sparkleBurst(at.x, at.y, SparkleBurst::hints(40, 0.2));
  showHint(at, F::kDiscRadius + 10);
  playEffect(kPista);
}

void HiddenObjects::victoria() {
  cancelTimer(hintTimer_);
  input_ = false;
  won_ = true;
  engine().audio().stopAll();
  playEffect(kWin);
  playEffect(kAplausos);
  markLevelDone(level_);
  menuTimer_ =
      winFlow(kMenuAfterMs, [this] { scenes().gotoScene("intro", pk::SceneEffect::Fade, 500); });
}

bool HiddenObjects::keepsLevel() const {
  // A find plays out with taps off: its close-up fades from the bar and only then is the next
  // one drawn from the queue, in the tween's end; a rebuild would drop that tween and the slot
  // would stay empty, so the rebuild waits the 800 ms. A won level is on its way to the
  // celebration and the menu.
  return input_ && !won_;
}

std::any HiddenObjects::keepProgress() {
  Progress p;
  p.found = found_;
  p.foundCount = foundCount_;
  p.queue = queue_;
  p.queuePos = queuePos_;
  // The bar's close-ups in their slots: a slide in flight is where it was going.
  for (const CloseUp& c : bar_) p.bar.push_back({c.id, c.pos});
  // The opening pan is dropped with the old display: the panorama stands where it was going,
  // at its left end. A child's scroll or fling stands where it is.
  const double now = engine().clock().now();
  p.scrollX = now < panEndsAt_ ? 0 : window_->contentPosition().x;
  if (engine().timers().pending(hintTimer_)) p.hintLeft = std::max(0.0, hintDueAt_ - now);
  return p;
}

void HiddenObjects::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<Progress>(&progress);
  if (!p || p->found.size() != found_.size()) return;
  // The level's spots and panorama were made again from nEscena at create; the finds, the
  // queue and the bar come back as they were, without the find's stars and pops.
  for (int id = 1; id <= spotCount(); ++id)
    if (p->found[static_cast<size_t>(id - 1)]) markDisc(id, false);
  foundCount_ = p->foundCount;
  queue_ = p->queue;
  queuePos_ = p->queuePos;
  for (const auto& [id, pos] : p->bar) addCloseUp(id, pos);
  // The same offset, within the scroll range of the new window's width.
  window_->scrollToPosition(p->scrollX, std::nullopt, 0);
  panEndsAt_ = 0;
  if (p->hintLeft >= 0) startHintTimer(p->hintLeft);
  playLevelMusic(musicTrack_);
  input_ = true;
  won_ = false;
  effects_->toFront();
  home_->toFront();
  howToPlay([this] { return demoMove(); });
}

void HiddenObjects::sparkles(double x, double y) {
  sparkleBurst(x, y,
               {.radiusRange = 80,
                .randomRotation = false,
                .initScale = 0.1,
                .endScale = 0.8,
                .initAlpha = 1,
                .particleDuration = 1600,
                .count = 20,
                .layer = effects_.get()});
}

pk::Vec2 HiddenObjects::spot(int id) const {
  return spots_.at(static_cast<size_t>(id - 1));
}

pk::Vec2 HiddenObjects::spotOnScreen(int id) const {
  return panorama_->localToContent(spot(id));
}

pk::Circle* HiddenObjects::disc(int id) const {
  return discs_.at(static_cast<size_t>(id - 1)).get();
}

bool HiddenObjects::inBar(int id) const {
  return std::any_of(bar_.begin(), bar_.end(), [id](const CloseUp& c) { return c.id == id; });
}

double HiddenObjects::windowLeft() const {
  return g().LEFT + kWindowInset;
}
double HiddenObjects::windowRight() const {
  return g().RIGHT;
}

bool HiddenObjects::hintPending() const {
  return engine().timers().pending(hintTimer_);
}
bool HiddenObjects::menuPending() const {
  return engine().timers().pending(menuTimer_);
}

}  // namespace pimka
