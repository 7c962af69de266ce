// The whack game: the garden, the eight masked holes with their two pop-up sprites, the
// pop-up timing, the touch rules for the mole and for Pimka, the heart ring, the rounds and
// the butterflies. Hearts, sparkles, music, the home button and the win flow come from the
// frame; the hole geometry from whack_layout.hpp, which the pictures are drawn from too.
#include "games/whack/whack.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/sprite.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"
#include "games/whack/whack_layout.hpp"

namespace pimka {
namespace {

namespace W = whack;

constexpr double kPi = 3.14159265358979323846;

constexpr const char* kSky = "whack/cielo.png";
constexpr const char* kSun = "whack/sol.png";
constexpr const char* kCloud = "whack/nube.png";
constexpr const char* kStage = "whack/escenario.png";
constexpr const char* kMask = "whack/mascara.png";
constexpr const char* kMound = "whack/hoyo.png";
constexpr const char* kPimkaSheet = "whack/pimka.png";
constexpr const char* kMoleSheet = "whack/topo.png";
constexpr const char* kMoleFace = "whack/topof.png";
constexpr const char* kHeart = "images/heart.png";

constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kTortuga = "whack/tortuga.mp3";
constexpr const char* kConejo = "whack/conejo.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win2.mp3";
constexpr int kBirdChannel = 9;

// Both sprites of a hole register their animation under this one name, so popUp can start either
// without knowing which it holds.
constexpr const char* kPopUp = "conejo";
// The ring's hearts: "images/heart.png" is 132 wide (it is also the award badge at 2.3x); at
// half size the ring's top and right hearts would be cut by the screen's edge, so they are
// drawn a third of its size, about 44 across, which keeps all of them on screen.
constexpr float kHeartScale = 0.34f;

std::string birdSound(int k) {
  return "mp3/pajaros" + std::to_string(k) + ".mp3";
}

// Hole i (1..8): centre and scale.
struct HolePlace {
  // A negative xScale flips the whole hole, sprites and mask included, since they are children of
  // its group.
  double x, y, xScale, yScale;
};

// Hole i (1..8): centre and scale. The two outer holes of the front row keep clear of the
// home button's corner (`clearOf` is the right edge of its keep-out): moved in, and on a
// narrow screen made smaller so they still leave the middle hole its room.
HolePlace holePlace(int i, const Globals& gl, double clearOf) {
  const double cx = gl.ANCHO / 2, a = gl.ALTO;
  const double halfFrame = std::max(W::kMoundW, W::kPimkaFrameW) / 2.0;  // the widest part
  const double middleLeft = cx - 0.85 * halfFrame - kSafeMargin;  // hole 6's left edge, less a gap
  const double outer = std::min(0.9, (middleLeft - clearOf) / (2 * halfFrame));
  const double outerX = std::max(cx - 320 + gl.LEFT / 2, clearOf + outer * halfFrame);
  switch (i) {
    case 1:
      return {cx, a - 470, 0.6, 0.6};
    case 2:
      return {cx - 300, a - 460, 0.6, 0.6};
    case 3:
      return {cx + 300, a - 460, 0.6, 0.6};
    case 4:
      return {cx - 160, a - 320, -0.8, 0.8};  // mirrored left to right
    case 5:
      return {cx + 160, a - 320, -0.8, 0.8};
    case 6:
      return {cx, a - 140, 0.85, 0.9};
    case 7:
      return {outerX, a - 150, outer, outer};
    default:
      return {2 * cx - outerX, a - 150, outer, outer};
  }
}

}  // namespace

Whack::Whack(App& app) : GameScene(app) {}

// With nivel 1 this gives 1700 ms, with nivel 2 1200 ms. The value sets both the animation length,
// fixed when buildHole makes the sprites, and the floor of the interval, read again at each use;
// nivel has to stay the same during a game for the two to agree.
double Whack::popUpMs() const {
  return 2200 - 500 * g().nivel;
}

void Whack::create(pk::Group& view) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();

  // A fresh game at every entry; a rebuild for a new screen shape keeps the round in play
  // (restoreProgress).
  if (!rebuilding()) {
    roundsWon_ = 0;
    target_ = kStartTarget;
    hits_ = 0;
    base_ = interval_ = kStartInterval;
    pimkaHit_ = {};
    moleHit_ = {};
  }
  if (startMark_ < 0) {
    startMark_ = e.clock().now();
    phi_ = static_cast<int>(e.random().between(1, 1000));
  }
  // The garden's draws: a rebuild draws the same clouds again.
  levelBegins();

  // Scenery, back to front.
  addBackground(view, kSky, BackgroundStretch::Wide1280);
  auto sun = d.newImage(&view, kSun);
  sun->x = static_cast<float>(gl.ANCHO / 2);
  sun->y = 80;
  clouds_.clear();
  for (int i = 1; i <= kClouds; ++i) {
    auto c = d.newImage(&view, kCloud);
    c->x = static_cast<float>(-gl.ANCHO / 6 * i);
    c->y = static_cast<float>(30 + e.random().between(1, 60));
    c->xScale = static_cast<float>(1 + e.random().between(1, 10) / 20.0);
    c->yScale = static_cast<float>(1 + e.random().between(1, 10) / 20.0);
    clouds_.push_back(c);
  }
  auto stage = d.newImage(&view, kStage);
  stage->anchorY = 1;
  stage->x = static_cast<float>(gl.ANCHO / 2);
  stage->y = static_cast<float>(gl.ALTO);
  if (gl.LEFT < -160) stage->xScale = static_cast<float>(gl.ANCHOt / 1280);

  holesClearOf_ = homeKeepOut(homeOptions()).right;
  holes_.clear();
  pimkas_.clear();
  moles_.clear();
  for (int i = 1; i <= kHoles; ++i) buildHole(i);

  butterflies_.clear();
  const struct {
    const char* sheet;
    double frameH, passMs;
    const char* name;
  } wings[] = {{"whack/mariposa1.png", W::kButterfly1H, 500, "mariposa1"},
               {"whack/mariposa2.png", W::kButterfly2H, 400, "mariposa2"}};
  for (const auto& w : wings) {
    auto sheet = d.newImageSheet(w.sheet, W::kButterflyW, static_cast<float>(w.frameH), 4);
    auto b = d.newSprite(&view, sheet, {{w.name, 1, 3, {}, w.passMs, 0}});
    b->x = -200;
    b->y = -200;
    b->play();
    butterflies_.push_back(b);
  }
  moveButterflies();

  // The badge, the ring comes with each round.
  badge_ = d.newGroup(&view);
  badge_->x = static_cast<float>(gl.RIGHT - 86);
  badge_->y = 74;
  auto disc = d.newCircle(badge_, 0, 0, 70);
  disc->setFillColor(1, 1, 1, 0.4f);
  disc->strokeWidth = 10;
  disc->setStrokeColor(1, 1, 1, 0.6f);
  disc->yScale = 0.8f;
  auto face = d.newImage(badge_, kMoleFace);
  face->xScale = face->yScale = 0.6f;
  ring_.clear();

  home_ = addHomeButton(view, homeOptions());
}

HomeButton Whack::homeOptions() {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhomex.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.scale = 0.9;
  home.pendingTimer = &roundTimer_;
  return home;
}

void Whack::buildHole(int i) {
  pk::Display& d = engine().display();
  const HolePlace at = holePlace(i, g(), holesClearOf_);
  auto hole = d.newGroup(&view());
  hole->name = "field";
  hole->x = static_cast<float>(at.x);
  hole->y = static_cast<float>(at.y);
  hole->xScale = static_cast<float>(at.xScale);
  hole->yScale = static_cast<float>(at.yScale);
  hole->visible = false;  // until the scene shows
  auto mound = d.newImage(hole, kMound);
  mound->y = static_cast<float>(W::kMoundY);

  // The sprites show only above the opening's front rim: they rise out of the hole.
  auto inside = d.newGroup(hole);
  inside->mask = d.newMask(kMask);
  const double passMs = popUpMs();
  auto pimkaSheet = d.newImageSheet(kPimkaSheet, W::kPimkaFrameW, W::kPimkaFrameH, W::kFrames);
  auto moleSheet = d.newImageSheet(kMoleSheet, W::kMoleFrameW, W::kMoleFrameH, W::kFrames);
  auto pimka = d.newSprite(inside, pimkaSheet, {{kPopUp, 1, W::kFrames, {}, passMs, 1}});
  auto mole = d.newSprite(inside, moleSheet, {{kPopUp, 1, W::kFrames, {}, passMs, 1}});
  mole->y = static_cast<float>(W::kMoleDrop);
  // A touch counts on what is drawn, not on the clear part of a frame.
  pimka->alphaHitTest = true;
  mole->alphaHitTest = true;
  pimka->touchListener = [this, i](pk::TouchEvent& e) { return pimkaTouched(i, e); };
  mole->touchListener = [this, i](pk::TouchEvent& e) { return moleTouched(i, e); };
  holes_.push_back(hole);
  pimkas_.push_back(pimka);
  moles_.push_back(mole);
}

void Whack::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    for (auto& h : holes_) {
      h->visible = true;
      if (!rebuilding()) engine().tweens().from(h, {.alpha = 0.0f}, {.time = 100});
    }
    return;
  }
  loadSoundEffects(
      {birdSound(1), birdSound(2), birdSound(3), kEstrellas, kTortuga, kConejo, kAplausos, kWin});
  if (rebuilding()) return;
  NuevoNivel();
}

void Whack::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    // Without these cancels a pending pop-up or the next round would still start after the player
    // has left.
    cancelTimer(popTimer_);
    cancelTimer(roundTimer_);
    popTimer_ = roundTimer_ = {};
    removeFrameListener(butterfliesMoving_);
    butterfliesMoving_ = {};
    for (auto& h : holes_) h->removeSelf();
  }
  GameScene::hide(phase);
}

void Whack::NuevoNivel() {
  pk::Engine& e = engine();
  const Globals& gl = g();
  // Music for the level.
  music_ = randomMusic();
  playLevelMusic(music_);
  // Clouds drift far right and back, slowly.
  cloudsFrom_.clear();
  driftStart_ = e.clock().now();
  for (int i = 1; i <= kClouds; ++i) {
    auto& c = clouds_[static_cast<size_t>(i - 1)];
    e.tweens().cancel(c.get());
    c->x = static_cast<float>(-gl.ANCHOt / 6 * i + e.random().between(-60, 60));
    cloudsFrom_.push_back(c->x);
    driftCloud(i, c->x, 100);
  }
  // The round's numbers. The interval starts from the round's base (never from what the
  // hits of an earlier round left), and never below one pop-up's length.
  hits_ = 0;
  target_ += 2;
  base_ *= kRoundSpeedUp;
  interval_ = std::max(base_, intervalFloor());
  pimkaHit_ = {};
  moleHit_ = {};
  // The ring of holes.
  buildRing();
  // The first pop-up, the butterflies, and the hand showing how to play.
  schedulePopUp(kFirstPopUpMs);
  removeFrameListener(butterfliesMoving_);
  butterfliesMoving_ = addFrameListener([this](const pk::FrameEvent&) { moveButterflies(); });
  showTheWay();
}

void Whack::showTheWay() {
  howToPlay([this]() -> std::optional<DemoMove> {
    // A tap on a mole that is up (never on Pimka); the hand waits for one.
    for (int i = 1; i <= kHoles; ++i) {
      pk::Sprite* m = mole(i);
      if (m->visible && m->isPlaying() && !moleHit_[static_cast<size_t>(i - 1)])
        return DemoMove::tap(m->localToContent({0, static_cast<float>(W::kMoleFrameH) / -6}));
    }
    return std::nullopt;
  });
}

// ---- a change of the screen's shape ------------------------------------------------------

bool Whack::keepsLevel() const {
  // A round under way; between a won round and the next nothing pops up, and the round's end
  // (applause, the celebration, the next round's start) cannot be taken up halfway.
  return poppingUp() && !roundPending();
}

Whack::KeptSprite Whack::keep(const pk::Sprite& sprite) {
  return {sprite.visible, sprite.isPlaying(), sprite.frame()};
}

void Whack::restore(pk::Sprite& sprite, const KeptSprite& kept) {
  sprite.visible = kept.visible;
  sprite.setSequence(kPopUp);
  sprite.setFrame(kept.frame);
  if (kept.playing) sprite.play();
}

std::any Whack::keepProgress() {
  KeptRound kept;
  kept.nextPopUpMs = engine().timers().timeLeft(popTimer_);
  for (int i = 1; i <= kHoles; ++i) {
    kept.pimkas[static_cast<size_t>(i - 1)] = keep(*pimka(i));
    kept.moles[static_cast<size_t>(i - 1)] = keep(*mole(i));
  }
  for (const auto& c : clouds_) kept.cloudsX.push_back(c->x);
  return kept;
}

void Whack::restoreProgress(const std::any& progress) {
  const auto* kept = std::any_cast<KeptRound>(&progress);
  if (!kept) return;
  pk::Engine& e = engine();
  // The round's tune goes on (the rebuild stopped all sound); no new round's start.
  playLevelMusic(music_);
  // The clouds where they were, drifting on.
  if (kept->cloudsX.size() == clouds_.size() && cloudsFrom_.size() == clouds_.size()) {
    for (int i = 1; i <= kClouds; ++i) {
      const size_t k = static_cast<size_t>(i - 1);
      resumeCloud(i, kept->cloudsX[k], cloudsFrom_[k], e.clock().now() - driftStart_);
    }
  }
  // A mole or Pimka that was coming up or going down goes on from her frame; one already
  // hit stays hit.
  for (int i = 1; i <= kHoles; ++i) {
    restore(*pimka(i), kept->pimkas[static_cast<size_t>(i - 1)]);
    restore(*mole(i), kept->moles[static_cast<size_t>(i - 1)]);
  }
  // The ring with the round's moles lit.
  buildRing();
  for (int n = 1; n <= std::min(hits_, ringSize()); ++n)
    ring_[static_cast<size_t>(n - 1)]->alpha = 1;
  schedulePopUp(std::max(0.0, kept->nextPopUpMs));
  butterfliesMoving_ = addFrameListener([this](const pk::FrameEvent&) { moveButterflies(); });
  showTheWay();
}

void Whack::resumeCloud(int i, double x, double from, double elapsedMs) {
  // A pass is 250 s out to the right and 250 s back, a hundred passes in all.
  constexpr double kLegMs = 250000;
  const int passesDone = static_cast<int>(std::floor(elapsedMs / (2 * kLegMs)));
  const int passesLeft = 100 - passesDone;
  if (passesLeft <= 0) return;
  auto& c = clouds_[static_cast<size_t>(i - 1)];
  c->x = static_cast<float>(x);
  const double into = elapsedMs - passesDone * 2 * kLegMs;
  pk::TweenSequence seq(engine().tweens());
  if (into < kLegMs) {
    seq.to(c, {.x = 3000.0f}, {.time = kLegMs - into});
    seq.to(c, {.x = static_cast<float>(from)}, {.time = kLegMs});
  } else {
    seq.to(c, {.x = static_cast<float>(from)}, {.time = 2 * kLegMs - into});
  }
  seq.call([this, i, from, passesLeft] { driftCloud(i, from, passesLeft - 1); }).start();
}

void Whack::driftCloud(int i, double from, int passesLeft) {
  if (passesLeft <= 0) return;
  auto& c = clouds_[static_cast<size_t>(i - 1)];
  pk::TweenSequence(engine().tweens())
      .to(c, {.x = 3000.0f}, {.time = 250000})
      .to(c, {.x = static_cast<float>(from)}, {.time = 250000})
      .call([this, i, from, passesLeft] { driftCloud(i, from, passesLeft - 1); })
      .start();
}

void Whack::buildRing() {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  for (auto& h : ring_) h->removeSelf();
  ring_.clear();
  for (int i = 1; i <= target_; ++i) {
    // The offset of 3.5 pi puts the last heart at the top, and since y grows downwards the others
    // run clockwise from just right of it. With 8 hearts, heart 1 is about 45 right of and 37
    // above the centre, and heart 8 is straight above it.
    const double a = 2 * kPi * i / target_ + 3.5 * kPi;
    auto h = d.newImage(&view(), kHeart);
    h->x = static_cast<float>(gl.RIGHT - 86 + 64 * std::cos(a));
    h->y = static_cast<float>(74 + 52 * std::sin(a));
    h->xScale = h->yScale = kHeartScale;
    h->alpha = 0;
    ring_.push_back(h);
  }
  // The new hearts were added to the view after the home button, so it is raised above them again.
  home_->toFront();
}

// While a round is running this timer is always pending, as popUp sets the next one each time. The
// touch handlers rely on that: no pending timer means the round is over.
void Whack::schedulePopUp(double delayMs) {
  popTimer_ = performWithDelay(delayMs, [this] { popUp(); });
}

void Whack::popUp() {
  pk::Engine& e = engine();
  // A bird sings with each pop-up.
  if (g().SoundOn) {
    playEffect(birdSound(static_cast<int>(e.random().between(1, 3))), {.channel = kBirdChannel});
  }
  // A mole or Pimka comes up in a random hole.
  const int i = static_cast<int>(e.random().between(1, kHoles));
  // Values 1 to 69 of 100 bring up the mole, the other 31 Pimka.
  const bool moleUp = e.random().between(1, 100) < kMoleChances + 1;
  pk::Sprite* up = moleUp ? mole(i) : pimka(i);
  pk::Sprite* down = moleUp ? pimka(i) : mole(i);
  up->visible = true;
  down->visible = false;
  (moleUp ? moleHit_ : pimkaHit_)[static_cast<size_t>(i - 1)] = false;
  up->setSequence(kPopUp);
  up->play();
  // The next pop-up after a random wait, from half the interval to all of it.
  const double now = interval_;
  // The wait is drawn from half the interval up to the whole: 1350 to 2700 ms at an interval of
  // 2700. It can be shorter than one pop-up, so two holes may be busy at once, or the same hole
  // may start over.
  schedulePopUp(static_cast<double>(e.random().between(std::floor(now / 2), std::floor(now))));
}

bool Whack::moleTouched(int i, pk::TouchEvent& event) {
  pk::Sprite* m = mole(i);
  if (event.phase != pk::TouchPhase::Began || !m->isPlaying() || !m->visible) return false;
  if (!engine().timers().pending(popTimer_)) return true;  // the round is over
  bool& hit = moleHit_[static_cast<size_t>(i - 1)];
  if (hit) return true;
  hit = true;
  rightMove();
  if (g().SoundOn) {
    playEffect(kEstrellas);
    playEffect(kTortuga);
  }
  const pk::Vec2 at = view().contentToLocal(m->localToContent({0, 0}));
  SparkleBurst b{.radiusRange = 150,
                 .particleRotation = 360,
                 .randomRotation = false,
                 .initScale = 0.1,
                 .endScale = 0.7,
                 .initAlpha = 1,
                 .particleDuration = 1000,
                 .count = 10};
  sparkleBurst(at.x, at.y, b);
  b.count = 20;
  b.prefix = "particle";
  b.kFrom = 0;
  b.kTo = 4;
  sparkleBurst(at.x, at.y, b);
  interval_ = std::max(interval_ * kHitSpeedUp, intervalFloor());
  heartAward(kHeartsPerMole, g().RIGHT - 86, 74);
  ++hits_;
  lightHeart(hits_);
  if (hits_ >= target_) roundWon();
  return true;
}

bool Whack::pimkaTouched(int i, pk::TouchEvent& event) {
  pk::Sprite* p = pimka(i);
  if (event.phase != pk::TouchPhase::Began || !p->isPlaying() || !p->visible) return false;
  if (!engine().timers().pending(popTimer_)) return true;
  pimkaHit_[static_cast<size_t>(i - 1)] = true;
  if (g().SoundOn) playWrongEffect(kConejo);
  wrongMove(holes_.at(static_cast<size_t>(i - 1)).get(), {event.x, event.y});
  hits_ = 0;
  interval_ = std::max(base_, intervalFloor());
  emptyRing();
  return true;
}

void Whack::lightHeart(int n) {
  if (n < 1 || n > ringSize()) return;
  auto& h = ring_[static_cast<size_t>(n - 1)];
  pk::TweenManager& tweens = engine().tweens();
  // A heart still fading out from an earlier Pimka hit must not go on fading once it is
  // counted again: its running transitions go first, and its size is put back.
  tweens.cancel(h.get());
  h->xScale = h->yScale = kHeartScale;
  tweens.to(h, {.alpha = 1.0f}, {.time = 300});
  // This transition ends at the size the heart has now, which is why the scale is restored first.
  tweens.from(h, {.xScale = 0.1f, .yScale = 0.1f},
              {.delay = 500, .time = 1550, .easing = pk::easing::outElastic});
}

void Whack::emptyRing() {
  pk::TweenManager& tweens = engine().tweens();
  for (int i = 1; i <= ringSize(); ++i) {
    auto& h = ring_[static_cast<size_t>(i - 1)];
    tweens.cancel(h.get());
    h->xScale = h->yScale = kHeartScale;
    // Each heart takes 300 ms longer than the one before, from 600 ms for the first to 2700 for
    // the eighth, so the ring empties in sequence.
    tweens.to(h, {.alpha = 0.0f}, {.time = 300.0 + 300.0 * i});
  }
}

void Whack::roundWon() {
  // No more pop-ups or butterflies.
  cancelTimer(popTimer_);
  popTimer_ = {};
  removeFrameListener(butterfliesMoving_);
  butterfliesMoving_ = {};
  // One more round won.
  ++roundsWon_;
  pk::Console& console = engine().console();
  console.print("victoria nivel " + std::to_string(roundsWon_));
  // Applause.
  if (g().SoundOn) playEffect(kAplausos);
  const bool last = roundsWon_ >= kRounds;
  console.print(last ? "fin juego" : "pasa nivel");
  if (g().SoundOn) playEffect(kWin);
  // After the last round the game ends; otherwise the next round.
  if (last) {
    // Both outcomes store their timer in the same handle, so hide can cancel either the menu or
    // the next round.
    roundTimer_ = winFlow(
        kMenuAfterMs, [this] { finjuego(); }, 300);
  } else {
    roundTimer_ = winFlow(
        kNextRoundMs, [this] { NuevoNivel(); }, 300);
  }
}

void Whack::finjuego() {
  scenes().gotoScene("intro", pk::SceneEffect::ZoomOutInFadeRotate, 400);
}

// Positions depend only on the time since startMark_, never on the previous frame. The listener is
// off between rounds, so at the next start the butterflies appear further along the path. The x
// range is -512 to 1536 and y -568 to 456, so they spend part of the time off the screen.
void Whack::moveButterflies() {
  const double t = engine().clock().now() - startMark_;
  const double phi = phi_;
  if (butterflies_.size() < 2) return;
  butterflies_[0]->x =
      static_cast<float>(512 + 1024 * std::cos(t / 10000) * std::cos(t / 10300 + phi));
  butterflies_[0]->y = static_cast<float>(-56 + 512 * std::sin(t / 10000 + phi));
  butterflies_[1]->x =
      static_cast<float>(512 + 1024 * std::cos(t / 19000) * std::cos(t / 40300 + 1.4 * phi));
  butterflies_[1]->y = static_cast<float>(-56 + 512 * std::sin(t / 19000 + 1.4 * phi));
}

bool Whack::poppingUp() const {
  return engine().timers().pending(popTimer_);
}

bool Whack::roundPending() const {
  return engine().timers().pending(roundTimer_);
}

// Matches by pointer and returns false for a sprite that is in no hole. The flag outlives the
// pop-up, until that sprite comes out again or a new round starts. The holes must have been built,
// as the accessors throw on a missing index.
bool Whack::tocado(const pk::Sprite* sprite) const {
  for (int i = 1; i <= kHoles; ++i) {
    if (sprite == pimka(i)) return pimkaHit_[static_cast<size_t>(i - 1)];
    if (sprite == mole(i)) return moleHit_[static_cast<size_t>(i - 1)];
  }
  return false;
}

}  // namespace pimka
