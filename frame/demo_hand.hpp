// The how-to-play hand: a drawn hand that makes the game's next right move (a tap, a drag of a
// piece to its place, a trace along a line, a tilt) for a child who cannot read the
// instruction line. It plays at once at the first turn, again after ten seconds without a
// right move, and goes the moment a finger comes down. The game says what the move is; the
// scene drives the hand's time (tick) and tells it of touches and right moves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {
class Display;
class Group;
class Image;
class Circle;
}  // namespace pk

namespace pimka {

// One right move as the hand shows it. Points are canvas units.
struct DemoMove {
  enum class Kind {
    Tap,    // points[0]: a press where the finger goes
    Drag,   // points[0] to points[1]: press, carry, let go
    Trace,  // points[0], points[1], ...: press at the first and follow the line
    Tilt,   // points[0] the ball, points[1] a point in the way to tilt: the hand rocks there
  };
  Kind kind = Kind::Tap;
  std::vector<pk::Vec2> points;

  static DemoMove tap(pk::Vec2 at) { return {Kind::Tap, {at}}; }
  static DemoMove drag(pk::Vec2 from, pk::Vec2 to) { return {Kind::Drag, {from, to}}; }
  static DemoMove trace(std::vector<pk::Vec2> line) { return {Kind::Trace, std::move(line)}; }
  static DemoMove tilt(pk::Vec2 ball, pk::Vec2 toward) { return {Kind::Tilt, {ball, toward}}; }
};

class DemoHand {
 public:
  static constexpr const char* kName = "demoHand";
  static constexpr const char* kPicture = "demohand.png";
  static constexpr double kIdleMs = 10000;  // without a right move, the hand comes back
  static constexpr int kCycles = 3;         // a showing plays the move this many times

  // The move is asked for before each play of it (it may have moved or changed); nullopt =
  // nothing to show now: a showing that is due waits for one, asking every frame.
  using NextMove = std::function<std::optional<DemoMove>()>;

  explicit DemoHand(pk::Display& display) : display_(display) {}
  ~DemoHand();
  DemoHand(const DemoHand&) = delete;
  DemoHand& operator=(const DemoHand&) = delete;

  // Starts at `now` on `layer` (the scene's view): the hand plays from the next frame when
  // `showNow`, otherwise after the idle time.
  void start(pk::Group& layer, NextMove nextMove, double now, bool showNow);
  // Ends it (the level is won, the scene hides): the hand goes and does not come back.
  void stop();
  bool active() const { return bool(nextMove_); }
  bool showing() const { return hand_ != nullptr; }

  // A finger came down, or the child made a right move: the hand goes; the idle time
  // starts again from `now`.
  void dismiss(double now);
  // Advances the animation and the idle time.
  void tick(double now);

 private:
  // False when the game has no move to show now.
  bool show(double now);
  bool ask();  // asks the game for the move; false when there is none
  void hideHand();
  // Where the fingertip is and whether it presses, `t` ms into one cycle of the move.
  struct Pose {
    pk::Vec2 at;
    float press = 0;     // 0 up .. 1 pressed
    float alpha = 1;     // fades in at the start and out at the end of a cycle
    float rotation = 0;  // degrees (the tilt rocks the hand)
  };
  Pose poseAt(double t) const;
  double cycleMs() const;

  pk::Display& display_;
  pk::Group* layer_ = nullptr;
  NextMove nextMove_;
  DemoMove move_;
  std::shared_ptr<pk::Group> hand_;  // the named group: the picture and the press ripple
  std::shared_ptr<pk::Image> picture_;
  std::shared_ptr<pk::Circle> ripple_;
  double shownAt_ = 0;
  double idleFrom_ = 0;
  int cycle_ = 0;         // the play of the move now on screen
  bool wantNow_ = false;  // a showing is due and waits for a move to show
};

}  // namespace pimka
