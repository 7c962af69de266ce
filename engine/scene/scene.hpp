// A named screen of the game. The scene manager creates it once (scenes) or on every opening
// (overlays) and tells it its events: create (a fresh view group to fill), show will / did,
// hide will / did, destroy (its view is being released). A scene keeps its member state for
// the whole run; only its display tree goes when it is left.
//
// Timers, per-frame listeners and accelerometer listeners started through the helpers below
// are held by the scene and cancelled when it hides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pk {

class Engine;
class Group;
class SceneManager;

enum class ScenePhase { Will, Did };

class Scene {
 public:
  Scene() = default;
  virtual ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- events (all optional) ---
  // The view is empty and already on stage (invisible while an effect has not begun).
  virtual void create(Group& view) { (void)view; }
  virtual void show(ScenePhase phase) { (void)phase; }
  virtual void hide(ScenePhase phase) { (void)phase; }
  // The view is about to be released; member state stays.
  virtual void destroy() {}
  // Whether the scene may be built again in place when the screen changes shape while it is
  // on show (SceneManager::rebuildCurrent): its member state makes the same screen again.
  // A scene whose display holds what its state does not (a level in play) says no, and is
  // laid out anew the next time it is entered.
  virtual bool rebuildsOnResize() const { return true; }
  // Around an in-place rebuild: before its hide will (the old display still whole) and after
  // its show did (the new display made, rebuilding() still true). A scene that keeps more
  // than its member state across the rebuild takes it here and gives it back.
  virtual void rebuildBegins() {}
  virtual void rebuildEnds() {}

  // --- what the manager gives the scene ---
  const std::string& name() const { return name_; }
  bool isOverlay() const { return overlay_; }
  // True during an in-place rebuild's hide and show events: the screen stays, only its
  // display is made again (nothing a showing counts should count it).
  bool rebuilding() const { return rebuilding_; }
  Engine& engine() const;
  SceneManager& scenes() const;
  // The current view; valid from create until destroy. Throws std::logic_error outside.
  Group& view() const;
  const std::shared_ptr<Group>& viewRef() const { return view_; }
  bool hasView() const { return view_ != nullptr; }
  // Parameters the overlay was opened with (null for scenes).
  const nlohmann::json& params() const { return params_; }
  // The scene beneath an overlay. Throws std::logic_error for a scene or a parentless overlay.
  Scene& parent() const;

  // --- named operations an overlay may call on its parent ("ActuaMarcador") ---
  void defineOperation(const std::string& op, std::function<void()> fn);
  // Runs the operation; false (and a console line) when this scene has none of that name.
  virtual bool call(const std::string& op);

  // --- held timers and listeners, cancelled when the scene hides ---
  TimerHandle performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
  bool cancelTimer(TimerHandle handle);
  FrameHandle addFrameListener(FrameListeners::Listener fn);
  bool removeFrameListener(FrameHandle handle);
  InputHandle addAccelerometerListener(Input::AccelerometerListener fn);
  bool removeAccelerometerListener(InputHandle handle);
  InputHandle addTouchObserver(Input::TouchObserver fn);
  bool removeTouchObserver(InputHandle handle);
  // Cancels everything the scene holds; the manager calls it after hide will and hide did.
  void releaseHeld();
  int heldCount() const;

 private:
  friend class SceneManager;

  std::string name_;
  bool overlay_ = false;
  bool rebuilding_ = false;
  Engine* engine_ = nullptr;
  SceneManager* manager_ = nullptr;
  Scene* parent_ = nullptr;
  std::shared_ptr<Group> view_;
  nlohmann::json params_;
  std::map<std::string, std::function<void()>> operations_;
  std::vector<TimerHandle> timers_;
  std::vector<FrameHandle> frameListeners_;
  std::vector<InputHandle> accelListeners_;
  std::vector<InputHandle> touchObservers_;
};

}  // namespace pk
