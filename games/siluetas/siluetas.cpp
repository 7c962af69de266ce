// Silhouettes: the turn (dotted outlines fading in one by one), the pieces presented one at a
// time, the snap onto the piece's own outline after which both shrink away, and the win with
// its hand-over to the next shape game. Dragging comes from the frame's DragSnap, pieces from
// figure_piece.
#include "games/siluetas/siluetas.hpp"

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

constexpr const char* kBackground = "images/fondo2.png";
constexpr const char* kPlaced = "mp3/click6.mp3";
constexpr const char* kConfirm = "mp3/confirm2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win4.mp3";
constexpr const char* kGrab = "mp3/click10.mp3";
constexpr const char* kWrong = "mp3/wrong5.mp3";
constexpr const char* kPresent = "mp3/positive1.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kPop = "mp3/pop2.mp3";
constexpr double kShrinkAfterMs = 300, kShrinkMs = 300;
constexpr int kFigures = 99;

std::string jingle(int k) {
  return "mp3/positive" + std::to_string(k) + ".mp3";
}

}  // namespace

void Siluetas::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  auto background = addBackground(view, kBackground, BackgroundStretch::None);
  if (gl.ANCHOt > 1280) {
    background->xScale = static_cast<float>(gl.ANCHOt / 1280);
    background->yScale = 1.2f;
  }
  // The side frames only where the margins are wide enough to hold them.
  if (gl.LEFT < -60) {
    addSideFrames(d, view, gl);
  }

  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.pendingTimer = &handOverTimer_;
  home_ = addHomeButton(view, home);
}

void Siluetas::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  std::vector<std::string> effects = {kPlaced, kConfirm, kAplausos, kWin, kGrab,
                                      kWrong,  kPresent, kButton,   kPop};
  // The turn's jingle is one of five; each must be loaded to be heard.
  for (int k = 1; k <= 5; ++k) effects.push_back(jingle(k));
  loadSoundEffects(effects);
  nuevoturno();
}

void Siluetas::nuevoturno() {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  cancelTimer(nextTimer_);

  // 1. Grid, places (a 50-unit margin each side) and size; a new figure order.
  grid_ = siluetas::gridFor(gl.nivel, gl.LEFT, gl.ALTOt);
  const double cellW = (gl.ANCHOt - 2 * siluetas::kSideMargin) / grid_.columns;
  const double cellH = (gl.ALTOt + 60) / (grid_.rows + 0.5);
  const Board board(grid_.columns, grid_.rows, cellW, cellH, gl.LEFT + siluetas::kSideMargin,
                    0.25 * cellH - 30);
  positions_.clear();
  for (int r = 1; r <= grid_.rows; ++r)
    for (int c = 1; c <= grid_.columns; ++c) positions_.push_back(board.centre({c, r}));
  figures_.clear();
  for (int k = 1; k <= kFigures; ++k) figures_.push_back(k);
  shuffleTable(figures_);

  // 2. The jingle, then the music.
  e.audio().stopAll();
  if (gl.SoundOn) playEffect(jingle(static_cast<int>(e.random().between(1, 5))));
  if (gl.MusicOn) {
    // Not playLevelMusic: it would stop the jingle just begun.
    const int k = randomMusic();
    e.audio().play(e.audio().loadStream("mp3/musica" + std::to_string(k) + ".mp3"), {.loops = -1});
  }

  // 3.
  e.console().print("nuevoturno");

  // 4. The placed group first (drawn below), then the outlines' group.
  drag_.reset();
  if (placed_) placed_->removeSelf();
  if (board_) board_->removeSelf();
  placed_ = d.newGroup(&view());
  board_ = d.newGroup(&view());
  outlines_.clear();
  piece_ = {};
  const int n = grid_.cells();
  for (int i = 1; i <= n; ++i) {
    auto outline = d.newImage(board_, figureOutlinePath(figureOf(i)));
    outline->x = positions_[static_cast<size_t>(i - 1)].x;
    outline->y = positions_[static_cast<size_t>(i - 1)].y;
    outline->xScale = outline->yScale = static_cast<float>(grid_.baseScale);
    outlines_.push_back(outline);
  }

  // 5. One after another they fade in (50 ms apart); the end of the last brings the first piece.
  for (int i = 1; i <= n; ++i) {
    pk::TweenOptions o{.delay = 50.0 * i, .time = 800};
    o.onStart = [this] { playEffect(kPop); };
    if (i == n) o.onComplete = [this] { nuevacosa(); };
    e.tweens().from(outlines_[static_cast<size_t>(i - 1)], {.alpha = 0.0f}, o);
  }

  // 6. The presentation order; the home button above the board.
  presented_ = 0;
  order_.clear();
  for (int i = 1; i <= n; ++i) order_.push_back(i);
  shuffleTable(order_);
  home_->toFront();

  drag_ = std::make_unique<DragSnap>(e.tweens(), DragSnapOptions{
                                                     .snapRadius = double(grid_.snapRadius),
                                                     .snapWhen = SnapWhen::Moving,
                                                     .returnMs = 500,
                                                     .returnEasing = pk::easing::outElastic,
                                                 });
  drag_->onPick = [this](int) {
    playEffect(kGrab);
    // Held, the piece rests at its base size: no grow-in, no pulse.
    holdPieceAtRest(engine().tweens(), piece_);
  };
  drag_->onSnap = [this](int target, int) { pieceSnapped(target); };
  drag_->onReturn = [this](int) { playEffect(kWrong); };
}

void Siluetas::nuevacosa() {
  // 1. Every piece placed: the win.
  ++presented_;
  if (presented_ > grid_.cells()) {
    nextTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  // 2-4. The piece for the next target, in the outlines' group so it is drawn above them.
  playEffect(kPresent);
  const int t = order_.at(static_cast<size_t>(presented_ - 1));
  const int k = figureOf(t);
  const Globals& gl = g();
  const pk::Vec2 centre{static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
  piece_ = makeFigurePiece(engine().display(), *board_, k, centre.x, centre.y, grid_.baseScale,
                           {.shadowDx = -10, .shadowDy = 10, .shadowAlpha = 0.2f});
  piece_.idn = t;
  // 5. It grows in, then pulses. 6. It can be picked up at once.
  presentPiece(engine().tweens(), piece_, {.growMs = 800});
  drag_->addPiece(t, piece_.group, centre, {{t, targetPosition(t)}});
}

void Siluetas::pieceSnapped(int target) {
  const pk::Vec2 at = targetPosition(target);
  // 1. The piece lies on its outline and takes no more touches. 2. The award (which saves
  // the profile), then the sparkles.
  HeartAward award;
  award.saveAfterAdding = true;
  heartAward(siluetas::kHeartsPerPiece, at.x, at.y, award);
  CirculoEstrellas(at.x, at.y);
  // 3. No shadow; the piece goes below the outlines.
  piece_.shadow->visible = false;
  placed_->insert(piece_.group);
  // 4.
  playEffect(kPlaced);
  playEffect(kConfirm);
  // 5. The pair shrinks away.
  const pk::DisplayRef pair[] = {piece_.group, outlines_.at(static_cast<size_t>(target - 1))};
  for (const pk::DisplayRef& gone : pair) {
    engine().tweens().to(gone, {.xScale = 0.2f, .yScale = 0.2f, .alpha = 0.0f},
                         {.delay = kShrinkAfterMs, .time = kShrinkMs});
  }
  // 6.
  nextTimer_ = performWithDelay(kNextPieceMs, [this] { nuevacosa(); });
}

void Siluetas::victoria() {
  engine().audio().stopAll();
  playEffect(kAplausos);
  playEffect(kWin);
  // PREMIO stays as the awards made it: 5 hearts a placed piece.
  ++winCounter_;
  if (winCounter_ > 3 && g().nivel < 3) {
    ++g().nivel;
    winCounter_ = 1;
  }
  const std::string next = app().games().nextInCycle(name());
  handOverTimer_ =
      winFlow(kHandOverMs, [this, next] { scenes().gotoScene(next, pk::SceneEffect::Fade, 500); });
}

void Siluetas::CirculoEstrellas(double x, double y) {
  sparkleRing(x, y,
              {.count = 30,
               .radius = 50,
               .radiusRange = 10,
               .initScale = 0.1,
               .endScale = 0.9,
               .initAlpha = 1,
               .endAlpha = 0});
}

}  // namespace pimka
