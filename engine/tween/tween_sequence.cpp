// Sequences run step by step on the transition manager: each step's completion starts the
// next, so the chain lives in the transitions' own callbacks and stops with them.
#include "engine/tween/tween_sequence.hpp"

#include <utility>

namespace pk {

TweenStep TweenStep::to(const DisplayRef& obj, const TweenProps& props, TweenOptions options) {
  TweenStep s;
  s.kind_ = Kind::To;
  s.obj_ = obj;
  s.props_ = props;
  s.options_ = std::move(options);
  return s;
}

TweenStep TweenStep::from(const DisplayRef& obj, const TweenProps& props, TweenOptions options) {
  TweenStep s = to(obj, props, std::move(options));
  s.kind_ = Kind::From;
  return s;
}

TweenStep TweenStep::wait(double ms, const DisplayRef& owner) {
  TweenStep s;
  s.kind_ = Kind::Wait;
  s.obj_ = owner;
  s.options_.time = ms;
  return s;
}

TweenStep TweenStep::call(std::function<void()> fn) {
  TweenStep s;
  s.kind_ = Kind::Call;
  s.fn_ = std::move(fn);
  return s;
}

TweenStep TweenStep::together(std::vector<TweenStep> steps) {
  TweenStep s;
  s.kind_ = Kind::Together;
  s.children_ = std::move(steps);
  return s;
}

// What a started sequence keeps: its steps, the one under way and the floats its waits move.
// Held by the callbacks of its running transitions, so it lives exactly as long as they do.
struct TweenSequence::Run : std::enable_shared_from_this<Run> {
  TweenManager* tweens = nullptr;
  std::vector<TweenStep> steps;
  size_t next = 0;
  std::string tag;
  std::vector<std::unique_ptr<float>> waitClocks;

  void advance() {
    while (next < steps.size()) {
      const TweenStep& step = steps[next++];
      // 0 while the step is being started, 1 when it ended during that, 2 once it runs on.
      auto phase = std::make_shared<int>(0);
      auto self = shared_from_this();
      start(step, [self, phase] {
        if (*phase == 0)
          *phase = 1;
        else
          self->advance();
      });
      if (*phase == 1) continue;
      *phase = 2;
      return;  // a transition under way calls advance() when it ends
    }
  }

  // Starts `step`; `done` runs once when it is over (at once for a call).
  void start(const TweenStep& step, std::function<void()> done) {
    using Kind = TweenStep::Kind;
    switch (step.kind_) {
      case Kind::Call:
        if (step.fn_) step.fn_();
        done();
        return;
      case Kind::To:
      case Kind::From: {
        TweenOptions options = step.options_;
        options.tag = tag;
        TweenCallback own = std::move(options.onComplete);
        options.onComplete = [own, done](const DisplayRef& obj) {
          if (own) own(obj);
          done();
        };
        if (step.kind_ == Kind::To)
          tweens->to(step.obj_, step.props_, std::move(options));
        else
          tweens->from(step.obj_, step.props_, std::move(options));
        return;
      }
      case Kind::Wait: {
        waitClocks.push_back(std::make_unique<float>(0.0f));
        TweenOptions options;
        options.time = step.options_.time;
        options.tag = tag;
        options.onComplete = [done] { done(); };
        tweens->toValue(waitClocks.back().get(), 1.0f, std::move(options), step.obj_);
        return;
      }
      case Kind::Together: {
        if (step.children_.empty()) {
          done();
          return;
        }
        auto left = std::make_shared<size_t>(step.children_.size());
        for (const TweenStep& child : step.children_)
          start(child, [left, done] {
            if (--*left == 0) done();
          });
        return;
      }
    }
  }
};

TweenSequence::TweenSequence(TweenManager& tweens) : tweens_(tweens) {}

TweenSequence& TweenSequence::to(const DisplayRef& obj, const TweenProps& props,
                                 TweenOptions options) {
  return then(TweenStep::to(obj, props, std::move(options)));
}

TweenSequence& TweenSequence::from(const DisplayRef& obj, const TweenProps& props,
                                   TweenOptions options) {
  return then(TweenStep::from(obj, props, std::move(options)));
}

TweenSequence& TweenSequence::wait(double ms, const DisplayRef& owner) {
  return then(TweenStep::wait(ms, owner));
}

TweenSequence& TweenSequence::call(std::function<void()> fn) {
  return then(TweenStep::call(std::move(fn)));
}

TweenSequence& TweenSequence::together(std::vector<TweenStep> steps) {
  return then(TweenStep::together(std::move(steps)));
}

TweenSequence& TweenSequence::then(TweenStep step) {
  steps_.push_back(std::move(step));
  return *this;
}

SequenceHandle TweenSequence::start(std::string tag) {
  static uint64_t counter = 0;
  auto run = std::make_shared<Run>();
  run->tweens = &tweens_;
  run->steps = std::move(steps_);
  steps_.clear();
  run->tag = tag.empty() ? "sequence#" + std::to_string(++counter) : std::move(tag);
  SequenceHandle handle{run->tag};
  run->advance();
  return handle;
}

void TweenSequence::cancel(TweenManager& tweens, const SequenceHandle& handle) {
  if (handle) tweens.cancelTag(handle.tag);
}

}  // namespace pk
