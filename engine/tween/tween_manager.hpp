// Property transitions ("to" and "from") of display objects and of plain float values, run on
// the engine's virtual clock once per frame. Transitions of a removed object are dropped
// silently; callbacks may start or cancel transitions (their own included) and remove objects.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/tween/easing.hpp"

namespace pk {

// The properties a transition moves; unset fields are left alone.
struct TweenProps {
  // Each field has an initialiser so that designated initialisers ({.x = 5, .alpha = 0}) may
  // name any subset without a warning.
  std::optional<float> x{}, y{}, rotation{}, xScale{}, yScale{}, alpha{}, blur{};
  std::optional<float> maskX{}, maskY{}, maskRotation{}, maskScaleX{}, maskScaleY{};
};

// A completion callback. It receives the transition's object (the owner of a value
// transition; null for a value transition without one), alive for the call, so a callback
// chaining the next move needs no weak pointer of its own. A callback taking no argument is
// accepted as well.
class TweenCallback {
 public:
  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}  // NOLINT: {.onComplete = nullptr} reads naturally
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, TweenCallback> &&
           std::invocable<F&, const DisplayRef&>) TweenCallback(F f)
      : fn_(std::move(f)) {}  // NOLINT: implicit, for designated initialisers
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, TweenCallback> &&
           !std::invocable<F&, const DisplayRef&> && std::invocable<F&>)
      TweenCallback(F f) {  // NOLINT
    if constexpr (std::is_constructible_v<bool, const F&>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function stays empty
    }
    fn_ = [f = std::move(f)](const DisplayRef&) mutable { f(); };
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const DisplayRef& obj) const { fn_(obj); }

 private:
  std::function<void(const DisplayRef&)> fn_;
};

struct TweenOptions {
  double delay = 0;   // ms before it starts
  double time = 500;  // ms of one iteration
  EasingFn easing = easing::linear;
  int iterations = 1;  // 0 or -1 = for ever; each iteration starts again from the start values
  // Back and forth: every second iteration runs from the end values back to the start values
  // (eased the same way), so iterations = 2 goes there and back and 0 swings for ever.
  bool yoyo = false;
  // After the last iteration the object (a value transition's owner) is removed, before
  // onComplete runs: the fade-then-remove of spent pictures.
  bool removeOnComplete = false;
  std::function<void()> onStart{};  // once, when the delay is over
  TweenCallback onComplete{};       // once, after the last iteration (never for endless ones)
  std::string tag{};                // cancelTag() cancels every transition with this tag
};

// Identifies one transition; stays harmless after the transition has ended.
struct TweenHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

class TweenManager {
 public:
  // `now` reads the engine's virtual clock (ms).
  explicit TweenManager(std::function<double()> now);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Moves the given properties from their values when the transition starts (after the delay)
  // to the given values.
  TweenHandle to(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  // Sets the given values on the object at once (also when delayed) and moves the properties
  // back to the values they had when this was called.
  TweenHandle from(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  // The same for one float the caller owns (a counter, a score). `owner`, when given, ties the
  // transition to a display object: it is dropped when that object is removed. The float must
  // outlive the transition (or its owner must be removed first).
  TweenHandle toValue(float* value, float target, TweenOptions options = {},
                      const DisplayRef& owner = nullptr);
  TweenHandle fromValue(float* value, float start, TweenOptions options = {},
                        const DisplayRef& owner = nullptr);

  // Cancel without calling onComplete. Each returns how many transitions it stopped.
  int cancel(TweenHandle handle);
  int cancel(const DisplayObject* obj);  // every transition of that object
  int cancelTag(const std::string& tag);
  int cancelAll();
  void pause(TweenHandle handle);
  void resume(TweenHandle handle);

  // While a scene change clears up after the outgoing scene, cancelAll() spares transitions
  // created at or after `mark` (those of the incoming scene). The scene manager sets it.
  uint64_t mark() const { return nextId_; }
  void setCancelAllSpares(std::optional<uint64_t> fromMark) { spareFrom_ = fromMark; }

  // Advances every running transition to the clock's current time. Called once per frame by
  // the engine; transitions created during the call start moving in the next frame.
  void update();

  bool running(TweenHandle handle) const;
  int count() const;  // running or waiting transitions
  int countOf(const DisplayObject* obj) const;

 private:
  // One moved property: where to write, from and to.
  struct Channel {
    float* field = nullptr;
    float start = 0, end = 0;
    bool fromGiven = false;  // "from": start already set, end is the captured value
  };
  struct Tween {
    uint64_t id = 0;
    DisplayRef obj;  // may be null for a value transition without owner
    bool hasOwner = false;
    std::array<Channel, 12> channels;
    int channelCount = 0;
    double startAt = 0;  // clock time the current iteration started (after the delay)
    double pausedAt = -1;
    TweenOptions options;
    int iterationsDone = 0;
    bool started = false;
    bool isFrom = false;
    bool dead = false;
  };

  TweenHandle add(Tween&& tween);
  static int channelsFor(DisplayObject& obj, const TweenProps& props, std::array<Channel, 12>& out,
                         bool isFrom);
  Tween* find(uint64_t id);
  const Tween* find(uint64_t id) const;

  std::function<double()> now_;
  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
  std::optional<uint64_t> spareFrom_;
  bool updating_ = false;
};

}  // namespace pk
