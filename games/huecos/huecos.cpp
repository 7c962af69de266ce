// Shape holes: the turn (holes fading in one by one), the pieces presented one at a time, the
// snap into the piece's own hole while it is dragged, and the win with its hand-over to the
// next shape game. Dragging comes from the frame's DragSnap, pieces from figure_piece.
#include "games/huecos/huecos.hpp"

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

constexpr const char* kBackground = "images/fondo1.png";
constexpr const char* kColoca = "mp3/coloca1.mp3";
constexpr const char* kEstrellas = "mp3/estrellas.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win6.mp3";
constexpr const char* kGrab = "mp3/click7.mp3";
constexpr const char* kWrong = "mp3/wrong5.mp3";
constexpr const char* kPresent = "mp3/confirm2.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kPop = "mp3/pop3.mp3";
constexpr int kFigures = 99;

std::string jingle(int k) {
  return "mp3/positive" + std::to_string(k) + ".mp3";
}

}  // namespace

void Huecos::create(pk::Group& view) {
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

void Huecos::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  std::vector<std::string> effects = {kColoca, kEstrellas, kAplausos, kWin, kGrab,
                                      kWrong,  kPresent,   kButton,   kPop};
  // The turn's jingle is one of five; each must be loaded to be heard.
  for (int k = 1; k <= 5; ++k) effects.push_back(jingle(k));
  loadSoundEffects(effects);
  nuevoturno();
}

void Huecos::nuevoturno() {
  engine().console().print("nuevoturno");
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  cancelTimer(nextTimer_);

  // 1. Music and the jingle.
  e.audio().stopAll();
  playLevelMusic(randomMusic());
  if (gl.SoundOn) playEffect(jingle(static_cast<int>(e.random().between(1, 5))));

  // 2. Grid, places and size.
  grid_ = huecos::gridFor(gl.nivel);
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

  // 4. The holes: a faint copy, and above it one multiplied into the backdrop.
  drag_.reset();
  if (board_) board_->removeSelf();
  board_ = d.newGroup(&view());
  holes_.clear();
  piece_ = {};
  const int n = grid_.cells();
  for (int i = 1; i <= n; ++i) {
    const int k = figureOf(i);
    auto hole = d.newGroup(board_);
    auto faint = d.newImage(hole, figureHolePath(k));
    faint->alpha = 0.3f;
    auto deep = d.newImage(hole, figureHolePath(k));
    deep->blendMode = pk::BlendMode::Multiply;
    hole->x = positions_[static_cast<size_t>(i - 1)].x;
    hole->y = positions_[static_cast<size_t>(i - 1)].y;
    hole->xScale = hole->yScale = static_cast<float>(grid_.baseScale);
    holes_.push_back(hole);
  }

  // 5. One after another they fade in; the end of the last brings the first piece.
  for (int i = 1; i <= n; ++i) {
    pk::TweenOptions o{.delay = 50.0 + 100.0 * i, .time = 800};
    o.onStart = [this] { playEffect(kPop); };
    if (i == n) o.onComplete = [this] { nuevacosa(); };
    e.tweens().from(holes_[static_cast<size_t>(i - 1)], {.alpha = 0.0f}, o);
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

void Huecos::nuevacosa() {
  // 1. Every piece placed: the win.
  ++presented_;
  if (presented_ > grid_.cells()) {
    nextTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  // 2-4. The piece for the next target, in the holes' group so it is drawn above them.
  playEffect(kPresent);
  const int t = order_.at(static_cast<size_t>(presented_ - 1));
  const int k = figureOf(t);
  const Globals& gl = g();
  const pk::Vec2 centre{static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
  piece_ = makeFigurePiece(engine().display(), *board_, k, centre.x, centre.y, grid_.baseScale,
                           {.shadowDx = -25, .shadowDy = 25, .shadowAlpha = 0.3f});
  piece_.idn = t;
  // 5. It grows in, then pulses. 6. It can be picked up at once.
  presentPiece(engine().tweens(), piece_, {.growMs = 800});
  drag_->addPiece(t, piece_.group, centre, {{t, targetPosition(t)}});
}

void Huecos::pieceSnapped(int target) {
  const pk::Vec2 at = targetPosition(target);
  // 1-2. The hole fades back; the piece lies on it and takes no more touches.
  hole(target)->alpha = 0.2f;
  // 3-4.
  CirculoEstrellas(at.x, at.y);
  heartAward(huecos::kHeartsPerPiece, at.x, at.y);
  // 5-6.
  piece_.shadow->visible = false;
  playEffect(kColoca);
  playEffect(kEstrellas);
  // 7.
  nextTimer_ = performWithDelay(kNextPieceMs, [this] { nuevacosa(); });
}

void Huecos::victoria() {
  engine().audio().stopAll();
  playEffect(kAplausos);
  playEffect(kWin);
  // A fixed payout, whatever the five-heart awards of the turn added.
  g().PREMIO = huecos::kHeartsPerWin;
  ++winCounter_;
  if (winCounter_ > 3 && g().nivel < 3) {
    ++g().nivel;
    winCounter_ = 1;
  }
  const std::string next = app().games().nextInCycle(name());
  handOverTimer_ =
      winFlow(kHandOverMs, [this, next] { scenes().gotoScene(next, pk::SceneEffect::Fade, 500); });
}

void Huecos::CirculoEstrellas(double x, double y) {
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
