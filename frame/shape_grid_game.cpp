// The grid shape games' turn: the targets laid out and fading in, the pieces presented one at a
// time in a random order, each snapping only onto its own target, and the win with its payout,
// the win counter that raises nivel and the hand-over to the next shape game.
#include "frame/shape_grid_game.hpp"

#include <algorithm>
#include <any>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"

namespace pimka {

void ShapeGridGame::nuevoturno() {
  const Globals& gl = g();
  if (!table().layoutBeforeMusic) engine().console().print("nuevoturno");
  cancelTimer(nextTimer_);

  // Music and the jingle (silhouettes: after the grid and its figure order).
  if (!table().layoutBeforeMusic) turnMusic();
  // Grid, places and size, then a new figure order.
  grid_ = gridFor(gl.nivel);
  layOutCells(grid_.rows, grid_.columns);
  newFigureOrder();
  if (table().layoutBeforeMusic) {
    turnMusic();
    engine().console().print("nuevoturno");
  }

  // The targets, on a fresh board above whatever the game keeps below it.
  drag_.reset();
  makeTargets();
  const int n = grid_.cells();

  // One after another they fade in; the end of the last brings the first piece.
  fadeInTargets(targets_);

  // The presentation order; the home button above the board.
  presented_ = 0;
  order_.clear();
  for (int i = 1; i <= n; ++i) order_.push_back(i);
  shuffleTable(order_);
  home_->toFront();
  newDrag(grid_.snapRadius);
}

void ShapeGridGame::makeTargets() {
  pk::Display& d = engine().display();
  addLayersBelow(d);
  pk::Group& board = newBoard();
  targets_.clear();
  for (int i = 1; i <= grid_.cells(); ++i) {
    auto target = makeTarget(d, board, figureOf(i));
    placeAtCell(*target, i, grid_.baseScale);
    targets_.push_back(target);
  }
}

namespace {

// What the child has done in the turn: the first `placed` targets of the presentation order
// are filled; when the last of them snapped, the next piece was due `nextInMs` later.
struct GridProgress {
  int placed = 0;
  double nextInMs = 0;
};

}  // namespace

bool ShapeGridGame::keepsLevel() const {
  return board_ && drag_ && !order_.empty() && presented_ <= grid_.cells();
}

std::any ShapeGridGame::keepProgress() {
  GridProgress p;
  if (presented_ >= 1) {
    const int current = order_.at(static_cast<size_t>(presented_ - 1));
    const bool snapped = drag_->isPlaced(current);
    p.placed = presented_ - (snapped ? 0 : 1);
    if (snapped) p.nextInMs = std::max(0.0, kNextPieceMs - (engine().clock().now() - snappedAt_));
  }
  return p;
}

void ShapeGridGame::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<GridProgress>(&progress);
  if (!p) return;
  // The grid for the new shape: the same rows and columns, its scale and cells for this one.
  grid_ = gridFor(g().nivel);
  layOutCells(grid_.rows, grid_.columns);
  makeTargets();
  newDrag(grid_.snapRadius);
  // The filled targets, each with its piece on it.
  for (int k = 0; k < p->placed; ++k) {
    const int t = order_.at(static_cast<size_t>(k));
    piece_ = placedFigure(figureOf(t), t, targetPosition(t), grid_.baseScale);
    targetRefilled(t, piece_);
  }
  home_->toFront();
  if (presented_ == 0) {
    // The targets were still fading in: the first piece comes now.
    nuevacosa();
  } else if (p->placed == presented_) {
    // The last piece had snapped: the next one comes when it was due.
    nextTimer_ = performWithDelay(p->nextInMs, [this] { nuevacosa(); });
  } else {
    // The piece on offer (or in the child's hand) waits at the middle again.
    const int t = order_.at(static_cast<size_t>(presented_ - 1));
    presentFigureAtRest(figureOf(t), t, grid_.baseScale);
    drag_->addPiece(t, piece_.group, presentationPoint(), {{t, targetPosition(t)}});
    demoTo(targetPosition(t));
  }
}

void ShapeGridGame::nuevacosa() {
  // Every piece placed: the win.
  ++presented_;
  if (presented_ > grid_.cells()) {
    allPlaced();
    nextTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  // The piece for the next target; it grows in, then pulses, and it can be picked up
  // at once.
  const int t = order_.at(static_cast<size_t>(presented_ - 1));
  const pk::Vec2 at = presentationPoint();  // before the piece: it is no target
  presentFigure(figureOf(t), t, grid_.baseScale);
  drag_->addPiece(t, piece_.group, at, {{t, targetPosition(t)}});
  demoTo(targetPosition(t));
}

void ShapeGridGame::pieceSnapped(int target) {
  snappedAt_ = engine().clock().now();
  celebrateSnap(targetPosition(target));
  targetFilled(target);
  nextTimer_ = performWithDelay(kNextPieceMs, [this] { nuevacosa(); });
}

void ShapeGridGame::victoria() {
  engine().audio().stopAll();
  for (const std::string& s : table().sounds.win) playEffect(s);
  if (fixedPayout_ > 0) g().PREMIO = fixedPayout_;
  ++winCounter_;
  // Little ones stay longer on the smallest grid before it grows.
  const int winsBeforeRise = app().littleOnes() && g().nivel == 1 ? kLittleOnesWinsOnSmallest : 3;
  if (winCounter_ > winsBeforeRise && g().nivel < 3) {
    ++g().nivel;
    winCounter_ = 1;
  }
  handOver();
}

}  // namespace pimka
