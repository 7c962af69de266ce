// Shadows: the turn with its true shadow and its decoys, the one piece per turn, the snap onto
// the true shadow only, the six-turn win and the hand-over back to the start of the cycle.
// Dragging comes from the frame's DragSnap, the piece from figure_piece.
#include "games/sombras/sombras.hpp"

#include <cmath>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/board.hpp"
#include "frame/side_frames.hpp"

namespace pimka {
namespace {

constexpr const char* kBackground = "images/fondo4.png";
constexpr const char* kColoca = "mp3/coloca5.mp3";
constexpr const char* kPlaced = "mp3/positive2.mp3";
constexpr const char* kGrab = "mp3/switch.mp3";
constexpr const char* kWrong = "mp3/wrong7.mp3";
constexpr const char* kPresent = "mp3/positive10.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kPop = "mp3/pop4.mp3";
constexpr int kFigures = 99;
constexpr float kShadowBlur = 10;

std::string winSound(int k) {
  return "mp3/win" + std::to_string(k) + ".mp3";
}

}  // namespace

void Sombras::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  auto background = addBackground(view, kBackground, BackgroundStretch::None);
  if (gl.ANCHOt > 1280) {
    background->xScale = static_cast<float>(gl.ANCHOt / 1280);
    background->yScale = 1.2f;
  }
  addSideFrames(d, view, gl);

  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.pendingTimer = &handOverTimer_;
  home_ = addHomeButton(view, home);
}

void Sombras::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  std::vector<std::string> effects = {kColoca, kPlaced, kGrab, kWrong, kPresent, kButton, kPop};
  // The turn's win sound is one of six; each must be loaded to be heard.
  for (int k = 1; k <= 6; ++k) effects.push_back(winSound(k));
  loadSoundEffects(effects);
  // Music once a visit, not once a turn, and no jingle at a turn's start.
  playLevelMusic(randomMusic());
  nuevoturno();
}

int Sombras::snapRadius() const {
  return 32 - 3 * std::clamp(g().nivel, 1, 3);
}

void Sombras::nuevoturno() {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  cancelTimer(turnTimer_);

  // 1. One step harder; the grid from the tables, the places, the size.
  difficulty_.nextTurn();
  rows_ = difficulty_.rows();
  columns_ = difficulty_.columns();
  const int n = rows_ * columns_;
  baseScale_ = sombras::baseScale(rows_, columns_, gl.ANCHOt, gl.ALTOt, snapRadius());
  const double cellW = gl.ANCHOt / columns_;
  const double cellH = (gl.ALTOt + 60) / (rows_ + 0.5);
  const Board board(columns_, rows_, cellW, cellH, gl.LEFT, 0.25 * cellH - 30);
  positions_.clear();
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= columns_; ++c) positions_.push_back(board.centre({c, r}));
  // The piece is presented at the canvas centre; a cell standing there (the middle of an odd
  // grid) stays empty, or the piece would cover a decoy or lie on its own shadow already.
  const pk::Vec2 centre{static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
  emptyCell_ = 0;
  for (int i = 1; i <= n; ++i) {
    const pk::Vec2 p = cellPosition(i);
    if (std::hypot(p.x - centre.x, p.y - centre.y) < baseScale_ * sombras::kFigureInk)
      emptyCell_ = i;
  }

  // 2. A new figure order; the true cell first of a fresh order of the cells.
  figures_.clear();
  for (int k = 1; k <= kFigures; ++k) figures_.push_back(k);
  shuffleTable(figures_);
  e.console().print("nuevoturno");
  // The home button stays above the board: a shadow it half covers may be a decoy, never the
  // one the child has to find.
  const pk::Bounds home = home_->contentBounds();
  const double half = baseScale_ * sombras::kFigureCanvas / 2;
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

  // 3. The turn's figure.
  ++figurePosition_;
  if (figurePosition_ > 98) {
    shuffleTable(figures_);
    figurePosition_ = 1;
  }
  figure_ = figures_.at(static_cast<size_t>(figurePosition_ - 1));

  // 4. The shadows: the true one upright, each decoy the figure and a second one, turned.
  drag_.reset();
  if (board_) board_->removeSelf();
  board_ = d.newGroup(&view());
  cells_.assign(static_cast<size_t>(n), nullptr);
  piece_ = {};
  auto shadowOf = [&](pk::Group& cell, int k, float rotation) {
    auto img = d.newImage(cell, figurePath(k));
    img->setFillColor(0, 0, 0);
    img->blur = kShadowBlur;
    img->blurY = kShadowBlur;
    img->rotation = rotation;
  };
  for (int i = 1; i <= n; ++i) {
    if (i == emptyCell_) continue;
    auto cell = d.newGroup(board_);
    cell->x = cellPosition(i).x;
    cell->y = cellPosition(i).y;
    cell->xScale = cell->yScale = static_cast<float>(baseScale_);
    if (i == trueCell_) {
      shadowOf(*cell, figure_, 0);
    } else {
      const auto angle = static_cast<float>(e.random().between(70, 270));
      int second = static_cast<int>(e.random().between(1, kFigures));
      if (second == figurePosition_) second = 1;
      if (second == figurePosition_) second = 2;
      shadowOf(*cell, figure_, angle);
      shadowOf(*cell, figures_.at(static_cast<size_t>(second - 1)), angle);
    }
    cells_[static_cast<size_t>(i - 1)] = cell;
  }

  // 5. One after another they fade in quickly; the end of the last brings the piece.
  int shown = 0;
  const int last = n - (emptyCell_ ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    if (i == emptyCell_) continue;
    ++shown;
    pk::TweenOptions o{.delay = 20.0 + 50.0 * shown, .time = 100};
    o.onStart = [this] { playEffect(kPop); };
    if (shown == last) o.onComplete = [this] { nuevacosa(); };
    e.tweens().from(cells_[static_cast<size_t>(i - 1)], {.alpha = 0.0f}, o);
  }

  // 6.
  home_->toFront();

  drag_ = std::make_unique<DragSnap>(e.tweens(), DragSnapOptions{
                                                     .snapRadius = double(snapRadius()),
                                                     .snapWhen = SnapWhen::Moving,
                                                     .returnMs = 500,
                                                     .returnEasing = pk::easing::outElastic,
                                                 });
  drag_->onPick = [this](int) {
    playEffect(kGrab);
    // Held, the piece rests at its base size: no grow-in, no pulse.
    holdPieceAtRest(engine().tweens(), piece_);
  };
  drag_->onSnap = [this](int, int) { pieceSnapped(); };
  drag_->onReturn = [this](int) { playEffect(kWrong); };
}

void Sombras::nuevacosa() {
  playEffect(kPresent);
  const Globals& gl = g();
  piece_ = makeFigurePiece(engine().display(), *board_, figure_, gl.ANCHO / 2, gl.ALTO / 2,
                           baseScale_, {.shadowDx = -10, .shadowDy = 10, .shadowAlpha = 0.2f});
  piece_.idn = trueCell_;
  // Only once it has grown in can it be grabbed; then it pulses.
  presentPiece(engine().tweens(), piece_, {.growMs = 400}, [this] { grown(); });
}

void Sombras::grown() {
  const Globals& gl = g();
  const pk::Vec2 centre{static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
  // Only the true shadow counts; the decoys are no targets at all.
  drag_->addPiece(trueCell_, piece_.group, centre, {{trueCell_, cellPosition(trueCell_)}});
}

void Sombras::pieceSnapped() {
  const pk::Vec2 at = cellPosition(trueCell_);
  HeartAward award;
  award.saveAfterAdding = true;
  heartAward(sombras::kHeartsPerTurn, at.x, at.y, award);
  CirculoEstrellas(at.x, at.y);
  piece_.shadow->visible = false;
  playEffect(kColoca);
  playEffect(kPlaced);
  turnTimer_ = performWithDelay(kWinAfterSnapMs, [this] { victoria(); });
}

void Sombras::victoria() {
  pk::Engine& e = engine();
  // 1. A fixed payout for the visit, whatever the awards added.
  g().PREMIO = sombras::kHeartsPerWin;
  // 2. The sixth correct turn wins.
  ++turnCounter_;
  if (turnCounter_ > sombras::kTurnsPerWin) {
    turnCounter_ = 1;
    const std::string next = app().games().nextInCycle(name());
    handOverTimer_ = winFlow(
        kHandOverMs, [this, next] { scenes().gotoScene(next, pk::SceneEffect::Fade, 500); });
  } else {
    turnTimer_ = performWithDelay(kNextTurnMs, [this] { nuevoturno(); });
  }
  // 3.
  if (g().SoundOn) playEffect(winSound(static_cast<int>(e.random().between(1, 6))));
}

void Sombras::CirculoEstrellas(double x, double y) {
  for (int i = 1; i <= 8; ++i) {
    SparkleBurst b;
    b.radiusRange = 100;
    b.particleRotation = 720;
    b.randomRotation = true;
    b.initScale = 0.1;
    b.endScale = 0.8;
    b.initAlpha = 1;
    b.endAlpha = 0;
    b.particleDuration = 1000;
    b.count = 1;
    b.prefix = "particle";
    b.kFrom = b.kTo = i;
    sparkleBurst(x, y, b);
  }
}

}  // namespace pimka
