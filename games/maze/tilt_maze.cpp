// The tilt maze: the level's size and theme, the walls as bodies under their pictures, the
// ball rolled by tilt or pulled by a finger, the flag and the win. Hearts, music, the home
// button and the win flow come from the frame; the maze itself from the generator.
#include "games/maze/tilt_maze.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/screen_metrics.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/physics/touch_drag.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr int kWinSounds = 6;  // "mp3/win1.mp3" .. "mp3/win6.mp3"

// The world's gravity when no game has set one (what the physics starts with).
constexpr float kRestingGravityY = 9.8f;

std::string winSound(int k) {
  return "mp3/win" + std::to_string(k) + ".mp3";
}

std::string themed(const char* stem, int theme) {
  return std::string("maze/") + stem + std::to_string(theme) + ".png";
}

}  // namespace

TiltMaze::TiltMaze(App& app)
    : GameScene(app),
      generator_([this](const std::string& line) { engine().console().print(line); }) {}

TiltMaze::~TiltMaze() = default;

TiltMaze::Level TiltMaze::levelFor(int nEscena, double anchoT, double altoT, bool littleOnes) {
  Level l;
  l.factor = static_cast<int>(std::floor(anchoT / altoT * 100));
  if (littleOnes) {
    // Not from the screen's shape: a wide screen would hand a three-year-old more maze.
    const int step = (std::clamp(nEscena, 1, 20) - 1) / 4;
    l.ny = 6 + step;
    l.nx = 8 + step;
  } else {
    l.ny = 8 + static_cast<int>(std::floor(nEscena / 2.5));
    l.nx = static_cast<int>(std::floor(l.ny * l.factor / 100.0)) + 1;
  }
  l.theme = std::clamp(static_cast<int>(std::ceil(nEscena / 3.0)), 1, 6);
  l.scale = std::min(anchoT / ((l.nx + 0.5) * kCell), altoT / ((l.ny + 0.5) * kCell));
  return l;
}

pk::Vec2 TiltMaze::cellCentre(int row, int column) {
  // The cell's inside runs from its left wall (x 44 + 12) to the next one, and from its top
  // wall (y 28 + 12) to the next one.
  return {static_cast<float>((column - 1) * kCell + 56 + 52),
          static_cast<float>((row - 1) * kCell + 40 + 52)};
}

void TiltMaze::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    engine().input().setAccelerometerRate(100);
    build();
    return;
  }
  engine().console().print("did scene Maze");
  std::vector<std::string> effects{kAplausos};
  for (int k = 1; k <= kWinSounds; ++k) effects.push_back(winSound(k));
  loadSoundEffects(effects);
  home_ = addHomeButton(view(), homeOptions());
}

HomeButton TiltMaze::homeOptions() {
  const Globals& gl = g();
  HomeButton home;
  home.image = "bhomex.png";
  home.pressedImage = "bhomep.png";
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  home.scale = 0.9;
  home.alpha = 0.9;
  home.pendingTimer = &winTimer_;
  return home;
}

TiltMaze::Placement TiltMaze::placeMaze(const Level& level, const Area& safe, const Area& keepOut) {
  // The maze is one rectangle and the home button owns the bottom-left corner: the maze
  // takes the safe area's room right of that corner (the full height) or above it (the full
  // width), whichever lets it be drawn larger, and is centred along the other way.
  // What is drawn: the walls from their outer edges, the flag at its largest pulse.
  const Area drawn{kDrawnLeft, kDrawnTop, level.nx * kCell + kDrawnRight,
                   level.ny * kCell + kDrawnBottom};
  const double w = drawn.width(), h = drawn.height();
  const Area beside{std::max(safe.left, keepOut.right), safe.top, safe.right, safe.bottom};
  const Area above{safe.left, safe.top, safe.right, std::min(safe.bottom, keepOut.top)};
  const double sBeside = fitScale(w, h, beside, 1e9), sAbove = fitScale(w, h, above, 1e9);
  const Area& room = sBeside >= sAbove ? beside : above;
  const double s = std::max(sBeside, sAbove);
  return {s, room.left + (room.width() - w * s) / 2 - drawn.left * s,
          room.top + (room.height() - h * s) / 2 - drawn.top * s};
}

void TiltMaze::hide(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) stopPlay();
  GameScene::hide(phase);
}

void TiltMaze::stopPlay() {
  playing_ = false;
  if (drag_) drag_->release();
  removeFrameListener(frame_);
  removeAccelerometerListener(tilt_);
  frame_ = {};
  tilt_ = {};
  // Nothing of this world is left for the next scene: no body, and gravity as it was.
  pk::Physics& physics = engine().physics();
  physics.stop();
  physics.setGravity(0, kRestingGravityY);
}

void TiltMaze::build() {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();

  // A level of its own world: whatever ran before (the celebration's falling things, another
  // game) leaves no body, scale or gravity behind.
  stopPlay();
  tocada_ = false;
  pk::Physics& physics = e.physics();
  physics.setScale(kUnitsPerMetre);
  physics.setGravity(0, 0);

  // Music (a rebuild for a new screen shape goes on with the level's tune).
  if (!rebuilding()) music_ = randomMusic();
  playLevelMusic(music_);

  // The level's shape. A rebuild keeps the maze in play (its size comes from the shape the
  // level began on) and only fits it to the new shape.
  if (!rebuilding()) {
    level_ = levelFor(gl.nEscena, gl.ANCHOt, gl.ALTOt, app().littleOnes());
    e.console().print("factorescala=" + std::to_string(level_.factor));
    e.console().print("nx=" + std::to_string(level_.nx));
    e.console().print("ny=" + std::to_string(level_.ny));
  }

  // Background tiles from the left edge of the visible area, so a very wide screen is
  // covered too, and from its top.
  tilesLayer_ = d.newGroup(&view());
  tiles_.clear();
  const int across = static_cast<int>(std::floor(gl.ANCHOt / kTile + 2));
  const int down = static_cast<int>(std::floor(std::max(gl.ALTO, gl.ALTOt) / kTile + 2));
  for (int i = 1; i <= across; ++i) {
    for (int j = 1; j <= down; ++j) {
      auto t = d.newImage(tilesLayer_, themed("fondo", level_.theme));
      t->x = static_cast<float>(gl.LEFT + (i - 1.5) * kTile);
      t->y = static_cast<float>(gl.TOP + (j - 1.5) * kTile);
      tiles_.push_back(t);
    }
  }
  tilesLayer_->toBack();

  // A fresh maze group, transparent, scaled to fit, its origin at the visible left edge.
  maze_ = d.newGroup(&view());
  maze_->name = "field";
  maze_->alpha = 0;
  const Placement at = placeMaze(level_, safeArea(gl), homeKeepOut(homeOptions()));
  level_.scale = at.scale;
  maze_->xScale = maze_->yScale = static_cast<float>(level_.scale);
  maze_->x = static_cast<float>(at.x);
  maze_->y = static_cast<float>(at.y);

  // The walls, seeded from the app's generator so a seeded run repeats its maze; the
  // entrance and the exit are closed again (the flag stands in the exit).
  if (!rebuilding()) {
    generator_.seed(static_cast<uint64_t>(e.random().between(1, 2147483646)));
    walls_ = generator_.newMaze(level_.nx, level_.ny);
    walls_.cell(1, 1).left_wall = true;
    walls_.cell(level_.nx, level_.ny).right_wall = true;
  }

  // The walls, the flag and the ball, and a layer for the awards above them.
  buildWalls();
  newgoals();
  newball();
  awardLayer_ = d.newGroup(&view());

  e.console().print("ANCHOt= " + formatNumber(gl.ANCHOt));
  e.console().print("nx*sx= " + formatNumber((level_.nx + 0.5) * kCell * level_.scale));
  e.console().print("scaleLab=" + formatNumber(level_.scale));

  // Fade in, then play; after a rebuild play goes on at once (restoreProgress).
  if (rebuilding()) {
    maze_->alpha = 1;
    return;
  }
  e.tweens().to(maze_, {.alpha = 1.0f}, {.time = kFadeInMs, .onComplete = [this] { bodyball(); }});
}

bool TiltMaze::keepsLevel() const {
  // The ball in play: while the maze fades in it has no body yet, and once the flag is
  // reached the level is on its way to the win, which cannot be taken up halfway.
  return playing_ && !tocada_ && ball_ && ballBody_;
}

std::any TiltMaze::keepProgress() {
  KeptBall kept;
  kept.x = ball_->x;
  kept.y = ball_->y;
  kept.rotation = ball_->rotation;
  kept.velocity = ballBody_.getLinearVelocity();
  kept.spin = ballBody_.getAngularVelocity();
  kept.scale = level_.scale;
  kept.gravity = engine().physics().gravity();
  kept.bestWay = bestWay_;
  return kept;
}

void TiltMaze::restoreProgress(const std::any& progress) {
  const auto* kept = std::any_cast<KeptBall>(&progress);
  if (!kept || !ball_) return;
  // The ball where it was in the maze (a finger pulling it has let go: it lies there), then
  // its body, rolling on at the same pace through the maze drawn at its new size.
  ball_->x = kept->x;
  ball_->y = kept->y;
  ball_->rotation = kept->rotation;
  bodyball();
  const auto k = static_cast<float>(level_.scale / kept->scale);
  ballBody_.setLinearVelocity(kept->velocity.x * k, kept->velocity.y * k);
  ballBody_.setAngularVelocity(kept->spin);
  engine().physics().setGravity(kept->gravity.x, kept->gravity.y);
  bestWay_ = kept->bestWay;
}

void TiltMaze::addWall(double rx, double ry, double rw, double rh, double ix, double iy,
                       bool upright) {
  pk::Display& d = engine().display();
  auto body = d.newRect(maze_.get(), static_cast<float>(rx), static_cast<float>(ry),
                        static_cast<float>(rw), static_cast<float>(rh));
  body->visible = false;
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Static;
  o.friction = 0.5f;
  o.bounce = 0.1f;
  engine().physics().addBody(body, o);
  wallBodies_.push_back(body);

  auto image = d.newImage(maze_.get(), themed("top", level_.theme));
  image->x = static_cast<float>(ix);
  image->y = static_cast<float>(iy);
  if (upright) {
    image->yScale = -1;  // mirrored top to bottom, then turned
    image->rotation = -90;
    // The picture is drawn for a kWallLength-long bar; an upright wall's body is 140 or 152
    // long.
    image->xScale = static_cast<float>(rh / maze_layout::kWallLength);
  } else {
    image->xScale = static_cast<float>(rw / maze_layout::kWallLength);
  }
  wallImages_.push_back(image);
}

void TiltMaze::buildWalls() {
  wallBodies_.clear();
  wallImages_.clear();
  const int nx = level_.nx, ny = level_.ny;
  for (int r = 1; r <= ny; ++r) {
    for (int c = 1; c <= nx; ++c) {
      const MazeCell& cell = walls_.cell(c, r);
      const double x0 = (c - 1) * kCell, y0 = (r - 1) * kCell;
      if (cell.top_wall) addWall(x0 + 102, y0 + 28, 144, 24, x0 + 96, y0 + 32, false);
      if (cell.left_wall) addWall(x0 + 44, y0 + 86, 24, 140, x0 + 40, y0 + 88, true);
      if (r > 1 && c > 1 && !cell.top_wall && walls_.cell(c - 1, r).top_wall &&
          walls_.cell(c, r - 1).left_wall) {
        const double xl = (c - 2) * kCell;
        addWall(xl + 102, y0 + 28, 140, 24, xl + 112, y0 + 32, false);
      }
    }
  }
  for (int r = 1; r <= ny - 1; ++r) {
    if (!walls_.cell(nx, r).right_wall) continue;
    const double x = kCell * nx + 40, y = (r - 1) * kCell + 88;
    addWall(x, y, 24, 152, x, y, true);
  }
  for (int c = 1; c <= nx; ++c) {
    if (!walls_.cell(c, ny).bottom_wall) continue;
    const double x0 = (c - 1) * kCell;
    addWall(x0 + 102, kCell * ny + 28, 152, 24, x0 + 96, kCell * ny + 32, false);
  }
}

void TiltMaze::newgoals() {
  flag_ = engine().display().newImage(maze_.get(), "maze/bandera.png");
  flag_->x = static_cast<float>(kCell * level_.nx + 32);
  flag_->y = static_cast<float>(kCell * level_.ny - kCell / 3 + 16.0 / 3);
  flag_->xScale = flag_->yScale = 1.3f;
  pulse();
}

void TiltMaze::pulse() {
  std::weak_ptr<pk::Image> weak = flag_;
  engine().tweens().to(flag_, {.xScale = 1.2f, .yScale = 1.2f},
                       {.time = 400, .onComplete = [this, weak] {
                          auto f = weak.lock();
                          if (!f || tocada_) return;
                          engine().tweens().to(f, {.xScale = 1.0f, .yScale = 1.0f},
                                               {.time = 600, .onComplete = [this, weak] {
                                                  if (weak.lock() && !tocada_) pulse();
                                                }});
                        }});
}

void TiltMaze::newball() {
  ball_ = engine().display().newImage(maze_.get(), themed("ball", level_.theme));
  ball_->x = static_cast<float>(kBallStartX);
  ball_->y = static_cast<float>(kBallStartY);
}

void TiltMaze::bodyball() {
  if (!ball_ || ball_->removed()) return;
  pk::Engine& e = engine();
  pk::BodyOptions o;
  o.kind = pk::BodyKind::Dynamic;
  o.shape = pk::BodyShape::Circle;
  o.radius = static_cast<float>(kBallRadius);
  o.density = 1;
  o.friction = 1;
  o.bounce = 0.2f;
  ballBody_ = e.physics().addBody(ball_, o);
  drag_ = std::make_unique<pk::TouchDrag>(
      e.physics(), pk::TouchJointOptions{kDragMaxForce, kDragFrequency, kDragDamping});
  ball_->touchListener = [this](pk::TouchEvent& ev) { return ballTouched(ev); };
  playing_ = true;
  e.physics().start();
  tilt_ = addAccelerometerListener([this](const pk::AccelerometerEvent& r) { onTilt(r); });
  frame_ = addFrameListener([this](const pk::FrameEvent&) { animate(); });
  measureWay();
  howToPlay([this]() -> std::optional<DemoMove> {
    // A tilt toward the next cell on the way to the flag.
    if (!playing_ || !ball_) return std::nullopt;
    const auto [col, row] = ballCell();
    const int d = wayLeft(col, row);
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& s : steps) {
      if (wayLeft(col + s[0], row + s[1]) != d - 1 || !open(col, row, s[0], s[1])) continue;
      return DemoMove::tilt(ball_->localToContent({0, 0}),
                            maze_->localToContent(cellCentre(row + s[1], col + s[0])));
    }
    return std::nullopt;
  });
}

bool TiltMaze::open(int col, int row, int dx, int dy) const {
  const MazeCell& c = walls_.cell(col, row);
  return dx > 0 ? !c.right_wall : dx < 0 ? !c.left_wall : dy > 0 ? !c.bottom_wall : !c.top_wall;
}

void TiltMaze::measureWay() {
  // Steps left to the flag's cell from every cell, through the open sides.
  const int nx = walls_.width, ny = walls_.height;
  way_.assign(static_cast<size_t>(nx * ny), -1);
  std::deque<std::pair<int, int>> queue{{nx, ny}};
  way_[static_cast<size_t>(nx * ny - 1)] = 0;
  bestWay_ = -1;
  while (!queue.empty()) {
    const auto [c, r] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& s : steps) {
      const int c2 = c + s[0], r2 = r + s[1];
      if (c2 < 1 || r2 < 1 || c2 > nx || r2 > ny || !open(c, r, s[0], s[1])) continue;
      auto& d = way_[static_cast<size_t>((r2 - 1) * nx + c2 - 1)];
      if (d >= 0) continue;
      d = wayLeft(c, r) + 1;
      queue.emplace_back(c2, r2);
    }
  }
}

int TiltMaze::wayLeft(int col, int row) const {
  const int nx = walls_.width, ny = walls_.height;
  if (col < 1 || row < 1 || col > nx || row > ny || way_.empty()) return -1;
  return way_[static_cast<size_t>((row - 1) * nx + col - 1)];
}

std::pair<int, int> TiltMaze::ballCell() const {
  const int col = static_cast<int>(std::floor((ball_->x - 56 + 12) / kCell)) + 1;
  const int row = static_cast<int>(std::floor((ball_->y - 40 + 12) / kCell)) + 1;
  return {std::clamp(col, 1, std::max(1, walls_.width)),
          std::clamp(row, 1, std::max(1, walls_.height))};
}

bool TiltMaze::ballTouched(pk::TouchEvent& event) {
  if (!drag_ || !ballBody_) return false;
  return drag_->handle(ballBody_, event);
}

void TiltMaze::onTilt(const pk::AccelerometerEvent& reading) {
  if (!playing_) return;
  engine().physics().setGravity(static_cast<float>(-kGravityPerG * reading.yGravity),
                                static_cast<float>(-kGravityPerG * reading.xGravity));
}

void TiltMaze::animate() {
  if (!playing_ || !ballBody_) return;
  // A resting ball answers every change of gravity (bodies here never sleep; the nudge
  // keeps that true whatever the world does).
  const pk::Vec2 v = ballBody_.getLinearVelocity();
  if (v.x == 0 && v.y == 0) ballBody_.applyForce(0, 0, ball_->x, ball_->y);
  // A cell nearer the flag than any before is a right move (the hand waits again).
  const auto [col, row] = ballCell();
  const int left = wayLeft(col, row);
  if (left >= 0 && (bestWay_ < 0 || left < bestWay_)) {
    if (bestWay_ >= 0) rightMove();
    bestWay_ = left;
  }
  // The flag.
  const double dx = ball_->x - flag_->x, dy = ball_->y - flag_->y;
  if (dx * dx + dy * dy < kFlagReachSquared && !tocada_) {
    tocada_ = true;
    engine().tweens().cancel(flag_.get());
    engine().tweens().to(flag_, {.xScale = 3.0f, .yScale = 3.0f},
                         {.time = 1000, .easing = pk::easing::outExpo});
    engine().tweens().to(flag_, {.alpha = 0.0f}, {.time = 1000});
  }
  // The win, once.
  if (tocada_) {
    playing_ = false;
    const Globals& gl = g();
    HeartAward award;
    award.particleLayer = award.badgeLayer = awardLayer_.get();
    award.radiusRange = 300;
    award.particleDuration = 3000;
    award.particleCount = 30;
    award.badgeScale = 2;
    award.growMs = 800;
    award.fadeAtMs = 700;
    award.heartOpacity = 0.9;
    heartAward(kHearts, gl.ANCHO / 2, gl.ALTO / 2, award);
    winTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
  }
}

void TiltMaze::victoria() {
  pk::Engine& e = engine();
  // The board goes.
  playing_ = false;
  if (drag_) drag_->release();
  for (auto& w : wallImages_) w->removeSelf();
  for (auto& w : wallBodies_) w->removeSelf();
  if (ball_) ball_->removeSelf();
  if (flag_) flag_->removeSelf();
  ballBody_ = {};
  // The level is done.
  markLevelDone(g().nEscena);
  // No more play.
  removeFrameListener(frame_);
  removeAccelerometerListener(tilt_);
  frame_ = {};
  tilt_ = {};
  e.physics().stop();
  // Sounds.
  e.audio().stopAll();
  playEffect(kAplausos);
  playEffect(winSound(static_cast<int>(e.random().between(1, kWinSounds))));
  // The celebration, then the menu.
  winTimer_ = winFlow(
      kMenuAfterMs, [this] { scenes().gotoScene("intro", pk::SceneEffect::ZoomInOutFade, 500); },
      100);
}

bool TiltMaze::winPending() const {
  return engine().timers().pending(winTimer_);
}

}  // namespace pimka
