// Today's play time of the child who plays: counted frame by frame on virtual time (so a
// headless run reaches a limit in seconds), begun afresh when the calendar day turns, kept in
// the roster about once a minute, and the one question the screens ask: is it time for a break?
#pragma once

#include <string>

namespace pimka {

class ChildrenStore;

class PlayClock {
 public:
  // How much play is counted between two saves of the roster.
  static constexpr double kSaveEveryMs = 60000;

  // The store must outlive the clock.
  explicit PlayClock(ChildrenStore& children) : children_(children) {}

  // One frame: `day` is today's date (YYYY-MM-DD); `playing` whether the frame counts as play
  // (a game, the menu or the room on screen). A new day starts the counter again.
  void tick(double frameMs, const std::string& day, bool playing);
  // The current child's limit is reached today and no grown-up has lifted it.
  bool due() const;
  // Play counted today for the current child, in ms.
  double playedMs() const;
  // A grown-up lets the child play on for the rest of the day.
  void lift();
  // Writes what is counted against a limit and not yet saved (the break is coming, or the
  // run ends); nothing when there is none.
  void flush();

 private:
  ChildrenStore& children_;
  double unsaved_ = 0;
};

}  // namespace pimka
