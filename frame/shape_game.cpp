// The shape games' shared mechanism: the scene's look and sounds, the turn's music, the grid
// laid out on the visible screen, the targets fading in, the piece at the middle, the drag and
// snap, the snap's award and the hand-over along the shape cycle.
#include "frame/shape_game.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/board.hpp"
#include "frame/side_frames.hpp"

namespace pimka {

void ShapeGame::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  auto background = addBackground(view, table_.background, BackgroundStretch::None);
  if (gl.ANCHOt > 1280) {
    background->xScale = static_cast<float>(gl.ANCHOt / 1280);
    background->yScale = 1.2f;
  }
  if (!table_.sideFramesOnlyWhenWide || gl.LEFT < -60) addSideFrames(d, view, gl);

  HomeButton home = homePlace();
  home.pendingTimer = &handOverTimer_;
  home_ = addHomeButton(view, home);
  // A rebuild for a new screen shape: the old view's board and drag went with it; the game
  // lays its level out again on this view (restoreProgress).
  if (rebuilding()) {
    drag_.reset();
    board_.reset();
    piece_ = {};
  }
}

HomeButton ShapeGame::homePlace() const {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhome.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  return home;
}

double ShapeGame::gridLeftMargin() const {
  // A grid whose bottom-left cell reaches the home button's corner starts right of it.
  const double margin = table_.sideMargin;
  if (!table_.gridClearsHomeColumn) return margin;
  return std::max(margin, homeKeepOut(homePlace()).right - g().LEFT);
}

void ShapeGame::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  const ShapeGameSounds& s = table_.sounds;
  std::vector<std::string> effects = s.snapped;
  effects.insert(effects.end(), s.win.begin(), s.win.end());
  for (const std::string* p : {&s.grab, &s.wrong, &s.present, &s.button, &s.pop})
    effects.push_back(*p);
  // The series is drawn from at random; each of its sounds must be loaded to be heard.
  for (int k = 1; k <= s.seriesCount; ++k)
    effects.push_back(s.seriesPrefix + std::to_string(k) + ".mp3");
  loadSoundEffects(effects);
  // A rebuild keeps the turn in play: no new turn, no jingle; the music plays on (the
  // rebuild's clean-up leaves it).
  if (rebuilding()) return;
  if (table_.music == TurnMusic::OncePerVisit) playLevelMusic(randomMusic());
  nuevoturno();
}

pk::Vec2 ShapeGame::centre() const {
  const Globals& gl = g();
  return {static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2)};
}

void ShapeGame::turnMusic() {
  pk::Engine& e = engine();
  switch (table_.music) {
    case TurnMusic::MusicThenJingle:
      e.audio().stopAll();
      playLevelMusic(randomMusic());
      // Comes after playLevelMusic, which stops all audio and would cut the jingle off.
      playFromSeries();
      break;
    case TurnMusic::JingleThenMusic:
      e.audio().stopAll();
      playFromSeries();
      if (g().MusicOn) {
        // Not playLevelMusic: it would stop the jingle just begun.
        const int k = randomMusic();
        e.audio().play(e.audio().loadStream("mp3/musica" + std::to_string(k) + ".mp3"),
                       {.loops = -1});
      }
      break;
    case TurnMusic::OncePerVisit:
      break;
  }
}

void ShapeGame::playFromSeries() {
  const ShapeGameSounds& s = table_.sounds;
  if (g().SoundOn)
    playEffect(s.seriesPrefix +
               std::to_string(static_cast<int>(engine().random().between(1, s.seriesCount))) +
               ".mp3");
}

void ShapeGame::layOutCells(int rows, int columns) {
  const Globals& gl = g();
  const double margin = table_.sideMargin, leftMargin = gridLeftMargin();
  const double cellW = (gl.ANCHOt - margin - leftMargin) / columns;
  const double cellH = (gl.ALTOt + 60) / (rows + 0.5);
  const Board board(columns, rows, cellW, cellH, gl.LEFT + leftMargin, 0.25 * cellH - 30);
  positions_.clear();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) positions_.push_back(board.centre({c, r}));
}

void ShapeGame::newFigureOrder() {
  figures_.clear();
  for (int k = 1; k <= kFigures; ++k) figures_.push_back(k);
  shuffleTable(figures_);
}

pk::Group& ShapeGame::newBoard() {
  drag_.reset();
  if (board_) board_->removeSelf();
  board_ = engine().display().newGroup(&view());
  board_->name = "field";
  piece_ = {};
  return *board_;
}

void ShapeGame::placeAtCell(pk::DisplayObject& target, int i, double scale) const {
  target.x = cellAt(i).x;
  target.y = cellAt(i).y;
  target.xScale = target.yScale = static_cast<float>(scale);
}

// Null entries take no delay slot. With base 50, step 100 and fade 800, the list {A, null, B}
// starts A at 150 ms and B at 250 ms, and nuevacosa runs at about 1050 ms. If every entry is null,
// no fade starts and nuevacosa is not called from here.
void ShapeGame::fadeInTargets(const std::vector<std::shared_ptr<pk::DisplayObject>>& targets) {
  int last = 0;
  for (const auto& t : targets)
    if (t) ++last;
  int shown = 0;
  for (const auto& t : targets) {
    if (!t) continue;
    ++shown;
    pk::TweenOptions o{.delay = table_.fadeDelayBase + table_.fadeDelayStep * shown,
                       .time = table_.fadeMs};
    o.onStart = [this] { playEffect(table_.sounds.pop); };
    // The last target is found by counting, not by list position, because the list may end in null
    // entries.
    if (shown == last) o.onComplete = [this] { nuevacosa(); };
    engine().tweens().from(t, {.alpha = 0.0f}, o);
  }
}

void ShapeGame::newDrag(double snapRadius) {
  drag_ = std::make_unique<DragSnap>(engine().tweens(), DragSnapOptions{
                                                            .snapRadius = snapRadius,
                                                            .snapWhen = SnapWhen::Moving,
                                                            .returnMs = 500,
                                                            .returnEasing = pk::easing::outElastic,
                                                        });
  drag_->onPick = [this](int) {
    playEffect(table_.sounds.grab);
    // Held, the piece rests at its base size: no grow-in, no pulse.
    holdPieceAtRest(engine().tweens(), piece_);
  };
  drag_->onSnap = [this](int target, int) {
    rightMove();
    pieceSnapped(target);
  };
  drag_->onReturn = [this](int) {
    playWrongEffect(table_.sounds.wrong);
    // Let go where it does not fit: it rocks on its way home, a puff where it was let go.
    if (piece_.group) wrongMove(piece_.group.get(), piece_.group->localToContent({0, 0}));
  };
}

void ShapeGame::demoTo(pk::Vec2 at) {
  demoTo_ = at;
  howToPlay([this]() -> std::optional<DemoMove> {
    if (!piece_.group || !board_ || piece_.group->removed() || !drag_) return std::nullopt;
    if (drag_->heldPiece() >= 0 || drag_->isPlaced(piece_.idn)) return std::nullopt;
    return DemoMove::drag(piece_.group->localToContent({0, 0}), board_->localToContent(demoTo_));
  });
}

FigurePieceLook ShapeGame::pieceLook(int) const {
  return table_.pieceLook;
}

void ShapeGame::presentFigure(int k, int target, double scale, std::function<void()> grown) {
  playEffect(table_.sounds.present);
  const pk::Vec2 c = presentationPoint();
  // In the board's group, so it is drawn above the targets.
  piece_ = makeFigurePiece(engine().display(), *board_, k, c.x, c.y, scale, pieceLook(k));
  piece_.idn = target;
  presentPiece(engine().tweens(), piece_, presentationOf(piece_), std::move(grown));
}

void ShapeGame::presentFigureAtRest(int k, int target, double scale) {
  const pk::Vec2 c = presentationPoint();
  piece_ = makeFigurePiece(engine().display(), *board_, k, c.x, c.y, scale, pieceLook(k));
  piece_.idn = target;
  const Presentation p = presentationOf(piece_);
  FigurePiece rest = piece_;
  rest.XS = piece_.XS * p.restShare;
  rest.YS = piece_.YS * p.restShare;
  piece_.group->xScale = static_cast<float>(rest.XS);
  piece_.group->yScale = static_cast<float>(rest.YS);
  pulsePiece(engine().tweens(), rest, p);
}

FigurePiece ShapeGame::placedFigure(int k, int target, pk::Vec2 at, double scale) {
  FigurePiece p = makeFigurePiece(engine().display(), *board_, k, at.x, at.y, scale, pieceLook(k));
  p.idn = target;
  p.shadow->visible = false;
  if (drag_) drag_->addPlaced(target, p.group, at);
  return p;
}

// Needs a piece from presentFigure, because its shadow is dereferenced below.
void ShapeGame::celebrateSnap(pk::Vec2 at) {
  HeartAward award;
  award.saveAfterAdding = table_.saveAfterAward;
  if (table_.awardBeforeSparkles) {
    heartAward(table_.heartsPerPiece, at.x, at.y, award);
    CirculoEstrellas(at.x, at.y);
  } else {
    CirculoEstrellas(at.x, at.y);
    heartAward(table_.heartsPerPiece, at.x, at.y, award);
  }
  // The piece lies on its target and takes no more touches.
  piece_.shadow->visible = false;
  for (const std::string& s : table_.sounds.snapped) playEffect(s);
}

void ShapeGame::handOver() {
  const std::string next = app().games().nextInCycle(name());
  // The name is captured by value, as the callback runs long after this function returns. The
  // timer is kept in the member that the home button watches.
  handOverTimer_ =
      winFlow(kHandOverMs, [this, next] { scenes().gotoScene(next, pk::SceneEffect::Fade, 500); });
}

void ShapeGame::CirculoEstrellas(double x, double y) {
  sparkleRing(x, y, table_.ring);
}

}  // namespace pimka
