// A shape game in which every target of the grid gets its own piece: the turn lays out the
// grid for `nivel`, the targets fade in, the pieces come one at a time in a random order, and
// the win follows the last one. Shape holes, symmetry and silhouettes are this game with their
// own targets and snaps; one visit plays one turn, and every third win raises `nivel`.
#pragma once

#include <memory>
#include <vector>

#include "frame/shape_game.hpp"
#include "frame/shape_grid.hpp"

namespace pk {
class Display;
class DisplayObject;
class Group;
}  // namespace pk

namespace pimka {

struct ShapeGridTable {
  ShapeGameTable game;
  int fixedPayout = 0;  // the win sets PREMIO to this; 0 keeps what the awards made it
  ShapeGrid firstGrid;  // the grid the game reports before its first turn (nivel 1)
};

class ShapeGridGame : public ShapeGame {
 public:
  // Wins on the smallest grid (nivel 1) before it grows, for little ones (3 otherwise).
  static constexpr int kLittleOnesWinsOnSmallest = 7;
  static constexpr double kNextPieceMs = 1600;
  static constexpr double kWinAfterMs = 1000;

  ShapeGridGame(App& app, const ShapeGridTable& table)
      : ShapeGame(app, table.game), fixedPayout_(table.fixedPayout), grid_(table.firstGrid) {}

  // A turn: music and jingle, the grid for nivel, a new figure order, the targets fading in.
  void nuevoturno() override;
  // The next piece to the middle, or the win 1000 ms later when every piece is placed.
  void nuevacosa() override;
  // The win: sounds, PREMIO, the win counter and nivel, the celebration, the hand-over.
  void victoria() override;

  // --- what the turn holds (tests look; valid while the view exists) ---
  const ShapeGrid& grid() const { return grid_; }
  // Target i (1..n): its place on the canvas.
  pk::Vec2 targetPosition(int i) const { return cellAt(i); }
  int figureOf(int target) const { return figures_.at(static_cast<size_t>(target - 1)); }
  int presented() const { return presented_; }
  int winCounter() const { return winCounter_; }
  // Target i's display object (1..n).
  const pk::DisplayObject* targetObject(int i) const { return targetAt(i).get(); }
  // The targets filled so far in this turn.
  int placedCount() const { return drag_ ? drag_->placedCount() : 0; }

  // A change of the screen's shape lays the turn out again for the new shape: the same
  // figures on the same cells (the grid's rows and columns follow nivel, its scale and places
  // the new shape), the filled targets filled again, the piece on offer waiting at the middle
  // (one in the child's hand goes back there; one that snapped stays on its target). Not once
  // every piece is placed: the win and the hand-over cannot be resumed, and the next visit
  // lays itself out for the shape in use.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 protected:
  // The grid of this turn for `nivel`.
  virtual ShapeGrid gridFor(int nivel) const = 0;
  // Layers the game wants below the board, made afresh each turn before the board.
  virtual void addLayersBelow(pk::Display&) {}
  // The target of cell i showing figure k, made in `board` (the base places and scales it).
  virtual std::shared_ptr<pk::DisplayObject> makeTarget(pk::Display& d, pk::Group& board,
                                                        int k) = 0;
  // What a snap does to the target besides the award, the sparkles and the sounds.
  virtual void targetFilled(int) {}
  // Every piece is placed; the win follows kWinAfterMs later.
  virtual void allPlaced() {}
  const std::shared_ptr<pk::DisplayObject>& targetAt(int i) const {
    return targets_.at(static_cast<size_t>(i - 1));
  }
  // A target filled again on a rebuilt turn, with its piece lying on it: what targetFilled
  // leaves once its animations have ended.
  virtual void targetRefilled(int, FigurePiece&) {}

 private:
  void pieceSnapped(int target) final;
  // The turn's targets on the board at their cells, shown at once or (a new turn) hidden
  // for the fade.
  void makeTargets();

  const int fixedPayout_;
  // Lives for the run: one visit plays one turn, every third win raises nivel.
  int winCounter_ = 1;

  // --- the turn ---
  ShapeGrid grid_;
  std::vector<int> order_;  // presentation order of the targets
  int presented_ = 0;
  std::vector<std::shared_ptr<pk::DisplayObject>> targets_;
  double snappedAt_ = 0;  // the clock when the last piece snapped
};

}  // namespace pimka
