// Sequences of transitions: steps one after another, waits, calls and groups of steps that run
// side by side, built once and started on the engine's transitions, instead of completion
// callbacks nested inside each other.
//
//   pk::TweenSequence(tweens)
//       .to(card, {.xScale = 1.2f, .yScale = 1.2f}, {.time = 150})
//       .together({pk::TweenStep::to(card, {.alpha = 0}, {.time = 300}),
//                  pk::TweenStep::to(badge, {.y = 40}, {.time = 300})})
//       .wait(500)
//       .call([this] { nextRound(); })
//       .start();
//
// A step's own delay, easing, iterations and callbacks are kept; its onComplete runs before
// the next step starts. Removing an object drops its transitions silently, as everywhere: a
// sequence whose running step loses its object stops there, the later steps never run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.hpp"

namespace pk {

// One step of a sequence: a transition, a wait, a call, or steps side by side.
class TweenStep {
 public:
  static TweenStep to(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  static TweenStep from(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  // `ms` of the clock; tied to `owner` when given (removing it stops the sequence).
  static TweenStep wait(double ms, const DisplayRef& owner = nullptr);
  static TweenStep call(std::function<void()> fn);
  // Starts every step at once; the group is over when the longest is.
  static TweenStep together(std::vector<TweenStep> steps);

 private:
  friend class TweenSequence;
  enum class Kind { To, From, Wait, Call, Together };
  Kind kind_ = Kind::Call;
  DisplayRef obj_;
  TweenProps props_;
  TweenOptions options_;
  std::function<void()> fn_;
  std::vector<TweenStep> children_;
};

// Identifies a started sequence; stays harmless after it has ended.
struct SequenceHandle {
  std::string tag;  // every transition of the sequence carries it
  explicit operator bool() const { return !tag.empty(); }
};

class TweenSequence {
 public:
  // The manager must outlive the started sequence (the engine's does).
  explicit TweenSequence(TweenManager& tweens);

  TweenSequence& to(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  TweenSequence& from(const DisplayRef& obj, const TweenProps& props, TweenOptions options = {});
  TweenSequence& wait(double ms, const DisplayRef& owner = nullptr);
  TweenSequence& call(std::function<void()> fn);
  TweenSequence& together(std::vector<TweenStep> steps);
  TweenSequence& then(TweenStep step);

  // Starts the first step now (its transitions move from the next frame on, as any new
  // transition). `tag`, when given, is carried by every transition of the sequence so that
  // TweenManager::cancelTag stops it; otherwise a tag of its own is made. The builder may be
  // dropped afterwards.
  SequenceHandle start(std::string tag = {});

  // Stops a started sequence: its running transitions are cancelled without their
  // onComplete, and no later step runs.
  static void cancel(TweenManager& tweens, const SequenceHandle& handle);

 private:
  struct Run;
  TweenManager& tweens_;
  std::vector<TweenStep> steps_;
};

}  // namespace pk
