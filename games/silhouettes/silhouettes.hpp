// Silhouettes, scene "siluetas", the third shape game: the targets are dotted outlines of
// figures and each piece is dragged onto its outline; a placed pair shrinks away, so the screen
// empties as the child works. Each placed piece pays 5 hearts (60, 80 or 120 a win), the win
// opens the celebration and 7 s later hands over to the next game of the shape cycle. The grid
// is a fixed table by `nivel`, which every third win of this game's own counter raises. The
// turn itself is the frame's ShapeGridGame.
#pragma once

#include <memory>

#include "frame/shape_grid_game.hpp"
#include "games/silhouettes/silhouettes_table.hpp"

namespace pk {
class Group;
class Image;
}  // namespace pk

namespace pimka {

class Silhouettes : public ShapeGridGame {
 public:
  explicit Silhouettes(App& app);

  // Target i (1..n): its dotted outline.
  pk::Image* outline(int i) const;
  // Placed pieces go here, below the outlines.
  pk::Group* placedGroup() const { return placed_.get(); }
  pk::Group* targetGroup() const { return board_.get(); }

 protected:
  ShapeGrid gridFor(int nivel) const override;
  void addLayersBelow(pk::Display& d) override;
  std::shared_ptr<pk::DisplayObject> makeTarget(pk::Display& d, pk::Group& board, int k) override;
  void targetFilled(int target) override;
  void targetRefilled(int target, FigurePiece& piece) override;
  void allPlaced() override;
  pk::Vec2 presentationPoint() const override;
  Presentation presentationOf(const FigurePiece& piece) const override;

 private:
  std::shared_ptr<pk::Group> placed_;  // placed pieces, below the outlines
};

}  // namespace pimka
