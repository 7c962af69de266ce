// Symmetry, scene "simetria", the second shape game: every target shows one half of a figure,
// and the piece is the other half; dropped on its target it completes the figure. Each placed
// half pays 5 hearts (20, 60 or 80 a win), the win opens the celebration and 7 s later hands
// over to the next game of the shape cycle. Grid and snap radius follow `nivel` as in shape
// holes, which every third win of this game's own counter raises.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/drag_snap.hpp"
#include "frame/figure_piece.hpp"
#include "frame/game_scene.hpp"
#include "games/simetria/simetria_table.hpp"

namespace pk {
class Group;
class ImageButton;
}  // namespace pk

namespace pimka {

class Simetria : public GameScene {
 public:
  static constexpr double kNextPieceMs = 1600;
  static constexpr double kWinAfterMs = 1000;
  static constexpr double kHandOverMs = 7000;

  explicit Simetria(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // A turn: jingle and music, the grid for nivel, a new figure order, the halves fading in.
  void nuevoturno();
  // The next piece to the middle, or the win 1000 ms later when every piece is placed.
  void nuevacosa();
  // The win: sounds, PREMIO as the awards made it, the win counter and nivel, the celebration,
  // the hand-over.
  void victoria();
  // Thirty sparkles on a circle of radius 90 round (x, y).
  void CirculoEstrellas(double x, double y);

  // --- what the turn holds (tests look; valid while the view exists) ---
  const simetria::Grid& grid() const { return grid_; }
  // Target i (1..n): its place on the canvas and its group (faint whole figure, masked half).
  pk::Vec2 targetPosition(int i) const { return positions_.at(static_cast<size_t>(i - 1)); }
  pk::Group* target(int i) const { return targets_.at(static_cast<size_t>(i - 1)).get(); }
  // The half mask's turn for figure k: its target shows the upright half for an odd k, the
  // piece the other one.
  static float targetMaskRotation(int k) { return k % 2 == 0 ? 180.f : 0.f; }
  static float pieceMaskRotation(int k) { return k % 2 == 1 ? 180.f : 0.f; }
  int figureOf(int target) const { return figures_.at(static_cast<size_t>(target - 1)); }
  int presented() const { return presented_; }
  // The piece being presented (its group is null before the first).
  const FigurePiece& piece() const { return piece_; }
  int winCounter() const { return winCounter_; }
  const DragSnap* drag() const { return drag_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }

 private:
  void pieceSnapped(int target);

  // Lives for the run: one visit plays one turn, every third win raises nivel.
  int winCounter_ = 1;
  pk::MaskRef mask_;  // "images/mascara.png", loaded on the first visit and shared

  // --- the turn ---
  simetria::Grid grid_ = simetria::gridFor(1);
  std::vector<pk::Vec2> positions_;
  std::vector<int> figures_;  // figure order: target i shows figures_[i - 1]
  std::vector<int> order_;    // presentation order of the targets
  int presented_ = 0;
  FigurePiece piece_;
  std::unique_ptr<DragSnap> drag_;
  pk::TimerHandle nextTimer_, handOverTimer_;

  // --- the view ---
  std::shared_ptr<pk::Group> board_;  // targets, then the pieces above them
  std::vector<std::shared_ptr<pk::Group>> targets_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
