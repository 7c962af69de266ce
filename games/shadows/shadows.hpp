// Shadows, scene "sombras", the fourth shape game: each turn shows a grid of black shadows and
// one piece; only one shadow is the piece's own, the others are decoys (the figure turned and
// merged with another). Six correct turns make a win that pays 10 hearts through the
// celebration, after which the cycle returns to its first game. The grid grows over the whole
// run with a difficulty of its own (sombras_table.hpp), not with `nivel`. The look, the sounds,
// the drag and the hand-over are the frame's ShapeGame.
#pragma once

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

 protected:
  void pieceSnapped(int target) override;

 private:
  void grown();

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
