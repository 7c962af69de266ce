// Shadows: its values for the shared shape-game mechanism (sounds, background, piece), the
// turn with its true shadow and its decoys, the one piece per turn, the snap onto the true
// shadow only, and the six-turn win with its hand-over back to the start of the cycle.
#include "games/shadows/shadows.hpp"

#include <algorithm>
#include <any>
#include <cmath>

#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image_button.hpp"
#include "frame/shape_grid.hpp"

namespace pimka {
namespace {

constexpr float kShadowBlur = 10;

const ShapeGameTable kTable{
    .background = "images/fondo4.png",
    // The win sound of every correct turn is one of six.
    .sounds = {.grab = "mp3/switch.mp3",
               .wrong = "mp3/wrong7.mp3",
               .present = "mp3/positive10.mp3",
               .pop = "mp3/pop4.mp3",
               .snapped = {"mp3/coloca5.mp3", "mp3/positive2.mp3"},
               .win = {},
               .seriesPrefix = "mp3/win",
               .seriesCount = 6},
    // Music once a visit, not once a turn, and no jingle at a turn's start.
    .music = TurnMusic::OncePerVisit,
    // They fade in quickly.
    .fadeDelayBase = 20,
    .fadeDelayStep = 50,
    .fadeMs = 100,
    .pieceLook = {.shadowDx = -10, .shadowDy = 10, .shadowAlpha = 0.2f},
    .presentation = {.growMs = 400},
    .heartsPerPiece = shadows::kHeartsPerTurn,
    .awardBeforeSparkles = true,
    .saveAfterAward = true,
    .ring = {},  // unused: its sparkles are a burst of its own
};

}  // namespace

Shadows::Shadows(App& app) : ShapeGame(app, kTable) {}

int Shadows::snapRadius() const {
  return shapeSnapRadius(g().nivel);
}

void Shadows::nuevoturno() {
  pk::Engine& e = engine();
  const Globals& gl = g();
  cancelTimer(nextTimer_);
  handingOver_ = false;

  // One step harder; the grid from the tables, the places, the size.
  difficulty_.nextTurn();
  rows_ = difficulty_.rows();
  columns_ = difficulty_.columns();
  const int n = rows_ * columns_;
  baseScale_ = shadows::baseScale(rows_, columns_, gl.ANCHOt, gl.ALTOt, snapRadius());
  layOutCells(rows_, columns_);
  // The piece is presented at the canvas centre; a cell standing there (the middle of an odd
  // grid) stays empty, or the piece would cover a decoy or lie on its own shadow already.
  const pk::Vec2 middle = centre();
  emptyCell_ = 0;
  for (int i = 1; i <= n; ++i) {
    const pk::Vec2 p = cellPosition(i);
    if (std::hypot(p.x - middle.x, p.y - middle.y) < baseScale_ * shadows::kFigureInk)
      emptyCell_ = i;
  }

  // A new figure order; the true cell first of a fresh order of the cells.
  newFigureOrder();
  e.console().print("nuevoturno");
  // The home button stays above the board: a shadow it half covers may be a decoy, never the
  // one the child has to find.
  const pk::Bounds home = home_->contentBounds();
  const double half = baseScale_ * shadows::kFigureCanvas / 2;
  auto underHome = [&](int i) {
    const pk::Vec2 p = cellPosition(i);
    return p.x - half < home.xMax && p.x + half > home.xMin && p.y - half < home.yMax &&
           p.y + half > home.yMin;
  };
  std::vector<int> cellOrder;
  for (int i = 1; i <= n; ++i)
    if (i != emptyCell_ && !underHome(i)) cellOrder.push_back(i);
  if (cellOrder.empty()) {  // a screen too small for any free cell: any cell but the middle
    for (int i = 1; i <= n; ++i)
      if (i != emptyCell_) cellOrder.push_back(i);
  }
  shuffleTable(cellOrder);
  trueCell_ = cellOrder.front();

  // The turn's figure.
  ++figurePosition_;
  if (figurePosition_ > 98) {
    shuffleTable(figures_);
    figurePosition_ = 1;
  }
  figure_ = figures_.at(static_cast<size_t>(figurePosition_ - 1));

  // Each decoy: the figure and a second one, turned.
  arrangement_ = {emptyCell_, trueCell_, figure_, std::vector<Decoy>(static_cast<size_t>(n))};
  for (int i = 1; i <= n; ++i) {
    if (i == emptyCell_ || i == trueCell_) continue;
    const auto angle = static_cast<float>(e.random().between(70, 270));
    int second = static_cast<int>(e.random().between(1, kFigures));
    if (second == figurePosition_) second = 1;
    if (second == figurePosition_) second = 2;
    arrangement_.decoys[static_cast<size_t>(i - 1)] = {
        angle, figures_.at(static_cast<size_t>(second - 1))};
  }
  buildTurn();

  // One after another they fade in quickly; the end of the last brings the piece.
  fadeInTargets({cells_.begin(), cells_.end()});
}

void Shadows::buildTurn() {
  pk::Display& d = engine().display();
  const int n = rows_ * columns_;
  emptyCell_ = arrangement_.emptyCell;
  trueCell_ = arrangement_.trueCell;
  figure_ = arrangement_.figure;
  pk::Group& board = newBoard();
  cells_.assign(static_cast<size_t>(n), nullptr);
  auto shadowOf = [&](pk::Group& cell, int k, float rotation) {
    auto img = d.newImage(cell, figurePath(k));
    img->setFillColor(0, 0, 0);
    img->blur = kShadowBlur;
    img->blurY = kShadowBlur;
    img->rotation = rotation;
  };
  for (int i = 1; i <= n; ++i) {
    if (i == emptyCell_) continue;
    auto cell = d.newGroup(board);
    placeAtCell(*cell, i, baseScale_);
    if (i == trueCell_) {
      shadowOf(*cell, figure_, 0);
    } else {
      const Decoy& decoy = arrangement_.decoys.at(static_cast<size_t>(i - 1));
      shadowOf(*cell, figure_, decoy.angle);
      shadowOf(*cell, decoy.second, decoy.angle);
    }
    cells_[static_cast<size_t>(i - 1)] = cell;
  }

  // The home button above the board; the piece can be dragged.
  home_->toFront();
  newDrag(snapRadius());
}

namespace {

// Where the turn stood: its piece not yet shown, waiting (or in the hand), or on its shadow
// with the next step `stepInMs` away; and the correct turns of the win so far.
struct ShadowsProgress {
  enum class Piece { Coming, Waiting, Placed } piece = Piece::Coming;
  double stepInMs = 0;
  bool winDue = false;
};

}  // namespace

bool Shadows::keepsLevel() const {
  // The sixth turn's win hands over: nothing to lay out again.
  return board_ && drag_ && !cells_.empty() && !handingOver_;
}

std::any Shadows::keepProgress() {
  ShadowsProgress p;
  if (placed()) {
    p.piece = ShadowsProgress::Piece::Placed;
    p.stepInMs = std::max(0.0, stepDueAt_ - engine().clock().now());
    p.winDue = winDue_;
  } else if (piece_.group) {
    p.piece = ShadowsProgress::Piece::Waiting;
  }
  return p;
}

void Shadows::restoreProgress(const std::any& progress) {
  const auto* p = std::any_cast<ShadowsProgress>(&progress);
  if (!p) return;
  // The same grid at the new shape's cells and scale.
  const Globals& gl = g();
  baseScale_ = shadows::baseScale(rows_, columns_, gl.ANCHOt, gl.ALTOt, snapRadius());
  layOutCells(rows_, columns_);
  buildTurn();
  switch (p->piece) {
    case ShadowsProgress::Piece::Coming:
      nuevacosa();
      break;
    case ShadowsProgress::Piece::Waiting:
      presentFigureAtRest(figure_, trueCell_, baseScale_);
      grown();
      break;
    case ShadowsProgress::Piece::Placed:
      piece_ = placedFigure(figure_, trueCell_, cellPosition(trueCell_), baseScale_);
      stepIn(p->stepInMs, p->winDue);
      break;
  }
}

void Shadows::stepIn(double delayMs, bool win) {
  winDue_ = win;
  stepDueAt_ = engine().clock().now() + delayMs;
  if (win) {
    nextTimer_ = performWithDelay(delayMs, [this] { victoria(); });
  } else {
    nextTimer_ = performWithDelay(delayMs, [this] { nuevoturno(); });
  }
}

void Shadows::nuevacosa() {
  // Only once it has grown in can it be grabbed; then it pulses.
  presentFigure(figure_, trueCell_, baseScale_, [this] { grown(); });
}

void Shadows::grown() {
  // Only the true shadow counts; the decoys are no targets at all.
  drag_->addPiece(trueCell_, piece_.group, centre(), {{trueCell_, cellPosition(trueCell_)}});
  demoTo(cellPosition(trueCell_));
}

void Shadows::pieceSnapped(int) {
  celebrateSnap(cellPosition(trueCell_));
  stepIn(kWinAfterSnapMs, true);
}

void Shadows::victoria() {
  // A fixed payout for the visit, whatever the awards added.
  g().PREMIO = shadows::kHeartsPerWin;
  // The sixth correct turn wins.
  ++turnCounter_;
  if (turnCounter_ > shadows::kTurnsPerWin) {
    turnCounter_ = 1;
    handingOver_ = true;
    handOver();
  } else {
    stepIn(kNextTurnMs, false);
  }
  // The next sound of the series.
  playFromSeries();
}

void Shadows::CirculoEstrellas(double x, double y) {
  for (int i = 1; i <= 8; ++i) {
    sparkleBurst(x, y,
                 {.radiusRange = 100,
                  .initScale = 0.1,
                  .endScale = 0.8,
                  .initAlpha = 1,
                  .particleDuration = 1000,
                  .count = 1,
                  .prefix = "particle",
                  .kFrom = i,
                  .kTo = i});
  }
}

}  // namespace pimka
