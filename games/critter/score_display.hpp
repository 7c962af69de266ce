// The critter game's top bar: the score counting up to its new value, the streak's
// multiplier, the clock's seconds, each half on a plum plate, and the ten-seconds warning
// line at the bottom. It shows what the scene tells it; the numbers are the scene's.
#pragma once

#include <memory>
#include <string>

namespace pk {
class Engine;
class EmbossedText;
class Group;
class Rect;
}  // namespace pk

namespace pimka {

struct Globals;

class ScoreDisplay {
 public:
  ScoreDisplay(pk::Engine& engine, const Globals& g) : engine_(engine), g_(g) {}

  // Builds the bar in `hud`, in the words of the current language.
  void create(pk::Group& hud);

  // A new game: the count starts again from nothing.
  void restart() { shown_ = 0; }
  // The score counts up (or down) to `score` over half a second of frames.
  void countTo(int score);
  // One frame of the count.
  void step();
  // The numbers as they stand (the count going on, the seconds last shown), on a bar built
  // again for a new screen shape.
  void showAgain();
  // The score and its plate show only once the child has pressed an arrow.
  void showScore(bool shown);
  // The multiplier of a streak, shown from x2 on.
  void showMultiplier(int multiplier);
  void hideMultiplier();
  // The seconds left, two digits; a clock that never moves is not shown.
  void showTime(int seconds);
  void showClock(bool shown);
  // The clock card's added time: the seconds spring in.
  void popTime();
  // The warning line with the seconds left, springing in at every tick.
  void warn(int seconds);
  void hideWarning();

  pk::EmbossedText* scoreText() const { return scoreText_.get(); }
  pk::EmbossedText* timeText() const { return timeText_.get(); }
  pk::EmbossedText* multiplierText() const { return multText_.get(); }
  pk::EmbossedText* warningText() const { return warnText_.get(); }

 private:
  std::shared_ptr<pk::EmbossedText> text(pk::Group& parent, const std::string& words, float x,
                                         float y, float size, float r, float g, float b);

  pk::Engine& engine_;
  const Globals& g_;
  std::shared_ptr<pk::EmbossedText> scoreText_, timeText_, multText_, warnText_, scoreLabel_;
  std::shared_ptr<pk::Rect> warnPlate_;  // behind the warning line
  std::shared_ptr<pk::Rect> scorePlate_;
  int target_ = 0;
  double shown_ = 0, step_ = 0;
  int seconds_ = 30;  // on the clock
};

}  // namespace pimka
