// Symmetry: the turn (half figures fading in one by one), the other halves presented one at a
// time, the snap that completes a figure, and the win with its hand-over to the next shape
// game. Dragging comes from the frame's DragSnap, pieces from figure_piece.
#include "games/simetria/simetria.hpp"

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

constexpr const char* kBackground = "images/fondo3.png";
constexpr const char* kMask = "images/mascara.png";
constexpr const char* kColoca = "mp3/coloca5.mp3";
constexpr const char* kPlaced = "mp3/positive2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win1.mp3";
constexpr const char* kGrab = "mp3/switch.mp3";
constexpr const char* kWrong = "mp3/wrong7.mp3";
constexpr const char* kPresent = "mp3/positive10.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kPop = "mp3/pop4.mp3";
constexpr int kFigures = 99;

std::string jingle(int k) {
  return "mp3/positive" + std::to_string(k) + ".mp3";
}

}  // namespace

void Simetria::create(pk::Group& view) {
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

void Simetria::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  std::vector<std::string> effects = {kColoca, kPlaced,  kAplausos, kWin, kGrab,
                                      kWrong,  kPresent, kButton,   kPop};
  // The turn's jingle is one of five; each must be loaded to be heard.
  for (int k = 1; k <= 5; ++k) effects.push_back(jingle(k));
  loadSoundEffects(effects);
  nuevoturno();
}

void Simetria::nuevoturno() {
  engine().console().print("nuevoturno");
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  cancelTimer(nextTimer_);

  // 1. The jingle, then the music.
  e.audio().stopAll();
  if (gl.SoundOn) playEffect(jingle(static_cast<int>(e.random().between(1, 5))));
  if (gl.MusicOn) {
    // Not playLevelMusic: it would stop the jingle just begun.
    const int k = randomMusic();
    e.audio().play(e.audio().loadStream("mp3/musica" + std::to_string(k) + ".mp3"), {.loops = -1});
  }

  // 2. Grid, places and size.
  grid_ = simetria::gridFor(gl.nivel);
  const double cellW = gl.ANCHOt / grid_.columns;
  const double cellH = (gl.ALTOt + 60) / (grid_.rows + 0.5);
  const Board board(grid_.columns, grid_.rows, cellW, cellH, gl.LEFT, 0.25 * cellH - 30);
  positions_.clear();
  for (int r = 1; r <= grid_.rows; ++r)
    for (int c = 1; c <= grid_.columns; ++c) positions_.push_back(board.centre({c, r}));

  // 3. A new figure order.
  figures_.clear();
  for (int k = 1; k <= kFigures; ++k) figures_.push_back(k);
  shuffleTable(figures_);

  // 4. The targets: the whole figure's hole, faint, and above it the figure under the half
  // mask.
  if (!mask_) mask_ = d.newMask(kMask);
  drag_.reset();
  if (board_) board_->removeSelf();
  board_ = d.newGroup(&view());
  targets_.clear();
  piece_ = {};
  const int n = grid_.cells();
  for (int i = 1; i <= n; ++i) {
    const int k = figureOf(i);
    auto target = d.newGroup(board_);
    auto faint = d.newImage(target, figureHolePath(k));
    faint->alpha = 0.1f;
    auto half = d.newImage(target, figurePath(k));
    half->mask = mask_;
    half->maskRotation = targetMaskRotation(k);
    target->x = positions_[static_cast<size_t>(i - 1)].x;
    target->y = positions_[static_cast<size_t>(i - 1)].y;
    target->xScale = target->yScale = static_cast<float>(grid_.baseScale);
    targets_.push_back(target);
  }

  // 5. One after another they fade in; the end of the last brings the first piece.
  for (int i = 1; i <= n; ++i) {
    pk::TweenOptions o{.delay = 50.0 + 100.0 * i, .time = 800};
    o.onStart = [this] { playEffect(kPop); };
    if (i == n) o.onComplete = [this] { nuevacosa(); };
    e.tweens().from(targets_[static_cast<size_t>(i - 1)], {.alpha = 0.0f}, o);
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

void Simetria::nuevacosa() {
  // 1. Every piece placed: the win.
  ++presented_;
  if (presented_ > grid_.cells()) {
    nextTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  // 2-4. The piece for the next target, in the targets' group so it is drawn above them.
  playEffect(kPresent);
  const int t = order_.at(static_cast<size_t>(presented_ - 1));
  const int k = figureOf(t);
  const Globals& gl = g();
  const pk::Vec2 centre{static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
  piece_ = makeFigurePiece(engine().display(), *board_, k, centre.x, centre.y, grid_.baseScale,
                           {.shadowDx = -15,
                            .shadowDy = 15,
                            .shadowAlpha = 0.3f,
                            .mask = mask_,
                            .maskRotation = pieceMaskRotation(k)});
  piece_.idn = t;
  // 5. It grows in, then pulses. 6. It can be picked up at once.
  presentPiece(engine().tweens(), piece_, {.growMs = 800});
  drag_->addPiece(t, piece_.group, centre, {{t, targetPosition(t)}});
}

void Simetria::pieceSnapped(int target) {
  const pk::Vec2 at = targetPosition(target);
  // The two halves meet as one figure; the piece takes no more touches.
  CirculoEstrellas(at.x, at.y);
  heartAward(simetria::kHeartsPerPiece, at.x, at.y);
  piece_.shadow->visible = false;
  playEffect(kColoca);
  playEffect(kPlaced);
  nextTimer_ = performWithDelay(kNextPieceMs, [this] { nuevacosa(); });
}

void Simetria::victoria() {
  engine().audio().stopAll();
  playEffect(kWin);
  playEffect(kAplausos);
  // PREMIO stays as the awards made it: 5 hearts a placed half.
  ++winCounter_;
  if (winCounter_ > 3 && g().nivel < 3) {
    ++g().nivel;
    winCounter_ = 1;
  }
  const std::string next = app().games().nextInCycle(name());
  handOverTimer_ =
      winFlow(kHandOverMs, [this, next] { scenes().gotoScene(next, pk::SceneEffect::Fade, 500); });
}

void Simetria::CirculoEstrellas(double x, double y) {
  sparkleRing(x, y,
              {.count = 30,
               .radius = 90,
               .radiusRange = 80,
               .initScale = 0.4,
               .endScale = 1,
               .initAlpha = 1,
               .endAlpha = 0});
}

}  // namespace pimka
