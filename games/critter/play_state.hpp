// Where a game of critters stands, as one value: waiting for the first press, the gate open
// to a press, the gate shut while a card flies or a clock or bomb plays out, the level won,
// the game over. The scene asks this instead of keeping flags that could contradict each other.
#pragma once

namespace pimka::critter {

class PlayState {
 public:
  enum class Phase {
    Ready,  // the level is laid out; the first press starts it
    Open,   // a press sorts the front card
    Shut,   // a card is on its way, or a clock, a bomb or a wrong mark plays out
    Won,    // the column is empty: the end screen, then the next level
    Over,   // the clock ran out: the end screen, then back to the menu
  };

  Phase phase() const { return phase_; }
  // The level is under way: pressed once and the game not over (a won level stays running
  // until the next one is laid out, and a tap then goes on to it).
  bool running() const { return phase_ != Phase::Ready && phase_ != Phase::Over; }
  bool gateOpen() const { return phase_ == Phase::Open; }
  bool won() const { return phase_ == Phase::Won; }
  bool over() const { return phase_ == Phase::Over; }
  // Won or over: nothing a press or a late callback does changes the level any more.
  bool finished() const { return won() || over(); }
  // Play goes on: the clock may run out and cards may move.
  bool playing() const { return phase_ == Phase::Open || phase_ == Phase::Shut; }

  // A new level laid out.
  void reset() { phase_ = Phase::Ready; }
  // The first press: the gate opens with it.
  void start() {
    if (phase_ == Phase::Ready) phase_ = Phase::Open;
  }
  // A press taken, or a card that must play out first: no press until the gate opens again.
  void shut() {
    if (phase_ == Phase::Open) phase_ = Phase::Shut;
  }
  // A critter at the front with nothing playing out: the next press counts. Never reopens a
  // level that has not started or has ended.
  void open() {
    if (phase_ == Phase::Shut) phase_ = Phase::Open;
  }
  // Returns false when the level had already ended (a win and a game over never both happen).
  bool win() { return end(Phase::Won); }
  bool lose() { return end(Phase::Over); }

 private:
  bool end(Phase p) {
    if (finished()) return false;
    phase_ = p;
    return true;
  }

  Phase phase_ = Phase::Ready;
};

}  // namespace pimka::critter
