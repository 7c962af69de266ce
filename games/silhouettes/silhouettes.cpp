// Silhouettes: its values for the shared grid turn (sounds, background, margins, piece,
// sparkles), its dotted outlines, and the snap after which piece and outline shrink away.
#include "games/silhouettes/silhouettes.hpp"

#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

constexpr double kShrinkAfterMs = 300, kShrinkMs = 300;

// PREMIO stays as the awards made it: 5 hearts a placed piece.
const ShapeGridTable kTable{
    .game =
        {
            .background = "images/fondo2.png",
            // The side frames only where the margins are wide enough to hold them.
            .sideFramesOnlyWhenWide = true,
            .sounds = {.grab = "mp3/click10.mp3",
                       .wrong = "mp3/wrong5.mp3",
                       .present = "mp3/positive1.mp3",
                       .pop = "mp3/pop2.mp3",
                       .snapped = {"mp3/click6.mp3", "mp3/confirm2.mp3"},
                       .win = {"mp3/aplausos1.mp3", "mp3/win4.mp3"}},
            .music = TurnMusic::JingleThenMusic,
            // The grid and its figure order first, then the jingle and the music.
            .layoutBeforeMusic = true,
            .sideMargin = silhouettes::kSideMargin,
            .gridClearsHomeColumn = true,
            // 50 ms apart.
            .fadeDelayBase = 0,
            .fadeDelayStep = 50,
            .fadeMs = 800,
            .pieceLook = {.shadowDx = -10, .shadowDy = 10, .shadowAlpha = 0.2f},
            .presentation = {.growMs = 800},
            .heartsPerPiece = silhouettes::kHeartsPerPiece,
            // The award (which saves the profile), then the sparkles.
            .awardBeforeSparkles = true,
            .saveAfterAward = true,
            .ring = {.count = 30,
                     .radius = 50,
                     .radiusRange = 10,
                     .initScale = 0.1,
                     .endScale = 0.9,
                     .initAlpha = 1,
                     .endAlpha = 0},
        },
    .fixedPayout = 0,
    .firstGrid = silhouettes::gridFor(1, 0),
};

}  // namespace

Silhouettes::Silhouettes(App& app) : ShapeGridGame(app, kTable) {}

pk::Image* Silhouettes::outline(int i) const {
  return static_cast<pk::Image*>(targetAt(i).get());
}

ShapeGrid Silhouettes::gridFor(int nivel) const {
  const Globals& gl = g();
  return silhouettes::gridFor(nivel, gl.LEFT, gl.ALTOt,
                              gl.ANCHOt - silhouettes::kSideMargin - gridLeftMargin());
}

void Silhouettes::addLayersBelow(pk::Display& d) {
  // The placed group first, so it is drawn below the outlines.
  if (placed_) placed_->removeSelf();
  placed_ = d.newGroup(&view());
}

std::shared_ptr<pk::DisplayObject> Silhouettes::makeTarget(pk::Display& d, pk::Group& board,
                                                           int k) {
  return d.newImage(board, figureOutlinePath(k));
}

void Silhouettes::targetFilled(int target) {
  // The piece goes below the outlines, and the pair shrinks away.
  placed_->insert(piece_.group);
  const pk::DisplayRef pair[] = {piece_.group, targetAt(target)};
  for (const pk::DisplayRef& gone : pair) {
    engine().tweens().to(gone, {.xScale = 0.2f, .yScale = 0.2f, .alpha = 0.0f},
                         {.delay = kShrinkAfterMs, .time = kShrinkMs});
  }
}

}  // namespace pimka
