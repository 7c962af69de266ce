// Shadows, scene "sombras", the fourth shape game: each turn shows a grid of black shadows and
// one piece; only one shadow is the piece's own, the others are decoys (the figure turned and
// merged with another). Six correct turns make a win that pays 10 hearts through the
// celebration, after which the cycle returns to its first game. The grid grows over the whole
// run with a difficulty of its own (sombras_table.hpp), not with `nivel`. The look, the sounds,
// the drag and the hand-over are the frame's ShapeGame.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "frame/shape_game.hpp"
#include "games/shadows/shadows_table.hpp"

namespace pk {
class Group;
}  // namespace pk

namespace pimka {

class Shadows : public ShapeGame {
 public:
  static constexpr double kWinAfterSnapMs = 600;
  static constexpr double kNextTurnMs = 2000;

  explicit Shadows(App& app);

  // A turn: the difficulty one step on, the grid, a figure, its true shadow and the decoys.
  void nuevoturno() override;
  // The turn's one piece, growing in at the middle; it can be grabbed once it has grown.
  void nuevacosa() override;
  // After every correct placement: PREMIO = 10, the turn counter, the win on the sixth turn.
  void victoria() override;
  // Eight particles bursting from (x, y).
  void CirculoEstrellas(double x, double y) override;

  // --- what the turn holds (tests look; valid while the view exists) ---
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double baseScale() const { return baseScale_; }
  int snapRadius() const;
  // Cell i (1..n): its place and its group; the cell at the presentation point (an odd grid's
  // middle) stays empty, its group null.
  pk::Vec2 cellPosition(int i) const { return cellAt(i); }
  pk::Group* cell(int i) const { return cells_.at(static_cast<size_t>(i - 1)).get(); }
  int emptyCell() const { return emptyCell_; }
  int trueCell() const { return trueCell_; }
  int figure() const { return figure_; }
  int turnCounter() const { return turnCounter_; }
  const shadows::Difficulty& difficulty() const { return difficulty_; }
  // Whether the turn's piece lies on its true shadow.
  bool placed() const { return drag_ && drag_->isPlaced(trueCell_); }

  // A change of the screen's shape lays the turn out again for the new shape: the same grid,
  // the same true shadow and decoys on the same cells, the piece waiting at the middle (one in
  // the child's hand goes back there) or lying on its shadow, the turn counter kept and the
  // step after a snap (the turn's win, the next turn) due when it was. Not once the sixth
  // turn has won: the hand-over cannot be resumed.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 protected:
  void pieceSnapped(int target) override;

 private:
  // What a turn drew: its cells, its figure, and each decoy's turn and second figure.
  struct Decoy {
    float angle = 0;
    int second = 0;  // a figure number
  };
  struct Arrangement {
    int emptyCell = 0, trueCell = 0, figure = 0;
    std::vector<Decoy> decoys;  // by cell, 1..n (unused at the empty and the true cell)
  };
  // The turn's shadows on a fresh board at the cells of the shape in use, and its drag.
  void buildTurn();
  // The next step of the turn, `delayMs` from now: the turn's win or the next turn.
  void stepIn(double delayMs, bool win);
  void grown();

  Arrangement arrangement_;
  double stepDueAt_ = 0;      // the clock when the step after a snap is due
  bool winDue_ = false;       // that step is the turn's win (else the next turn)
  bool handingOver_ = false;  // the sixth turn has won
  // --- lives for the run (neither the menu nor a new visit resets it) ---
  shadows::Difficulty difficulty_;
  int turnCounter_ = 1;
  int figurePosition_ = 1;

  // --- the turn ---
  int rows_ = 2, columns_ = 2;
  double baseScale_ = 0;
  int emptyCell_ = 0, trueCell_ = 0, figure_ = 0;
  std::vector<std::shared_ptr<pk::Group>> cells_;
};

}  // namespace pimka
