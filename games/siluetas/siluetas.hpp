// Silhouettes, scene "siluetas", the third shape game: the targets are dotted outlines of
// figures and each piece is dragged onto its outline; a placed pair shrinks away, so the screen
// empties as the child works. Each placed piece pays 5 hearts (60, 80 or 120 a win), the win
// opens the celebration and 7 s later hands over to the next game of the shape cycle. The grid
// is a fixed table by `nivel`, which every third win of this game's own counter raises.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/drag_snap.hpp"
#include "frame/figure_piece.hpp"
#include "frame/game_scene.hpp"
#include "games/siluetas/siluetas_table.hpp"

namespace pk {
class Group;
class Image;
class ImageButton;
}  // namespace pk

namespace pimka {

class Siluetas : public GameScene {
 public:
  static constexpr double kNextPieceMs = 1600;
  static constexpr double kWinAfterMs = 1000;
  static constexpr double kHandOverMs = 7000;

  explicit Siluetas(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // A turn: jingle and music, the grid for nivel, a new figure order, the outlines fading in.
  void nuevoturno();
  // The next piece to the middle, or the win 1000 ms later when every piece is placed.
  void nuevacosa();
  // The win: sounds, PREMIO as the awards made it, the win counter and nivel, the celebration,
  // the hand-over.
  void victoria();
  // Thirty sparkles on a circle of radius 50 round (x, y).
  void CirculoEstrellas(double x, double y);

  // --- what the turn holds (tests look; valid while the view exists) ---
  const siluetas::Grid& grid() const { return grid_; }
  // Target i (1..n): its place on the canvas and its dotted outline.
  pk::Vec2 targetPosition(int i) const { return positions_.at(static_cast<size_t>(i - 1)); }
  pk::Image* outline(int i) const { return outlines_.at(static_cast<size_t>(i - 1)).get(); }
  // Placed pieces go here, below the outlines.
  pk::Group* placedGroup() const { return placed_.get(); }
  pk::Group* targetGroup() const { return board_.get(); }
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

  // --- the turn ---
  siluetas::Grid grid_ = siluetas::gridFor(1, 0);
  std::vector<pk::Vec2> positions_;
  std::vector<int> figures_;  // figure order: target i shows figures_[i - 1]
  std::vector<int> order_;    // presentation order of the targets
  int presented_ = 0;
  FigurePiece piece_;
  std::unique_ptr<DragSnap> drag_;
  pk::TimerHandle nextTimer_, handOverTimer_;

  // --- the view ---
  std::shared_ptr<pk::Group> placed_;  // placed pieces, below
  std::shared_ptr<pk::Group> board_;   // the outlines and the piece being presented
  std::vector<std::shared_ptr<pk::Image>> outlines_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
