// Counting today's play of the current child against the limit a grown-up set.
#include "app/children/play_clock.hpp"

#include "app/children/children_store.hpp"

namespace pimka {

void PlayClock::tick(double frameMs, const std::string& day, bool playing) {
  Child* c = children_.find(children_.current());
  if (!c) return;
  if (c->day != day) {
    // Yesterday's play and a lifted limit belong to yesterday.
    const bool counted = c->playedMs > 0 || c->lifted;
    c->day = day;
    c->playedMs = 0;
    c->lifted = false;
    if (counted && children_.stored()) children_.save();
  }
  if (!playing || frameMs <= 0) return;
  const bool dueBefore = due();
  c->playedMs += frameMs;
  // Only a child with a limit needs the count to survive a restart.
  if (c->playTime <= 0) return;
  unsaved_ += frameMs;
  if (unsaved_ >= kSaveEveryMs || (!dueBefore && due())) flush();
}

bool PlayClock::due() const {
  const Child* c = children_.find(children_.current());
  return c && c->playTime > 0 && !c->lifted && c->playedMs >= c->playTime * 60000.0;
}

double PlayClock::playedMs() const {
  const Child* c = children_.find(children_.current());
  return c ? c->playedMs : 0;
}

void PlayClock::lift() {
  if (Child* c = children_.find(children_.current())) {
    c->lifted = true;
    unsaved_ = 0;
    children_.save();
  }
}

void PlayClock::flush() {
  // Only play counted against a limit is unsaved: a device without one is never written.
  if (unsaved_ <= 0) return;
  unsaved_ = 0;
  children_.save();
}

}  // namespace pimka
