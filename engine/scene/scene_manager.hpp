// Named scenes and one overlay at a time. Scenes are made once, on their first visit, and kept
// for the run; leaving a scene releases its view (the next visit gets a fresh one and a new
// create), and its pictures go back to the asset cache, which keeps them within its budget. An
// overlay is made afresh on every opening and discarded when it closes.
//
// Requests (gotoScene, showOverlay, hideOverlay) are queued and applied between frames, in the
// order they were made. A request applied while an effect is still running first brings that
// effect to its end.
//
// Events of a scene change from A to B: A hide will, B create (first visit or after a
// release), B show will, the effect, A hide did, A destroy (its view is released), B show did.
// While A clears up after itself in hide did, TweenManager::cancelAll spares the transitions
// made from B's create on, so B's entrance animations survive.
//
// The pictures a screen asks for while it opens (from its create to its show did) are noted,
// and when it is asked for again they are read ahead on a worker (Assets::readAhead) from the
// moment of asking, so coming back does not wait for their files. Whoever owns the manager
// may keep those lists across runs (aheadLists, restoreAheadLists).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/assets.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_effect.hpp"

namespace pk {

class Engine;
class Group;

struct OverlayOptions {
  SceneEffect effect = SceneEffect::None;
  double time = 500;     // ms
  bool isModal = false;  // modal: no touch reaches anything beneath the overlay
  nlohmann::json params{};
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registers a scene or overlay name. A name registered already is a programming error
  // (std::logic_error): two screens can never silently share a name.
  void registerScene(const std::string& name, Factory factory);
  // Replaces the factory of a registered name (a stand-in giving way to the real screen, a
  // test's probe); an already made scene is kept. An unknown name is std::logic_error.
  void replaceScene(const std::string& name, Factory factory);
  bool has(const std::string& name) const;

  // Queued; a scene already on screen (or being entered) is not entered again. Throws
  // std::invalid_argument for an unregistered name.
  void gotoScene(const std::string& name, SceneEffect effect = SceneEffect::None,
                 double timeMs = 500);
  // Starts reading ahead the pictures `name` asked for when it last opened (nothing on its
  // first visit), for a request about to be made: a menu tile's press, before its game is
  // asked for. gotoScene and showOverlay do the same. Unknown names are ignored.
  void prepare(const std::string& name);

  // The lists read ahead outlive the run when their owner keeps them (the engine does not
  // know where): aheadLists() gives every screen's list as a JSON object of screen names,
  // each an array of [path, premultiplied 0/1, double-density copy made 0/1]; at most
  // kMaxAheadScreens screens of kMaxAheadPictures pictures each.
  static constexpr size_t kMaxAheadScreens = 64;
  static constexpr size_t kMaxAheadPictures = 512;
  nlohmann::json aheadLists() const;
  // Takes the lists of such an object for registered screens that have none of this run yet;
  // an entry not of the form, or naming a file the assets do not hold, is skipped. False
  // (with why) for something that is not such an object at all.
  bool restoreAheadLists(const nlohmann::json& lists, std::string* why = nullptr);
  // Called when a screen's list changed (its view was released and what was made of its
  // pictures differs from before), so the owner can write the lists down. One listener.
  void setAheadListsChanged(std::function<void()> listener) { aheadChanged_ = std::move(listener); }
  // Queued; an open overlay is closed at once first. Throws for an unregistered name.
  void showOverlay(const std::string& name, OverlayOptions options = {});
  // Queued; nothing happens when no overlay is open by then.
  void hideOverlay(SceneEffect effect = SceneEffect::None, double timeMs = 500);

  // The scene on screen, or being entered ("" before the first). Changes as a request is
  // applied, not when it is made.
  std::string currentSceneName() const;
  // The scene shown before the current one ("" when none).
  const std::string& previousSceneName() const { return previous_; }
  // The open overlay ("" when none, or once it has begun to close).
  std::string overlayName() const;
  Scene* currentScene() const { return current_; }
  Scene* overlay() const;
  // A scene made earlier in the run (nullptr when never visited).
  Scene* find(const std::string& name) const;
  bool transitioning() const { return sceneFx_.active || overlayFx_.active; }
  bool hasPending() const { return !pending_.empty(); }

  // Asked before a scene or an overlay is entered: false holds that request, and those after
  // it, until a later frame asks again and hears true. The browser fetches a screen's files
  // meanwhile (web/); without a gate (the desktop, the tests) every request goes ahead.
  void setReadiness(std::function<bool(const std::string& name)> ready) {
    ready_ = std::move(ready);
  }

  // Releases the view of a scene that is not on screen (its member state stays): the
  // "discard the previous scene" of a scene's show will. Leaving a scene already does this.
  void releaseView(const std::string& name);

  // Builds the current scene's display again in place, without an effect: hide will and did,
  // the view released, then create, show will and did on a fresh view (the scene's events
  // see rebuilding() true), between the scene's rebuildBegins and rebuildEnds. Only when the scene
  // allows it (rebuildsOnResize), no effect runs, no overlay is open and no change is waiting;
  // false otherwise, and nothing happens.
  bool rebuildCurrent();
  // Runs just before a scene is entered (before its create or show will), so the screen it is
  // built for can be settled first.
  void setBeforeEnter(std::function<void()> hook) { beforeEnter_ = std::move(hook); }

  // Called by the engine in every frame: effects move in the transitions phase; finished
  // effects and queued requests are applied in the scene-change phase.
  void updateEffects();
  void applyPending();

 private:
  enum class Op { Goto, ShowOverlay, HideOverlay };
  struct Request {
    Op op;
    std::string name;
    SceneEffect effect;
    double time;
    OverlayOptions overlay;
  };
  struct BaseLook {
    float x, y, xScale, yScale, rotation, alpha;
  };
  // A running effect: scene change (outgoing and incoming) or overlay opening / closing.
  struct Effect {
    bool active = false;
    SceneEffect effect = SceneEffect::None;
    double startAt = 0, time = 0;
    bool done = false;
    Scene* outgoing = nullptr;  // scene change: the scene left; overlay close: the overlay
    Scene* incoming = nullptr;
    BaseLook outBase{}, inBase{};
    bool overlayOpen = false, overlayClose = false;
    uint64_t tweenMark = 0;  // transitions from here on belong to the incoming scene
  };

  Scene& loadScene(const std::string& name);
  void startRecording(const Scene& scene);
  void stopRecording();
  void makeView(Scene& scene, Group& layer);
  void releaseViewOf(Scene& scene);
  void startGoto(const Request& r);
  void startShowOverlay(const Request& r);
  void startHideOverlay(SceneEffect effect, double time);
  void finishSceneChange();
  void finishOverlayOpen();
  void finishOverlayClose();
  void closeOverlayNow();
  void finishRunningEffects();
  void applyLook(Scene& scene, const BaseLook& base, const EffectLook& look);
  void leave(Scene& out, uint64_t tweenMark);
  void restoreLook(Scene& scene, const BaseLook& base);
  BaseLook lookOf(const Scene& scene) const;
  double now() const;
  Group& scenesLayer();
  Group& overlaysLayer();

  Engine& engine_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> overlay_;
  std::unique_ptr<Scene> closingOverlay_;
  bool overlayModal_ = false;
  Scene* current_ = nullptr;
  std::string previous_;
  std::deque<Request> pending_;
  std::function<void()> beforeEnter_;
  std::function<bool(const std::string&)> ready_;
  Effect sceneFx_;
  Effect overlayFx_;
  bool trimDue_ = false;  // a view was released: trim the asset cache in the next frame
  // The pictures of each screen's last opening, and what was made of them by the time its
  // view was released: the list read ahead when it is asked for again.
  std::string recording_;  // the screen whose opening is being noted ("" when none)
  // Noting goes on this long after the screen has appeared: what it builds in its first
  // moments (Pimka put together in the room, the memory game's first round dealt) is read
  // ahead on a return too, not only what its create asked for.
  static constexpr double kRecordingTailMs = 1000;
  std::optional<double> recordingEndsAt_;  // scene time when noting stops (none: not yet set)
  std::map<std::string, std::vector<std::string>> openingPictures_;
  std::map<std::string, std::vector<Assets::AheadPicture>> aheadLists_;
  std::function<void()> aheadChanged_;
};

}  // namespace pk
