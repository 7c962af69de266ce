// Shape holes: its values for the shared grid turn (sounds, background, piece, sparkles, the
// fixed payout), its holes, and what a snap does to a hole.
#include "games/shape_holes/shape_holes.hpp"

#include "engine/display/display.hpp"

namespace pimka {
namespace {

const ShapeGridTable kTable{
    .game =
        {
            .background = "images/fondo1.png",
            .sounds = {.grab = "mp3/click7.mp3",
                       .wrong = "mp3/wrong5.mp3",
                       .present = "mp3/confirm2.mp3",
                       .pop = "mp3/pop3.mp3",
                       .snapped = {"mp3/coloca1.mp3", "mp3/estrellas.mp3"},
                       .win = {"mp3/aplausos1.mp3", "mp3/win6.mp3"}},
            .music = TurnMusic::MusicThenJingle,
            .pieceLook = {.shadowDx = -25, .shadowDy = 25, .shadowAlpha = 0.3f},
            .presentation = {.growMs = 800},
            .heartsPerPiece = shape_holes::kHeartsPerPiece,
            // The shape games' common ring: thirty sparkles on a circle of radius 90.
            .ring = {},
        },
    // A fixed payout, whatever the five-heart awards of the turn added.
    .fixedPayout = shape_holes::kHeartsPerWin,
    .firstGrid = shape_holes::gridFor(1),
};

}  // namespace

ShapeHoles::ShapeHoles(App& app) : ShapeGridGame(app, kTable) {}

pk::Group* ShapeHoles::hole(int i) const {
  return static_cast<pk::Group*>(targetAt(i).get());
}

std::shared_ptr<pk::DisplayObject> ShapeHoles::makeTarget(pk::Display& d, pk::Group& board, int k) {
  auto hole = d.newGroup(board);
  auto faint = d.newImage(hole, figureHolePath(k));
  faint->alpha = 0.3f;
  auto deep = d.newImage(hole, figureHolePath(k));
  deep->blendMode = pk::BlendMode::Multiply;
  return hole;
}

void ShapeHoles::targetFilled(int target) {
  // The hole fades back under the piece that fills it.
  hole(target)->alpha = 0.2f;
}

void ShapeHoles::targetRefilled(int target, FigurePiece&) {
  targetFilled(target);
}

}  // namespace pimka
