// Pieces a child drags with one finger onto their places: the sticker puzzle, the four shape
// games, the blocks puzzle and the room share this one mechanism, each with its own values.
// A piece takes a touch only from its `began` and keeps it until it ends; while one piece is
// held every other touch on the pieces is ignored. A piece whose centre comes strictly
// closer than the snap radius to one of its targets snaps onto it (on release, or at once
// while moving); otherwise it flies back home.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/geometry.hpp"
#include "engine/tween/easing.hpp"

namespace pk {
class TweenManager;
}

namespace pimka {

enum class SnapWhen {
  Released,  // the piece is judged when the finger lets go
  Moving,    // the piece snaps as soon as it comes within the radius
};

struct DragSnapOptions {
  double snapRadius = 60;  // canvas units in the pieces' group; strictly closer snaps
  SnapWhen snapWhen = SnapWhen::Released;
  double snapMs = 0;  // 0: the piece jumps onto its target
  pk::EasingFn snapEasing = pk::easing::outQuad;
  double returnMs = 500;
  pk::EasingFn returnEasing = pk::easing::outElastic;
  bool stopTransitionsOnMove = true;  // a moved piece stops its own entrance or pulse
  bool bringToFront = false;          // a picked piece is drawn above the others
};

// A place a piece may snap to, in the coordinates of the piece's parent group.
struct SnapTarget {
  int id = 0;
  pk::Vec2 at;
};

class DragSnap {
 public:
  // The tween manager must outlive the pieces' listeners (it is the engine's).
  DragSnap(pk::TweenManager& tweens, DragSnapOptions options = {});
  ~DragSnap();
  DragSnap(const DragSnap&) = delete;
  DragSnap& operator=(const DragSnap&) = delete;

  // Makes `piece` draggable (it gets a touch listener). `home` is where it flies back to, in
  // its parent's coordinates; `targets` are the places it may snap to. Ids are the caller's.
  void addPiece(int id, pk::DisplayRef piece, pk::Vec2 home, std::vector<SnapTarget> targets);
  // A piece that already lies on its target at `at` (a level laid out again for a new screen
  // shape): counted as placed, it takes no touch.
  void addPlaced(int id, pk::DisplayRef piece, pk::Vec2 at);
  // Forgets a piece (its listener goes; the piece itself stays where it is).
  void removePiece(int id);
  void clear();
  void setHome(int id, pk::Vec2 home);
  void setSnapRadius(double radius);
  double snapRadius() const;
  // While disabled no new touch is taken; a held piece goes home.
  void setEnabled(bool enabled);

  bool isPlaced(int id) const;
  int placedCount() const;
  int pieceCount() const;
  // The id of the piece under the finger, or -1.
  int heldPiece() const;

  // Called after the state has changed, so a callback may add, remove or clear pieces.
  std::function<void(int piece)> onPick;              // a touch began on the piece
  std::function<void(int piece, int target)> onSnap;  // the piece lies on its target
  std::function<void(int piece)> onReturn;            // released without a snap
  // An extra rule: may `piece` snap onto `target` now? (default: any of its own targets)
  std::function<bool(int piece, int target)> accepts;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace pimka
