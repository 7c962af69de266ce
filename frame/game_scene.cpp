// The shared parts of every game: the heart award burst, sparkles, music and effects, the home
// button, the win flow and the clean-up.
#include "frame/game_scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/heart_badge.hpp"
#include "frame/hint_ring.hpp"
#include "frame/wrong_move.hpp"

namespace pimka {
namespace {

// Awards and sparkles build an emitter record and pass it to emit() once per particle, drawing
// into view() unless the caller names a layer. Sound effects go through the effects_ map:
// loadSoundEffects() fills it and playEffect() refuses a path it lacks, so loading has to come
// first. Level progress is found through the catalog entry whose scene name matches this scene.
// Leaving runs cleanUp() in the one hide phase that cleanUpPhase_ names.
constexpr const char* kHeartParticle = "images/hearts.png";
constexpr const char* kBadgeHeart = "images/heart.png";
constexpr double kBadgeFadeMs = 100;

}  // namespace

GameScene::GameScene(App& app)
    : AppScene(app),
      demoHand_(std::make_unique<DemoHand>(app.engine().display())),
      wrong_(std::make_unique<WrongMove>(app.engine().display())),
      hint_(std::make_unique<HintRing>(app.engine().display())) {}

GameScene::~GameScene() = default;

void GameScene::hide(pk::ScenePhase phase) {
  if (phase == cleanUpPhase_) cleanUp();
}

std::shared_ptr<pk::Group> GameScene::heartAward(int amount, double x, double y,
                                                 const HeartAward& style) {
  // Tested before anything else, so a refused amount leaves the total, the sound and the display
  // untouched.
  if (amount < 1) throw std::invalid_argument("heartAward: the amount must be 1 or more");
  pk::Engine& e = engine();
  if (!style.soundFirst.empty()) playEffect(style.soundFirst);
  e.console().print("monedas " + std::to_string(amount));
  g().PREMIO += amount;
  // The save follows the addition so that it includes this award. Without the flag the new total
  // is not saved here.
  if (style.saveAfterAdding) app().SalvaPrefs();

  pk::Group& particles = style.particleLayer ? *style.particleLayer : view();
  const Emitter hearts =
      emitter::createEmitter(style.radiusRange, 30, 0.8, 0.1, 1, 0, style.particleDuration);
  // A count of zero or less means one particle per heart: an amount of 5 then throws 5.
  const int count = style.particleCount > 0 ? style.particleCount : amount;
  for (int i = 0; i < count; ++i) emit(app(), hearts, particles, x, y, kHeartParticle);

  pk::Display& d = e.display();
  auto badge = makeHeartBadge(d, style.badgeLayer ? *style.badgeLayer : view(), amount, x, y,
                              {.heart = kBadgeHeart,
                               .heartScale = 2.3f,
                               .heartAlpha = static_cast<float>(style.heartOpacity)});
  badge->xScale = badge->yScale = 0.1f;
  const auto end = static_cast<float>(style.badgeScale);
  // The two transitions run side by side because they touch different properties. The second also
  // removes the badge, 100 ms after fadeAtMs.
  e.tweens().to(badge, {.xScale = end, .yScale = end}, {.time = style.growMs});
  e.tweens().to(badge, {.alpha = 0.0f},
                {.delay = style.fadeAtMs, .time = kBadgeFadeMs, .removeOnComplete = true});
  return badge;
}

void GameScene::sparkleBurst(double x, double y, const SparkleBurst& b) {
  pk::Engine& e = engine();
  // One draw sets the limit for the whole burst, and emit() then draws each end rotation from 1 to
  // it. With particleRotation 90 and a draw of 40, the sparkles end between 1 and 40 degrees.
  const double rotation = b.randomRotation
                              ? static_cast<double>(e.random().between(1, b.particleRotation))
                              : b.particleRotation;
  const Emitter sparkles = emitter::createEmitter(b.radiusRange, rotation, b.initScale, b.endScale,
                                                  b.initAlpha, b.endAlpha, b.particleDuration);
  pk::Group& layer = b.layer ? *b.layer : view();
  for (int i = 0; i < b.count; ++i) {
    const auto k = e.random().between(b.kFrom, b.kTo);
    emit(app(), sparkles, layer, x, y, b.prefix + std::to_string(k) + ".png");
  }
}

void GameScene::sparkleRing(double x, double y, const SparkleRing& r) {
  pk::Engine& e = engine();
  pk::Group& layer = r.layer ? *r.layer : view();
  for (int i = 1; i <= r.count; ++i) {
    const auto rotation = static_cast<double>(e.random().between(1, r.particleRotation));
    // Each particle gets its own record, since the rotation limit and the duration differ. A base
    // of 500 and a step of 100 give 600 ms, 700 ms and so on.
    const Emitter one =
        emitter::createEmitter(r.radiusRange, rotation, r.initScale, r.endScale, r.initAlpha,
                               r.endAlpha, r.durationBase + r.durationStep * i);
    const auto k = e.random().between(r.kFrom, r.kTo);
    // Angles are in radians, with sine on x and cosine on y, so angle 0 lies straight below the
    // centre. With a step of a quarter turn, i = 1 is to the right and i = 2 above.
    emit(app(), one, layer, x + r.radius * std::sin(r.angleStep * i),
         y + r.radius * std::cos(r.angleStep * i), r.prefix + std::to_string(k) + ".png");
  }
}

void GameScene::playLevelMusic(int k, MusicPlays plays) {
  // A rebuild for a new screen shape goes on with the music the level has (the clean-up left
  // it): the same track from where it was, not a new start nor another track.
  if (rebuilding()) return;
  pk::Audio& audio = engine().audio();
  audio.stopAll();
  if (!g().MusicOn) return;
  const pk::SoundHandle music = audio.loadStream("mp3/musica" + std::to_string(k) + ".mp3");
  audio.play(music, {.loops = plays == MusicPlays::Forever ? -1 : 3});
}

int GameScene::randomMusic() {
  return static_cast<int>(engine().random().between(1, 5));
}

void GameScene::loadSoundEffects(const std::vector<std::string>& paths) {
  // Each call replaces the whole list; paths from an earlier call must be given again.
  effects_.clear();
  // Every effect is declared, loaded or not: with sound off it stays silent by the switch,
  // not by a forgotten line.
  const bool on = g().SoundOn;
  for (const std::string& path : paths) {
    effects_[path] = on ? engine().audio().loadSound(path) : pk::SoundHandle();
  }
}

// True only when a channel was really obtained. A missing path is reported on the console, while
// one declared with sound off fails quietly.
bool GameScene::playEffect(const std::string& path, pk::PlayOptions options) {
  auto it = effects_.find(path);
  if (it == effects_.end()) {
    // The sound rule: a game plays only the effects it loads when it has appeared.
    engine().console().printOnce("sound rule: " + path + " is played by " + name() +
                                 " but not loaded with its effects");
    return false;
  }
  if (it->second.empty()) return false;
  return engine().audio().play(it->second, options) >= 0;
}

// False also for a declared effect when sound was off at loading, as its handle is empty.
bool GameScene::effectLoaded(const std::string& path) const {
  auto it = effects_.find(path);
  return it != effects_.end() && !it->second.empty();
}

std::shared_ptr<pk::ImageButton> GameScene::addHomeButton(pk::Group& parent, const HomeButton& o) {
  auto button = engine().display().newImageButton(parent, o.image, o.pressedImage);
  button->name = "home";
  const Area a = homeButtonArea(o);
  button->x = static_cast<float>(a.centreX());
  button->y = static_cast<float>(a.centreY());
  button->xScale = button->yScale = static_cast<float>(o.scale);
  button->alpha = static_cast<float>(o.alpha);
  auto sound = o.sound;
  pk::TimerHandle* pending = o.pendingTimer;
  button->onRelease = [this, sound, pending](pk::TouchEvent&) {
    if (sound) {
      sound();
    } else {
      playIfSoundOn(g().SoundButton);
    }
    if (pending && *pending) {
      cancelTimer(*pending);
      *pending = {};
    }
    scenes().gotoScene("intro", pk::SceneEffect::ZoomInOutFade, kHomeFadeMs);
  };
  return button;
}

Area GameScene::homeButtonArea(const HomeButton& o) const {
  // Near the bottom-left corner, and always whole: a place nearer a visible edge than half the
  // button's picture (the usual LEFT + 50 leaves 14 units of a full-size button outside) is
  // moved in the least that keeps the picture inside the visible area.
  const Globals& gl = g();
  const auto picture = engine().assets().image(o.image);
  const double halfW = picture->width * std::abs(o.scale) / 2;
  const double halfH = picture->height * std::abs(o.scale) / 2;
  const double x = std::clamp(o.x.value_or(gl.LEFT + 50), gl.LEFT + halfW,
                              std::max(gl.LEFT + halfW, gl.RIGHT - halfW));
  const double y = std::clamp(o.y.value_or(gl.ALTO - 50), gl.TOP + halfH,
                              std::max(gl.TOP + halfH, gl.BOTTOM - halfH));
  return {x - halfW, y - halfH, x + halfW, y + halfH};
}

const GameInfo& GameScene::gameInfo() const {
  const GameInfo* info = app().games().byScene(name());
  if (!info) throw std::logic_error("scene \"" + name() + "\" is no game of the catalog");
  return *info;
}

void GameScene::markLevelDone(int level) {
  const GameInfo& info = gameInfo();
  if (info.levelList.empty()) {
    throw std::logic_error("game \"" + info.scene + "\" keeps no levels");
  }
  Records& records = app().records();
  if (info.levelList == "LEVELS") {
    records.setSettingsListEntry(g().TablaSettings, "LEVELS", info.tile, level);
  } else {
    records.setSettingsListEntry(g().TablaSettings, info.levelList, level, -1);
  }
  // Not saved here: the celebration that follows pays the level's hearts and saves, so the
  // mark and its prize reach the disk in one write (a kill between two writes left levels
  // done and never paid). Should no save come before the scene hides, the hide saves it.
  markSavesAt_ = records.settingsSaves();
  markUnsaved_ = true;
}

int GameScene::lastLevel() const {
  const GameInfo& info = gameInfo();
  // A game with its own list has no single last level, so it reports 0.
  if (info.levelList != "LEVELS") return 0;
  const int stored = app().records().settingsListInt(g().TablaSettings, "LEVELS", info.tile);
  // A stored number outside the catalog's range counts as no progress: 12 of 10 levels gives 0,
  // while 10 is kept. A levelCount of 0 switches off the upper test.
  if (stored < 0 || (info.levelCount > 0 && stored > info.levelCount)) return 0;
  return stored;
}

pk::TimerHandle GameScene::winFlow(double delayMs, std::function<void()> next, double fadeMs) {
  stopHelp();
  openModal(kCelebration, pk::SceneEffect::Fade, fadeMs);
  return performWithDelay(delayMs, [this, next = std::move(next)] {
    if (!takeBreakIfDue()) next();
  });
}

double GameScene::hintDelay(double ms) const {
  return app().littleOnes() ? ms / 2 : ms;
}

bool GameScene::takeBreakIfDue() {
  if (!app().breakDue()) return false;
  scenes().gotoScene(kBreak, pk::SceneEffect::Fade, kHomeFadeMs);
  return true;
}

std::shared_ptr<pk::Image> GameScene::addBackground(pk::Group& parent, const std::string& path,
                                                    BackgroundStretch rule) {
  auto image = engine().display().newImage(parent, path);
  image->x = static_cast<float>(g().ANCHO / 2);
  image->y = static_cast<float>(g().ALTO / 2);
  const double width = image->naturalWidth();
  // Only the width is stretched: a 1280-wide picture in a 1600-wide view gets xScale 1.25 and
  // keeps its height. The width > 0 test avoids a division by zero.
  if (rule == BackgroundStretch::WhenNarrower && width > 0 && width < g().ANCHOt) {
    image->xScale = static_cast<float>(g().ANCHOt / width);
  } else if (rule == BackgroundStretch::Wide1280 && g().LEFT < -160 && width < g().ANCHOt) {
    // For a 1280-wide picture this is ANCHOt / 1280; a picture drawn wider (the menu's
    // backgrounds, for 21:9) is stretched only where it falls short, by what it lacks.
    image->xScale = static_cast<float>(g().ANCHOt / (width > 0 ? width : 1280));
  }
  return image;
}

void GameScene::cleanUp() {
  if (rebuilding()) {
    // The screen stays and so does its level's music; the effects belong to the animations
    // the rebuild drops.
    engine().tweens().cancelAll();
    pk::Audio& audio = engine().audio();
    for (int channel = 0; channel < pk::Audio::kChannels; ++channel)
      if (audio.isPlaying(channel)) audio.stop(channel);
  } else {
    stopEverything();
  }
  releaseHeld();
  helpersOn_ = false;
  stopHelp();
  wrong_->clear();
  if (markUnsaved_ && app().records().settingsSaves() == markSavesAt_) app().SalvaPrefs();
  markUnsaved_ = false;
}

void GameScene::rebuildBegins() {
  keptProgress_ = keepProgress();
  randomBeforeRebuild_ = engine().random();
}

void GameScene::rebuildEnds() {
  // The progress goes back on the new display, then the generator to where the run had it:
  // a rebuild changes nothing the run draws later.
  std::any progress = std::move(keptProgress_);
  keptProgress_.reset();
  restoreProgress(progress);
  if (randomBeforeRebuild_) engine().random() = *randomBeforeRebuild_;
  randomBeforeRebuild_.reset();
}

void GameScene::levelBegins() {
  if (rebuilding() && levelRandom_) {
    engine().random() = *levelRandom_;
  } else {
    levelRandom_ = engine().random();
  }
}

void GameScene::ensureHelpers() {
  if (helpersOn_) return;
  helpersOn_ = true;
  addFrameListener([this](const pk::FrameEvent& e) {
    demoHand_->tick(e.time);
    wrong_->tick(e.time);
    hint_->tick(e.time);
  });
  addTouchObserver([this](const pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) demoHand_->dismiss(e.time);
  });
}

void GameScene::howToPlay(DemoHand::NextMove nextMove) {
  if (!hasView()) return;
  ensureHelpers();
  const bool first = !demoPlayed_;
  demoPlayed_ = true;
  demoHand_->start(view(), std::move(nextMove), engine().clock().now(), first);
}

void GameScene::rightMove() {
  demoHand_->dismiss(engine().clock().now());
  hint_->stop();
}

void GameScene::wrongMove(pk::DisplayObject* touched, pk::Vec2 at) {
  if (!hasView()) return;
  ensureHelpers();
  wrong_->respond(touched, at, view(), engine().clock().now());
}

bool GameScene::playWrongEffect(const std::string& path, pk::PlayOptions options) {
  options.volume = static_cast<float>(WrongMove::kWrongVolume);
  return playEffect(path, options);
}

void GameScene::showHint(pk::Vec2 at, double radius) {
  if (!hasView()) return;
  ensureHelpers();
  hint_->show(view(), at, radius, engine().clock().now());
}

void GameScene::stopHelp() {
  demoHand_->stop();
  hint_->stop();
}

}  // namespace pimka
