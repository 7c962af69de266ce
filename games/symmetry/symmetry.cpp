// Symmetry: its values for the shared grid turn (sounds, background, piece, sparkles), its
// targets (the whole figure faint, one half under the mask) and the piece as the other half.
#include "games/symmetry/symmetry.hpp"

#include "engine/display/display.hpp"

namespace pimka {
namespace {

constexpr const char* kMask = "images/mascara.png";

// PREMIO stays as the awards made it: 5 hearts a placed half.
const ShapeGridTable kTable{
    .game =
        {
            .background = "images/fondo3.png",
            .sounds = {.grab = "mp3/switch.mp3",
                       .wrong = "mp3/wrong7.mp3",
                       .present = "mp3/positive10.mp3",
                       .pop = "mp3/pop4.mp3",
                       .snapped = {"mp3/coloca5.mp3", "mp3/positive2.mp3"},
                       .win = {"mp3/win1.mp3", "mp3/aplausos1.mp3"}},
            .music = TurnMusic::JingleThenMusic,
            .pieceLook = {.shadowDx = -15, .shadowDy = 15, .shadowAlpha = 0.3f},
            .presentation = {.growMs = 800},
            .heartsPerPiece = symmetry::kHeartsPerPiece,
            // The shape games' common ring: thirty sparkles on a circle of radius 90.
            .ring = {},
        },
    .fixedPayout = 0,
    .firstGrid = symmetry::gridFor(1),
};

}  // namespace

Symmetry::Symmetry(App& app) : ShapeGridGame(app, kTable) {}

pk::Group* Symmetry::target(int i) const {
  return static_cast<pk::Group*>(targetAt(i).get());
}

std::shared_ptr<pk::DisplayObject> Symmetry::makeTarget(pk::Display& d, pk::Group& board, int k) {
  if (!mask_) mask_ = d.newMask(kMask);
  auto target = d.newGroup(board);
  auto faint = d.newImage(target, figureHolePath(k));
  faint->alpha = 0.1f;
  auto half = d.newImage(target, figurePath(k));
  half->mask = mask_;
  half->maskRotation = targetMaskRotation(k);
  return target;
}

FigurePieceLook Symmetry::pieceLook(int k) const {
  FigurePieceLook look = table().pieceLook;
  look.mask = mask_;
  look.maskRotation = pieceMaskRotation(k);
  return look;
}

}  // namespace pimka
