// The drag-and-snap state machine, kept in a shared state the pieces' listeners hold weakly,
// so a listener that outlives the component does nothing.
#include "frame/drag_snap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/display/group.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {

// Carries a drag from first contact to a snap or a flight home. Each piece's listener refreshes
// the callbacks here and passes the event to touch(), which records the hold on began, moves the
// piece by the finger's travel, and ends the hold through trySnap() or goHome(). Both clear the
// hold before calling out, because a callback may remove pieces. One hold serves all the pieces,
// so a second finger finds it taken and is ignored.
struct DragSnap::State {
  pk::TweenManager& tweens;
  DragSnapOptions options;
  bool enabled = true;

  struct Piece {
    pk::DisplayRef object;
    pk::Vec2 home;
    std::vector<SnapTarget> targets;
    bool placed = false;
  };
  std::map<int, Piece> pieces;

  struct Hold {
    int piece = -1;
    // Checked together with the piece, so a second finger on the held piece can neither move nor
    // drop it.
    int touch = 0;
    pk::Vec2 mark;   // the piece's position when the touch began
    pk::Vec2 start;  // the finger there, in the piece's parent coordinates
  } hold;

  // Callbacks are copied from the owner before each call.
  std::function<void(int)> onPick;
  std::function<void(int, int)> onSnap;
  std::function<void(int)> onReturn;
  std::function<bool(int, int)> accepts;

  State(pk::TweenManager& t, DragSnapOptions o) : tweens(t), options(o) {}

  static pk::Vec2 inParent(const pk::DisplayObject& obj, pk::Vec2 canvas) {
    const pk::Group* parent = obj.parent();
    return parent ? parent->contentToLocal(canvas) : canvas;
  }

  bool touch(int id, pk::TouchEvent& ev) {
    auto it = pieces.find(id);
    if (it == pieces.end()) return false;
    Piece& p = it->second;
    if (p.placed) return false;  // a placed piece lets touches fall through
    switch (ev.phase) {
      case pk::TouchPhase::Began: {
        if (!enabled || hold.piece != -1) return true;  // one finger at a time
        hold = {id, ev.id, {p.object->x, p.object->y}, inParent(*p.object, {ev.x, ev.y})};
        ev.setFocus(p.object.get());
        if (options.bringToFront) p.object->toFront();
        if (onPick) onPick(id);
        return true;
      }
      case pk::TouchPhase::Moved: {
        if (hold.piece != id || hold.touch != ev.id) return true;
        if (options.stopTransitionsOnMove) tweens.cancel(p.object.get());
        const pk::Vec2 finger = inParent(*p.object, {ev.x, ev.y});
        // Measured from the start of the touch, not from the last event, so no error builds up and
        // the piece does not jump to the finger: piece at 100, finger down at 110 and now at 130
        // gives 100 + 130 - 110 = 120.
        p.object->x = hold.mark.x + finger.x - hold.start.x;
        p.object->y = hold.mark.y + finger.y - hold.start.y;
        if (options.snapWhen == SnapWhen::Moving) trySnap(id, ev);
        return true;
      }
      case pk::TouchPhase::Ended:
      case pk::TouchPhase::Cancelled: {
        if (hold.piece != id || hold.touch != ev.id) return true;
        // The piece is judged where the last move left it; the end event's own position is not
        // used. A cancelled touch goes straight home.
        if (ev.phase == pk::TouchPhase::Ended && trySnap(id, ev)) return true;
        goHome(id, &ev);
        return true;
      }
    }
    return true;
  }

  // The nearest of the piece's targets strictly within the radius that it may take.
  const SnapTarget* targetFor(int id, const Piece& p) const {
    const SnapTarget* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const SnapTarget& t : p.targets) {
      const double d = std::hypot(p.object->x - t.at.x, p.object->y - t.at.y);
      // With radius 60 a distance of exactly 60 is refused. Equal distances keep the target listed
      // first. accepts is asked only about a target nearer than the best so far, and one it
      // refuses leaves a farther one in play.
      if (d >= options.snapRadius || d >= bestDistance) continue;
      if (accepts && !accepts(id, t.id)) continue;
      best = &t;
      bestDistance = d;
    }
    return best;
  }

  bool trySnap(int id, pk::TouchEvent& ev) {
    Piece& p = pieces.at(id);
    const SnapTarget* target = targetFor(id, p);
    if (!target) return false;
    const SnapTarget chosen = *target;
    p.placed = true;
    hold = {};
    ev.setFocus(nullptr);
    tweens.cancel(p.object.get());
    if (options.snapMs > 0) {
      tweens.to(p.object, {.x = chosen.at.x, .y = chosen.at.y},
                {.time = options.snapMs, .easing = options.snapEasing});
    } else {
      p.object->x = chosen.at.x;
      p.object->y = chosen.at.y;
    }
    // With snapMs above 0 this runs as the glide starts, not when it lands. The local copy stays
    // valid if the member is replaced during the call.
    if (auto call = onSnap) call(id, chosen.id);
    return true;
  }

  // Reads home as the flight starts, so a later setHome does not bend one already under way.
  // onReturn also runs at the start, not on arrival.
  void goHome(int id, pk::TouchEvent* ev) {
    Piece& p = pieces.at(id);
    hold = {};
    if (ev) ev->setFocus(nullptr);
    tweens.cancel(p.object.get());
    tweens.to(p.object, {.x = p.home.x, .y = p.home.y},
              {.time = options.returnMs, .easing = options.returnEasing});
    if (auto call = onReturn) call(id);
  }
};

DragSnap::DragSnap(pk::TweenManager& tweens, DragSnapOptions options)
    : state_(std::make_shared<State>(tweens, options)) {}

DragSnap::~DragSnap() {
  clear();
}

void DragSnap::addPiece(int id, pk::DisplayRef piece, pk::Vec2 home,
                        std::vector<SnapTarget> targets) {
  removePiece(id);
  std::weak_ptr<State> weak = state_;
  piece->touchListener = [weak, id, this](pk::TouchEvent& ev) {
    auto state = weak.lock();
    if (!state) return false;
    // Fresh copies on each touch let the owner assign callbacks after addPiece. The captured this
    // is read only once the lock has shown that the state still exists.
    state->onPick = onPick;
    state->onSnap = onSnap;
    state->onReturn = onReturn;
    state->accepts = accepts;
    return state->touch(id, ev);
  };
  state_->pieces[id] = {std::move(piece), home, std::move(targets), false};
}

void DragSnap::addPlaced(int id, pk::DisplayRef piece, pk::Vec2 at) {
  removePiece(id);
  piece->x = at.x;
  piece->y = at.y;
  state_->pieces[id] = {std::move(piece), at, {{id, at}}, true};
}

void DragSnap::removePiece(int id) {
  auto it = state_->pieces.find(id);
  if (it == state_->pieces.end()) return;
  it->second.object->touchListener = nullptr;
  // Without this the forgotten piece would stay held and every later began would be refused.
  if (state_->hold.piece == id) state_->hold = {};
  state_->pieces.erase(it);
}

void DragSnap::clear() {
  for (auto& [id, piece] : state_->pieces) piece.object->touchListener = nullptr;
  state_->pieces.clear();
  state_->hold = {};
}

void DragSnap::setHome(int id, pk::Vec2 home) {
  if (auto it = state_->pieces.find(id); it != state_->pieces.end()) it->second.home = home;
}

void DragSnap::setSnapRadius(double radius) {
  state_->options.snapRadius = radius;
}
double DragSnap::snapRadius() const {
  return state_->options.snapRadius;
}

void DragSnap::setEnabled(bool enabled) {
  state_->enabled = enabled;
  if (!enabled && state_->hold.piece != -1) {
    // No touch event comes before this call to refresh the callback. The null event leaves the
    // focus alone; later phases of that finger find no hold and move nothing.
    state_->onReturn = onReturn;
    state_->goHome(state_->hold.piece, nullptr);
  }
}

bool DragSnap::isPlaced(int id) const {
  auto it = state_->pieces.find(id);
  return it != state_->pieces.end() && it->second.placed;
}

int DragSnap::placedCount() const {
  return static_cast<int>(std::count_if(state_->pieces.begin(), state_->pieces.end(),
                                        [](const auto& p) { return p.second.placed; }));
}

int DragSnap::pieceCount() const {
  return static_cast<int>(state_->pieces.size());
}

int DragSnap::heldPiece() const {
  return state_->hold.piece;
}

}  // namespace pimka
