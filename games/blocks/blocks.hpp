// The blocks puzzle, scene "bloques": a shape on a 6 x 6 board made of up to nine coloured
// pieces; the outline stays in grey while the pieces fly out to an ellipse round it, and the
// child drags them back, each drop snapping to the board's lattice, until they cover the
// outline exactly. Puzzle n pays 10 + 5 n hearts; progress is kept in LEVELS.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "frame/drag_snap.hpp"
#include "frame/game_scene.hpp"
#include "games/blocks/bloques_colores.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class ImageButton;
}  // namespace pk

namespace pimka {

// A lattice point of the board: r rows down and c columns across (any whole numbers).
struct LatticePoint {
  int r = 0, c = 0;
  int code() const { return r * 100 + c; }
  bool operator==(const LatticePoint&) const = default;
};

class Blocks : public GameScene {
 public:
  static constexpr int kCodes = 9;
  static constexpr double kPitch = 480 * 0.89 / 6;  // 71.2
  static constexpr double kCellSide = 0.98 * kPitch;
  static constexpr double kWinAfterMs = 1000;
  static constexpr double kNextPuzzleMs = 8000;

  explicit Blocks(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // Starts the puzzle after the last one completed (puzzle 1 after the second last row).
  void NuevoNivel();
  // Builds the outline and the pieces of the current row and scatters the pieces.
  void CreaPiezas();
  void victoria();

  // The canvas point of a lattice point, and the lattice point a canvas point belongs to
  // (nearest, halves down).
  pk::Vec2 latticeToCanvas(LatticePoint p) const;
  LatticePoint canvasToLattice(pk::Vec2 p) const;
  // The sorted codes of every cell of every active piece where it lies now.
  std::vector<int> pieceCodes() const;

  // --- what the puzzle holds now (tests and tools look; valid while the view exists) ---
  int puzzle() const { return puzzle_; }
  int nPuzzles() const { return bloques_colores::nMAXpuzzles(); }
  const std::vector<int>& targetCodes() const { return targets_; }
  bool gateOpen() const { return gate_; }
  // The piece of colour code 1..9 (null when the puzzle has none of that colour).
  pk::Group* piece(int code) const;
  pk::Group* outline(int code) const;
  pk::ImageButton* homeButton() const { return home_.get(); }
  // Where the piece's origin lay before it flew out: putting it back there solves its part.
  pk::Vec2 homeOf(int code) const { return starts_.at(static_cast<size_t>(code - 1)); }
  pk::EmbossedText* counter() const { return counter_.get(); }
  pk::Image* pimkaPicture() const { return pimka_.get(); }
  pk::Group* Tablero() const { return tablero_.get(); }
  bool winPending() const;

  // A change of the screen's shape lays the puzzle out again for the new shape with the
  // pieces the child has moved where they lay (on the lattice; one held then lands where
  // letting go would put it) and the others where the new shape's scatter puts them. A
  // piece on its shadow stays there; a loose one is kept whole in the new safe area. Not
  // from the last piece placed to the next puzzle (the win cannot be resumed).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // What a rebuild keeps of the puzzle in play.
  struct Laid {
    int puzzle = 0;
    std::array<std::optional<pk::Vec2>, kCodes> at{};  // the pieces the child has moved
    bool heldOne = false;                              // one of them was held
  };
  // Where the piece, its origin put at `at`, lies whole in the safe area and out of the home
  // button's keep-out: there, or moved the least that does it.
  pk::Vec2 keptOnScreen(int code, pk::Vec2 at) const;
  bool inPlace(int code) const;
  std::optional<DemoMove> demoMove() const;
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homePlace() const;
  void picked(int code);
  void dropped(int code);
  std::vector<SnapTarget> latticeTargets() const;
  void check();

  int puzzle_ = 1;
  bool gate_ = false;
  std::vector<int> targets_;
  std::array<bool, kCodes> active_{};
  std::array<pk::Vec2, kCodes> starts_{};
  std::array<pk::Vec2, kCodes> scatteredTo_{};  // where the scatter sends each piece
  // Where each piece the child has dropped lies (a wrong drop's rocking aside).
  std::array<std::optional<pk::Vec2>, kCodes> restAt_{};
  std::unique_ptr<DragSnap> drag_;
  pk::TimerHandle winTimer_, nextTimer_;

  std::shared_ptr<pk::Group> tablero_;
  std::array<std::shared_ptr<pk::Group>, kCodes> outlines_, pieces_;
  std::shared_ptr<pk::EmbossedText> counter_;
  std::shared_ptr<pk::Image> pimka_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
