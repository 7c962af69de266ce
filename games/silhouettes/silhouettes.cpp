// Silhouettes: its values for the shared grid turn (sounds, background, margins, piece,
// sparkles), its dotted outlines, and the snap after which piece and outline shrink away.
#include "games/silhouettes/silhouettes.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/figure_piece.hpp"

namespace pimka {
namespace {

constexpr double kShrinkAfterMs = 300, kShrinkMs = 300;
constexpr double kPictureInMs = 350;  // the finished picture's figures grow back in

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
            // Smaller while it waits between the outlines, full size in the hand.
            .presentation = {.growMs = 800, .restShare = 0.72},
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

void Silhouettes::targetRefilled(int target, FigurePiece& piece) {
  // The pair has shrunk away already: below the outlines, small and clear.
  placed_->insert(piece.group);
  for (pk::DisplayObject* gone :
       {static_cast<pk::DisplayObject*>(piece.group.get()), targetAt(target).get()}) {
    gone->xScale = gone->yScale = 0.2f;
    gone->alpha = 0;
  }
}

Presentation Silhouettes::presentationOf(const FigurePiece& piece) const {
  // At rest the piece covers at most a corner of any outline still to fill (an eighth of its
  // own box): on a close grid it waits smaller than the table's share, never below half.
  Presentation p = table().presentation;
  const pk::Bounds full = piece.figure->contentBounds();  // at its base scale
  const float cx = (full.xMin + full.xMax) / 2, cy = (full.yMin + full.yMax) / 2;
  const float hw = (full.xMax - full.xMin) / 2, hh = (full.yMax - full.yMin) / 2;
  for (; p.restShare > 0.5; p.restShare -= 0.02) {
    const float w = static_cast<float>(hw * p.restShare), h = static_cast<float>(hh * p.restShare);
    const double own = 4.0 * w * h;
    bool clear = true;
    for (int i = 1; i <= grid().cells() && clear; ++i) {
      const auto& t = targetAt(i);
      if (t->alpha < 0.5f) continue;  // its pair has shrunk away
      const pk::Bounds o = t->contentBounds();
      const double ox = std::max(0.0f, std::min(cx + w, o.xMax) - std::max(cx - w, o.xMin));
      const double oy = std::max(0.0f, std::min(cy + h, o.yMax) - std::max(cy - h, o.yMin));
      clear = ox * oy < own / 8;
    }
    if (clear) break;
  }
  return p;
}

pk::Vec2 Silhouettes::presentationPoint() const {
  // The piece waits where it covers the least of the outlines still to fill: of the middle,
  // the points between four cells and the cells already emptied, the one farthest from
  // every outline left (distance to its box).
  const ShapeGrid& gr = grid();
  std::vector<pk::Vec2> candidates{centre()};
  for (int r = 1; r < gr.rows; ++r) {
    for (int c = 1; c < gr.columns; ++c) {
      const pk::Vec2 a = cellAt((r - 1) * gr.columns + c), b = cellAt(r * gr.columns + c + 1);
      candidates.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
  }
  std::vector<pk::Bounds> left;
  for (int i = 1; i <= gr.cells(); ++i) {
    const auto& t = targetAt(i);
    const bool filled = t->alpha < 0.5f;  // its pair has shrunk away
    if (filled) {
      candidates.push_back(cellAt(i));
    } else {
      left.push_back(t->contentBounds());
    }
  }
  pk::Vec2 best = centre();
  double bestClear = -1e9;
  for (const pk::Vec2 p : candidates) {
    double clear = 1e9;
    for (const pk::Bounds& b : left) {
      const double dx = std::max({b.xMin - p.x, 0.0f, p.x - b.xMax});
      const double dy = std::max({b.yMin - p.y, 0.0f, p.y - b.yMax});
      const double inside =
          (dx == 0 && dy == 0) ? -std::min({p.x - b.xMin, b.xMax - p.x, p.y - b.yMin, b.yMax - p.y})
                               : std::hypot(dx, dy);
      clear = std::min(clear, inside);
    }
    // Ties go to the point nearest the middle, where the child looks first.
    const double nearMiddle = -std::hypot(p.x - centre().x, p.y - centre().y) * 1e-3;
    if (clear + nearMiddle > bestClear) {
      bestClear = clear + nearMiddle;
      best = p;
    }
  }
  return best;
}

void Silhouettes::allPlaced() {
  // The finished picture for a moment before the celebration: every figure comes back on its
  // place (the placed pieces shrank away with their outlines).
  pk::Display& d = engine().display();
  auto picture = d.newGroup(&view());
  picture->name = "finishedPicture";
  for (int i = 1; i <= grid().cells(); ++i) {
    auto figure = d.newImage(picture, figurePath(figureOf(i)));
    placeAtCell(*figure, i, grid().baseScale);
    engine().tweens().from(
        figure, {.xScale = 0.2f, .yScale = 0.2f, .alpha = 0.0f},
        {.delay = 40.0 * i, .time = kPictureInMs, .easing = pk::easing::outBack});
  }
  home_->toFront();
}

}  // namespace pimka
