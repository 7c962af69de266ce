// The scene manager: the queue of requests, the running effects and the event order of scene
// changes and overlays. Effects are animated here on the virtual clock, not with the
// TweenManager, so a scene that stops every transition when it hides never stalls one.
#include "engine/scene/scene_manager.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/group.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/render/assets.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pk {

namespace {
// Effects turn and zoom about the middle of the design canvas.
constexpr float kCentreX = 480, kCentreY = 360;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  // The run is ending: views go without events (game code may already be half torn down).
  auto drop = [](Scene* s) {
    // Either overlay pointer may be null, and a kept scene that has been left holds no view, so
    // both are tested before the group is touched.
    if (s && s->view_) {
      s->view_->removeSelf();
      s->view_.reset();
    }
  };
  drop(overlay_.get());
  drop(closingOverlay_.get());
  for (auto& [name, scene] : scenes_) drop(scene.get());
}

void SceneManager::registerScene(const std::string& name, Factory factory) {
  if (name.empty() || !factory) throw std::invalid_argument("registerScene: empty name or factory");
  if (has(name)) throw std::logic_error("registerScene: \"" + name + "\" is registered already");
  factories_[name] = std::move(factory);
}

// loadScene asks a factory only when no object of that name exists, so a new factory affects
// scenes not yet visited and every later overlay opening, which calls its factory each time.
void SceneManager::replaceScene(const std::string& name, Factory factory) {
  if (!factory) throw std::invalid_argument("replaceScene: empty factory");
  if (!has(name)) throw std::logic_error("replaceScene: no scene named \"" + name + "\"");
  factories_[name] = std::move(factory);
}

bool SceneManager::has(const std::string& name) const {
  return factories_.count(name) != 0;
}

void SceneManager::prepare(const std::string& name) {
  auto it = aheadLists_.find(name);
  if (it != aheadLists_.end()) engine_.assets().readAhead(it->second, name);
}

namespace {
bool sameList(const std::vector<Assets::AheadPicture>& a,
              const std::vector<Assets::AheadPicture>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].path != b[i].path || a[i].premultiply != b[i].premultiply ||
        a[i].prepareDense != b[i].prepareDense)
      return false;
  }
  return true;
}
}  // namespace

nlohmann::json SceneManager::aheadLists() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, list] : aheadLists_) {
    if (out.size() >= kMaxAheadScreens) break;
    nlohmann::json entries = nlohmann::json::array();
    for (const Assets::AheadPicture& p : list) {
      if (entries.size() >= kMaxAheadPictures) break;
      entries.push_back({p.path, p.premultiply ? 1 : 0, p.prepareDense ? 1 : 0});
    }
    out[name] = std::move(entries);
  }
  return out;
}

bool SceneManager::restoreAheadLists(const nlohmann::json& lists, std::string* why) {
  const auto fail = [&](const char* what) {
    if (why) *why = what;
    return false;
  };
  if (!lists.is_object()) return fail("not an object of screens");
  size_t screens = 0;
  for (const auto& [name, entries] : lists.items()) {
    if (++screens > kMaxAheadScreens) break;
    // A screen no longer registered, or one already opened in this run, keeps what it has.
    if (!has(name) || aheadLists_.count(name) || !entries.is_array()) continue;
    std::vector<Assets::AheadPicture> list;
    for (const auto& e : entries) {
      if (list.size() >= kMaxAheadPictures) break;
      if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_number_integer() ||
          !e[2].is_number_integer())
        continue;
      Assets::AheadPicture p;
      p.path = e[0].get<std::string>();
      // A picture gone from the assets (or a path that is not one of theirs) is left out:
      // reading it ahead would only make the worker say it is missing.
      if (p.path.empty() || !engine_.assets().exists(p.path)) continue;
      p.premultiply = e[1].get<int>() != 0;
      p.prepareDense = e[2].get<int>() != 0;
      list.push_back(std::move(p));
    }
    if (!list.empty()) aheadLists_[name] = std::move(list);
  }
  return true;
}

void SceneManager::startRecording(const Scene& scene) {
  stopRecording();
  recording_ = scene.name_;
  recordingEndsAt_.reset();
  engine_.assets().startRecording();
}

void SceneManager::stopRecording() {
  if (recording_.empty()) return;
  std::vector<std::string> asked = engine_.assets().stopRecording();
  if (!asked.empty()) openingPictures_[recording_] = std::move(asked);
  // What was read ahead for its opening and not asked for this time goes to the cache.
  engine_.assets().endReadAhead(recording_);
  recording_.clear();
  recordingEndsAt_.reset();
}

void SceneManager::gotoScene(const std::string& name, SceneEffect effect, double timeMs) {
  if (!has(name)) throw std::invalid_argument("gotoScene: no scene named \"" + name + "\"");
  if (!current_ || current_->name_ != name) prepare(name);
  pending_.push_back(Request{Op::Goto, name, effect, timeMs, {}});
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
  if (!has(name)) throw std::invalid_argument("showOverlay: no scene named \"" + name + "\"");
  prepare(name);
  const SceneEffect effect = options.effect;
  const double time = options.time;
  pending_.push_back(Request{Op::ShowOverlay, name, effect, time, std::move(options)});
}

void SceneManager::hideOverlay(SceneEffect effect, double timeMs) {
  pending_.push_back(Request{Op::HideOverlay, {}, effect, timeMs, {}});
}

std::string SceneManager::currentSceneName() const {
  return current_ ? current_->name_ : "";
}

std::string SceneManager::overlayName() const {
  return overlay_ ? overlay_->name_ : "";
}

Scene* SceneManager::overlay() const {
  return overlay_.get();
}

// Overlays never enter scenes_, so a name used only for overlays gives nullptr here even while
// that overlay is open.
Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

double SceneManager::now() const {
  return engine_.clock().now();
}
Group& SceneManager::scenesLayer() {
  return engine_.stage().scenes();
}
Group& SceneManager::overlaysLayer() {
  return engine_.stage().overlays();
}

Scene& SceneManager::loadScene(const std::string& name) {
  if (Scene* s = find(name)) return *s;
  auto scene = factories_.at(name)();
  if (!scene) throw std::logic_error("scene factory for \"" + name + "\" made nothing");
  scene->name_ = name;
  scene->engine_ = &engine_;
  scene->manager_ = this;
  // The map takes over the pointer but the object stays where it is. Entries are never erased or
  // replaced, which is what lets current_ and the effects hold raw Scene pointers.
  Scene& ref = *scene;
  scenes_[name] = std::move(scene);
  return ref;
}

void SceneManager::makeView(Scene& scene, Group& layer) {
  scene.view_ = std::make_shared<Group>();
  layer.insert(scene.view_);
}

void SceneManager::releaseViewOf(Scene& scene) {
  if (!scene.view_) return;
  if (recording_ == scene.name_) stopRecording();
  // What its opening's pictures became while it was on show, read ahead when it comes back.
  if (auto it = openingPictures_.find(scene.name_); it != openingPictures_.end()) {
    std::vector<Assets::AheadPicture> made = engine_.assets().whatWasMade(it->second);
    auto& list = aheadLists_[scene.name_];
    if (!sameList(list, made)) {
      list = std::move(made);
      if (aheadChanged_) aheadChanged_();
    }
  }
  scene.destroy();
  auto view = std::move(scene.view_);
  scene.view_.reset();
  engine_.input().dispatcher().removeExcluded(view.get());
  engine_.input().dispatcher().removeBarrier(view.get());
  // Marks the whole tree removed: its transitions, timers bound to it and listeners go too.
  view->removeSelf();
  trimDue_ = true;
}

bool SceneManager::rebuildCurrent() {
  if (!current_ || !current_->view_ || !current_->rebuildsOnResize() || transitioning() ||
      overlay_ || closingOverlay_ || !pending_.empty())
    return false;
  Scene& s = *current_;
  s.rebuilding_ = true;
  try {
    s.rebuildBegins();
    s.hide(ScenePhase::Will);
    s.releaseHeld();
    s.hide(ScenePhase::Did);
    s.releaseHeld();
    releaseViewOf(s);
    makeView(s, scenesLayer());
    s.create(*s.view_);
    s.show(ScenePhase::Will);
    s.show(ScenePhase::Did);
    s.rebuildEnds();
  } catch (...) {
    s.rebuilding_ = false;
    throw;
  }
  s.rebuilding_ = false;
  return true;
}

void SceneManager::releaseView(const std::string& name) {
  Scene* s = find(name);
  // The scene on screen and the one still fading out keep their views. During a new scene's show
  // will the effect is not active yet, so the scene being left can be released from there.
  if (!s || s == current_ || (sceneFx_.active && s == sceneFx_.outgoing)) return;
  releaseViewOf(*s);
}

SceneManager::BaseLook SceneManager::lookOf(const Scene& scene) const {
  const Group& v = *scene.view_;
  return BaseLook{v.x, v.y, v.xScale, v.yScale, v.rotation, v.alpha};
}

// Every call starts from the saved base, not from the view's present values, so frames do not add
// up. With a plain base, scale 0.5 and no turn, want is (480, 360) and got is (240, 180). The view
// moves to (240, 180) and the centre stays put.
void SceneManager::applyLook(Scene& scene, const BaseLook& base, const EffectLook& look) {
  if (!scene.view_) return;
  Group& v = *scene.view_;
  const float sx = base.xScale * look.scale, sy = base.yScale * look.scale;
  const float rot = base.rotation + look.rotation;
  // Keep the canvas centre where the base transform puts it while zooming and turning.
  const Vec2 c{kCentreX, kCentreY};
  const Vec2 want = Affine::trs(base.x, base.y, base.rotation, base.xScale, base.yScale).apply(c);
  const Vec2 got = Affine::trs(0, 0, rot, sx, sy).apply(c);
  v.x = want.x - got.x;
  v.y = want.y - got.y;
  v.xScale = sx;
  v.yScale = sy;
  v.rotation = rot;
  v.alpha = base.alpha * look.alpha;
}

// Puts the saved values back exactly, so no rounding from the effect's arithmetic stays in the
// view.
void SceneManager::restoreLook(Scene& scene, const BaseLook& base) {
  if (!scene.view_) return;
  Group& v = *scene.view_;
  v.x = base.x;
  v.y = base.y;
  v.xScale = base.xScale;
  v.yScale = base.yScale;
  v.rotation = base.rotation;
  v.alpha = base.alpha;
}

void SceneManager::updateEffects() {
  const double t = now();
  if (!recording_.empty() && recordingEndsAt_ && t >= *recordingEndsAt_) stopRecording();
  if (sceneFx_.active && !sceneFx_.done) {
    double p = (t - sceneFx_.startAt) / sceneFx_.time;
    if (p >= 1 - 1e-9) {
      p = 1;
      sceneFx_.done = true;
    }
    if (sceneFx_.outgoing)
      applyLook(*sceneFx_.outgoing, sceneFx_.outBase, outgoingLook(sceneFx_.effect, p));
    applyLook(*sceneFx_.incoming, sceneFx_.inBase, incomingLook(sceneFx_.effect, p));
  }
  if (overlayFx_.active && !overlayFx_.done) {
    double p = (t - overlayFx_.startAt) / overlayFx_.time;
    if (p >= 1 - 1e-9) {
      p = 1;
      overlayFx_.done = true;
    }
    if (overlayFx_.overlayOpen)
      applyLook(*overlayFx_.incoming, overlayFx_.inBase, incomingLook(overlayFx_.effect, p, false));
    else
      applyLook(*overlayFx_.outgoing, overlayFx_.outBase,
                outgoingLook(overlayFx_.effect, p, false));
  }
}

void SceneManager::applyPending() {
  // The pictures of a view released a frame ago (its removal has been carried out by now) go
  // back to the asset cache, which lets the oldest go past its budget.
  if (trimDue_) {
    trimDue_ = false;
    engine_.assets().trimCache();
#ifdef __GLIBC__
    // The pictures let go are large blocks in the middle of the heap: hand their pages back
    // to the system, or a tablet's memory stays as high as the largest screen ever seen.
    malloc_trim(0);
#endif
  }
  if (sceneFx_.active && sceneFx_.done) finishSceneChange();
  if (overlayFx_.active && overlayFx_.done) {
    if (overlayFx_.overlayOpen)
      finishOverlayOpen();
    else
      finishOverlayClose();
  }
  // Requests made by the events below wait for the next frame, so two scenes that send each
  // other away can never spin here.
  size_t n = pending_.size();
  while (n-- > 0 && !pending_.empty()) {
    const Request& next = pending_.front();
    if (next.op != Op::HideOverlay && ready_ && !ready_(next.name)) break;
    Request r = std::move(pending_.front());
    pending_.pop_front();
    switch (r.op) {
      case Op::Goto:
        startGoto(r);
        break;
      case Op::ShowOverlay:
        startShowOverlay(r);
        break;
      case Op::HideOverlay:
        startHideOverlay(r.effect, r.time);
        break;
    }
  }
}

// Does not wait for done as applyPending does: an effect halfway through is cut short and its did
// events fire now.
void SceneManager::finishRunningEffects() {
  if (sceneFx_.active) finishSceneChange();
  if (overlayFx_.active) {
    if (overlayFx_.overlayOpen)
      finishOverlayOpen();
    else
      finishOverlayClose();
  }
}

void SceneManager::leave(Scene& out, uint64_t tweenMark) {
  // The outgoing scene clears up after itself; the incoming scene's transitions stay.
  auto& tweens = engine_.tweens();
  tweens.setCancelAllSpares(tweenMark);
  try {
    out.hide(ScenePhase::Did);
  } catch (...) {
    // The mark must be cleared on the throwing path too, or later cancelAll calls would go on
    // sparing transitions from this change.
    tweens.setCancelAllSpares(std::nullopt);
    throw;
  }
  tweens.setCancelAllSpares(std::nullopt);
  // Released a second time, since the scene may have taken new things to hold after its hide will.
  out.releaseHeld();
  releaseViewOf(out);
}

void SceneManager::startGoto(const Request& r) {
  // Already there, or on the way: the same scene is never entered twice.
  if (current_ && current_->name_ == r.name) return;
  finishRunningEffects();
  closeOverlayNow();

  Scene* out = current_;
  if (out) {
    out->hide(ScenePhase::Will);
    out->releaseHeld();  // its timers must not fire while it fades away
  }
  if (beforeEnter_) beforeEnter_();
  Scene& in = loadScene(r.name);
  const uint64_t mark = engine_.tweens().mark();
  previous_ = out ? out->name_ : "";
  current_ = &in;
  if (!in.view_) {
    makeView(in, scenesLayer());
    startRecording(in);
    in.create(*in.view_);
  } else {
    scenesLayer().moveToFront(in.view_.get());
  }
  in.show(ScenePhase::Will);

  const bool animated = r.effect != SceneEffect::None && r.time > 0;
  if (!animated) {
    if (out) leave(*out, mark);
    in.show(ScenePhase::Did);
    if (recording_ == in.name_) recordingEndsAt_ = now() + kRecordingTailMs;
    return;
  }
  sceneFx_ = Effect{};
  sceneFx_.active = true;
  sceneFx_.effect = r.effect;
  sceneFx_.startAt = now();
  sceneFx_.time = r.time;
  sceneFx_.outgoing = out;
  sceneFx_.incoming = &in;
  sceneFx_.tweenMark = mark;
  sceneFx_.inBase = lookOf(in);
  if (out && out->view_) {
    sceneFx_.outBase = lookOf(*out);
    engine_.input().dispatcher().addExcluded(out->view_.get());
    applyLook(*out, sceneFx_.outBase, outgoingLook(r.effect, 0));
  }
  applyLook(in, sceneFx_.inBase, incomingLook(r.effect, 0));
}

void SceneManager::finishSceneChange() {
  Effect fx = sceneFx_;
  sceneFx_ = Effect{};
  if (fx.incoming) restoreLook(*fx.incoming, fx.inBase);
  if (fx.outgoing) leave(*fx.outgoing, fx.tweenMark);
  if (fx.incoming) {
    fx.incoming->show(ScenePhase::Did);
    if (recording_ == fx.incoming->name_) recordingEndsAt_ = now() + kRecordingTailMs;
  }
}

void SceneManager::startShowOverlay(const Request& r) {
  finishRunningEffects();
  closeOverlayNow();

  auto scene = factories_.at(r.name)();
  if (!scene) throw std::logic_error("scene factory for \"" + r.name + "\" made nothing");
  scene->name_ = r.name;
  scene->engine_ = &engine_;
  scene->manager_ = this;
  scene->overlay_ = true;
  scene->parent_ = current_;
  scene->params_ = r.overlay.params;
  overlay_ = std::move(scene);
  Scene& ov = *overlay_;
  makeView(ov, overlaysLayer());
  overlayModal_ = r.overlay.isModal;
  if (overlayModal_) engine_.input().dispatcher().addBarrier(ov.view_.get());
  startRecording(ov);
  ov.create(*ov.view_);
  ov.show(ScenePhase::Will);

  if (r.effect == SceneEffect::None || r.time <= 0) {
    ov.show(ScenePhase::Did);
    if (recording_ == ov.name_) recordingEndsAt_ = now() + kRecordingTailMs;
    return;
  }
  overlayFx_ = Effect{};
  overlayFx_.active = true;
  overlayFx_.overlayOpen = true;
  overlayFx_.effect = r.effect;
  overlayFx_.startAt = now();
  overlayFx_.time = r.time;
  overlayFx_.incoming = &ov;
  overlayFx_.inBase = lookOf(ov);
  applyLook(ov, overlayFx_.inBase, incomingLook(r.effect, 0, false));
}

void SceneManager::finishOverlayOpen() {
  Effect fx = overlayFx_;
  overlayFx_ = Effect{};
  if (!overlay_ || fx.incoming != overlay_.get()) return;
  restoreLook(*overlay_, fx.inBase);
  overlay_->show(ScenePhase::Did);
  if (overlay_ && recording_ == overlay_->name_) recordingEndsAt_ = now() + kRecordingTailMs;
}

void SceneManager::startHideOverlay(SceneEffect effect, double time) {
  // An overlay already closing has left overlay_, so a second hide request ends here and does not
  // cut the closing effect short.
  if (!overlay_) return;
  finishRunningEffects();
  if (!overlay_) return;  // an event of the finished effects closed it
  // From here overlay() reports none, while closingOverlay_ keeps the object alive until its
  // effect ends.
  closingOverlay_ = std::move(overlay_);
  Scene& ov = *closingOverlay_;
  ov.hide(ScenePhase::Will);
  ov.releaseHeld();
  if (ov.view_) engine_.input().dispatcher().addExcluded(ov.view_.get());
  if (effect == SceneEffect::None || time <= 0 || !ov.view_) {
    finishOverlayClose();
    return;
  }
  overlayFx_ = Effect{};
  overlayFx_.active = true;
  overlayFx_.overlayClose = true;
  overlayFx_.effect = effect;
  overlayFx_.startAt = now();
  overlayFx_.time = time;
  overlayFx_.outgoing = &ov;
  overlayFx_.outBase = lookOf(ov);
  applyLook(ov, overlayFx_.outBase, outgoingLook(effect, 0, false));
}

void SceneManager::finishOverlayClose() {
  overlayFx_ = Effect{};
  if (!closingOverlay_) return;
  // Out of the member first: the overlay's events may ask for another one.
  std::unique_ptr<Scene> ov = std::move(closingOverlay_);
  ov->hide(ScenePhase::Did);
  ov->releaseHeld();
  releaseViewOf(*ov);
  // The overlay object is dropped here: the next opening builds a fresh one.
}

void SceneManager::closeOverlayNow() {
  if (overlayFx_.active) {
    if (overlayFx_.overlayOpen) {
      overlayFx_ = Effect{};  // it never got to "did"; it is closed straight away
    } else {
      finishOverlayClose();
    }
  }
  // A closing overlay must be finished before the open one moves into the same member, or it would
  // be destroyed without its hide did and destroy.
  if (closingOverlay_) finishOverlayClose();
  if (!overlay_) return;
  closingOverlay_ = std::move(overlay_);
  closingOverlay_->hide(ScenePhase::Will);
  closingOverlay_->releaseHeld();
  finishOverlayClose();
}

}  // namespace pk
