// Harvest in one line: the level set-up from the level file, the field's geometry, the basket
// dragged a cell at a time with its undo, the path drawing, the tutorial and the win. Hearts,
// music, the home button and the win flow come from the frame.
#include "games/harvest/harvest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/fit.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"
#include "frame/level_plate.hpp"
#include "games/harvest/harvest_layout.hpp"

namespace pimka {
namespace {

constexpr const char* kBackdrop = "oneline/fondo.png";
constexpr const char* kFrame = "oneline/marco.png";
// The frame picture's size (as the generator draws it) and the rim round the cells it holds,
// in its pixels.
constexpr double kFrameW = harvest_layout::kFrameW, kFrameH = harvest_layout::kFrameH;
constexpr double kFrameRim = 2;
constexpr const char* kHedge = "oneline/seto.png";
constexpr const char* kHarvested = "oneline/cosechado.png";
constexpr const char* kEmptyBasket = "oneline/cesta.png";
constexpr const char* kTutorial = "oneline/tutorial.png";

constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kGrab = "mp3/switch.mp3";
constexpr const char* kLetGo = "mp3/coloca2.mp3";
constexpr const char* kBack = "mp3/positive10.mp3";
constexpr const char* kButton = "mp3/button.mp3";
constexpr const char* kCollect = "mp3/pop4.mp3";

constexpr pk::Color kPathBrown{0.3882352941176471f, 0.3176470588235294f, 0.20294117647058824f, 1};

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The nearest whole number, a fraction of exactly one half going down.
int nearestHalfDown(double v) {
  return static_cast<int>(std::ceil(v - 0.5));
}

}  // namespace

void Harvest::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  reader_ = leecsv(leecsv::fileUnder(engine().assets().root()),
                   [this](const std::string& line) { engine().console().print(line); });
  jugando_ = false;
  grabTouch_ = -1;
  addBackground(view, kBackdrop, BackgroundStretch::WhenNarrower);

  const bool wide = gl.LEFT <= -100;
  struct Decoration {
    const char* path;
    float x, y;
  };
  for (const Decoration& dec :
       {Decoration{"oneline/zp.png", 30, 507}, Decoration{"oneline/pollito.png", 920, 550},
        Decoration{"oneline/tractor.png", 950, 410}}) {
    auto image = d.newImage(view, dec.path);
    image->x = dec.x;
    image->y = dec.y;
    image->visible = wide;
  }

  frame_ = d.newImage(view, kFrame);
  frame_->x = static_cast<float>(gl.ANCHO / 2);
  frame_->y = static_cast<float>(gl.ALTO / 2);
  frame_->visible = false;

  counter_ = addLevelPlate(d, view, gl, "1", 60).number;

  HomeButton home;
  home.x = gl.LEFT + 50;
  home.y = gl.ALTO - 50;
  home.scale = 0.85;
  home.sound = [this] { playEffect(kButton); };
  addHomeButton(view, home);
}

void Harvest::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  engine().console().print("intro oneline");
  loadSoundEffects({kEstrellas, kAplausos, kGrab, kLetGo, kBack, kButton, kCollect});
  frame_->visible = true;
  const bool firstTime = lastLevel() == 0;
  NuevoNivel();
  // Not when there was no level to show; a rebuild puts it back with the time it had left.
  if (firstTime && jugando_ && !rebuilding()) showTutorial();
}

void Harvest::NuevoNivel() {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  // Rebuilt for a new screen shape, the level is laid out again as it stands: the same music
  // (the level's draws made again) and the same plants.
  const bool fresh = !rebuilding();
  levelBegins();
  // Music for the level.
  playLevelMusic(randomMusic(), MusicPlays::FourTimes);
  // The last level's drawing and board go.
  if (drawing_) drawing_->removeSelf();
  drawing_.reset();
  if (board_) board_->removeSelf();
  plants_.clear();
  basket_.reset();
  board_ = d.newGroup(view());
  board_->name = "field";
  board_->x = static_cast<float>(gl.ANCHO / 2);
  board_->y = static_cast<float>(gl.ALTO / 2);
  // The next plant kind.
  if (fresh) plantKind_ = plantKind_ % 5 + 1;
  // The level after the last one won; levels that cannot be played are passed over.
  const int stored = lastLevel();
  level_ = stored + 1 > kLevels ? 1 : stored + 1;
  for (int tries = 0;; ++tries) {
    const LevelMatrix matrix = reader_.leematriz(level_);
    field_ = HarvestField(matrix);
    const std::string problem = field_.problem();
    if (problem.empty()) {
      if (fresh)
        engine().console().print("nivel " + std::to_string(level_) + " filas " +
                                 std::to_string(field_.rows()) + " columnas " +
                                 std::to_string(field_.columns()));
      break;
    }
    engine().console().print("oneline: level " + std::to_string(level_) + " of " +
                             leecsv::kLevelFile + " cannot be played (" + problem + ")");
    // Without the file nothing can be played; otherwise try the next level, round once.
    if (matrix.empty() && reader_.lines().empty()) tries = kLevels;
    if (tries + 1 >= kLevels) {
      engine().console().print("oneline: no level to play, back to the menu");
      jugando_ = false;
      scenes().gotoScene("intro", pk::SceneEffect::ZoomInOutFade, kHomeFadeMs);
      return;
    }
    level_ = level_ + 1 > kLevels ? 1 : level_ + 1;
  }
  counter_->setText(twoDigits(level_));

  // The geometry: the cell size follows the rows alone, the frame the wider side.
  const int rows = field_.rows(), cols = field_.columns();
  scale_ = 0.4 + 0.6 * rows / 8.0;
  cell_ = 80 / scale_;
  if (cols > rows) scale_ = 0.5 + cols / 16.0;
  frameScale_ = scale_ + 0.01 * (rows - 8);
  // The frame holds every cell with its rim round them (a field wider than tall ran past
  // it), and the framed field fits the safe area (ten rows ran off the top and bottom): the
  // whole board is drawn smaller then.
  frameScale_ = std::max({frameScale_, cols * cell_ / (kFrameW - 2 * kFrameRim),
                          rows * cell_ / (kFrameH - 2 * kFrameRim)});
  const Area safe = safeArea(gl);
  const double fit = std::min(
      {1.0, safe.width() / (kFrameW * frameScale_), safe.height() / (kFrameH * frameScale_)});
  board_->xScale = board_->yScale = static_cast<float>(fit);
  frameScale_ *= fit;
  frame_->xScale = frame_->yScale = static_cast<float>(frameScale_);

  // The cells, row by row.
  plants_.assign(static_cast<size_t>(rows),
                 std::vector<std::shared_ptr<pk::Group>>(static_cast<size_t>(cols)));
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const pk::Vec2 at = cellCentre({r, c});
      switch (field_.at(r, c)) {
        case HarvestField::kHedge: {
          auto hedge = d.newImage(board_, kHedge);
          hedge->x = at.x;
          hedge->y = at.y;
          hedge->xScale = hedge->yScale = 0.7f;
          break;
        }
        case HarvestField::kPlant: {
          auto plant = d.newGroup(board_);
          plant->x = at.x;
          plant->y = at.y;
          plant->xScale = plant->yScale = 0.8f;
          d.newImage(plant, kHarvested)->visible = false;
          d.newImage(plant, "oneline/obj" + std::to_string(plantKind_) + ".png");
          plants_[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = plant;
          break;
        }
        case HarvestField::kStart: {
          auto ground = d.newImage(board_, kHarvested);
          ground->x = at.x;
          ground->y = at.y;
          break;
        }
        default:
          break;
      }
    }
  }
  // The basket on the start cell, above the cells.
  basket_ = d.newGroup(board_);
  const pk::Vec2 start = cellCentre(field_.start());
  basket_->x = start.x;
  basket_->y = start.y;
  full_ = d.newImage(basket_, "oneline/cesta" + std::to_string(plantKind_) + ".png");
  full_->visible = false;
  empty_ = d.newImage(basket_, kEmptyBasket);
  basket_->touchListener = [this](pk::TouchEvent& e) { return basketTouched(e); };
  pulse();
  // Play opens; the hand shows how.
  jugando_ = true;
  lastWrong_ = {};
  howToPlay([this] { return demoMove(); });
}

std::optional<DemoMove> Harvest::demoMove() const {
  // The basket carried one cell onto a plant beside it, once the tutorial picture is gone.
  if (!jugando_ || !basket_ || (tutorial_ && !tutorial_->removed())) return std::nullopt;
  const FieldCell at = field_.current();
  for (const FieldCell next :
       {FieldCell{at.row, at.column + 1}, FieldCell{at.row + 1, at.column},
        FieldCell{at.row, at.column - 1}, FieldCell{at.row - 1, at.column}}) {
    if (field_.at(next) != HarvestField::kPlant) continue;
    return DemoMove::drag(board_->localToContent(cellCentre(at)),
                          board_->localToContent(cellCentre(next)));
  }
  return std::nullopt;
}

void Harvest::pulse() {
  std::weak_ptr<pk::Group> weak = basket_;
  pk::TweenSequence(engine().tweens())
      .to(basket_, {.xScale = 1.1f, .yScale = 1.1f}, {.time = 400})
      .to(basket_, {.xScale = 1.0f, .yScale = 1.0f}, {.time = 600})
      .call([this, weak] {
        // A new basket pulses on its own; the old one's pulse ends here.
        if (auto again = weak.lock(); again && again == basket_) pulse();
      })
      .start();
}

pk::Vec2 Harvest::cellCentre(FieldCell c) const {
  const double rows = field_.rows(), cols = field_.columns();
  return {static_cast<float>(cell_ * (c.column - cols / 2 - 0.5)),
          static_cast<float>(cell_ * (c.row - rows / 2 - 0.5))};
}

FieldCell Harvest::cellAt(double x, double y) const {
  const double rows = field_.rows(), cols = field_.columns();
  return {nearestHalfDown((y + (rows / 2 + 0.5) * cell_) / cell_),
          nearestHalfDown((x + (cols / 2 + 0.5) * cell_) / cell_)};
}

pk::Group* Harvest::plantAt(FieldCell c) const {
  if (c.row < 1 || c.column < 1 || c.row > static_cast<int>(plants_.size())) return nullptr;
  const auto& row = plants_[static_cast<size_t>(c.row - 1)];
  if (c.column > static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(c.column - 1)].get();
}

bool Harvest::basketTouched(pk::TouchEvent& e) {
  if (!jugando_) return true;
  switch (e.phase) {
    case pk::TouchPhase::Began:
      e.setFocus(basket_.get());
      grabTouch_ = e.id;
      lastWrong_ = {};
      playEffect(kGrab);
      grabbedAt_ = {basket_->x, basket_->y};
      break;
    case pk::TouchPhase::Moved: {
      // Only the finger that took the basket up (a finger still down from before a rebuild
      // for a new screen shape moves nothing until it takes the basket again).
      if (e.id != grabTouch_) break;
      // The finger's way over the canvas, in the board's units.
      const double k = board_->xScale;
      const FieldCell to =
          cellAt(grabbedAt_.x + (e.x - e.xStart) / k, grabbedAt_.y + (e.y - e.yStart) / k);
      const FieldCell from = field_.current();
      switch (field_.step(to)) {
        case HarvestField::Step::Collected:
          rightMove();
          collect(to);
          if (field_.complete()) {
            jugando_ = false;
            e.setFocus(nullptr);
            HeartAward award;
            award.soundFirst = kEstrellas;
            award.saveAfterAdding = true;
            const pk::Vec2 at = view().contentToLocal(basket_->localToContent({0, 0}));
            heartAward(kWinHearts, at.x, at.y, award);
            winTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
          }
          break;
        case HarvestField::Step::SteppedBack:
          stepBack(from, to);
          break;
        case HarvestField::Step::None:
          // A cell the basket cannot go to (a hedge, a plant not beside it, a harvested
          // cell): answered once per cell the finger reaches.
          if (!(to == from) && !(to == lastWrong_)) {
            lastWrong_ = to;
            wrongMove(basket_.get(), {e.x, e.y});
          }
          break;
      }
      break;
    }
    case pk::TouchPhase::Ended:
    case pk::TouchPhase::Cancelled:
      playEffect(kLetGo);
      e.setFocus(nullptr);
      if (e.id == grabTouch_) grabTouch_ = -1;
      break;
  }
  return true;
}

void Harvest::collect(FieldCell c) {
  playEffect(kCollect);
  full_->visible = true;
  empty_->visible = false;
  showHarvested(c);
  const pk::Vec2 at = cellCentre(c);
  basket_->x = at.x;
  basket_->y = at.y;
  drawPath();
}

void Harvest::showHarvested(FieldCell c) {
  if (pk::Group* plant = plantAt(c)) {
    engine().tweens().cancel(plant);
    plant->child(0)->visible = true;   // the harvested ground
    plant->child(1)->visible = false;  // the plant
  }
}

void Harvest::stepBack(FieldCell from, FieldCell to) {
  playEffect(kBack);
  const pk::Vec2 at = cellCentre(to);
  basket_->x = at.x;
  basket_->y = at.y;
  if (field_.path().size() == 1) {
    full_->visible = false;
    empty_->visible = true;
  }
  if (pk::Group* plant = plantAt(from)) {
    plant->child(0)->visible = false;
    plant->child(1)->visible = true;
    plant->xScale = plant->yScale = 1;
    engine().tweens().from(plant->shared_from_this(), {.xScale = 0.1f, .yScale = 0.1f},
                           {.time = 500, .easing = pk::easing::outQuad});
  }
  drawPath();
}

void Harvest::drawPath() {
  if (drawing_) drawing_->removeSelf();
  drawing_.reset();
  const auto& path = field_.path();
  if (path.size() < 2) return;
  pk::Display& d = engine().display();
  const float w = static_cast<float>(cell_ / 2.5);
  drawing_ = d.newGroup(nullptr);
  board_->insert(0, drawing_);
  for (size_t i = 1; i < path.size(); ++i) {
    const pk::Vec2 a = cellCentre(path[i - 1]), b = cellCentre(path[i]);
    auto line = d.newLine(drawing_, a.x, a.y, b.x, b.y);
    line->strokeWidth = w;
    line->strokeColor = kPathBrown;
    auto joint = d.newCircle(drawing_, b.x, b.y, w / 2);
    joint->fill = kPathBrown;
    joint->toBack();
  }
}

void Harvest::showTutorial(double holdMs) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  tutorialCover_ =
      d.newRect(view(), static_cast<float>(gl.ANCHO / 2), static_cast<float>(gl.ALTO / 2),
                static_cast<float>(gl.ANCHOt * 1.3), static_cast<float>(gl.ALTOt));
  tutorialCover_->setFillColor(1, 1, 1);
  tutorial_ = d.newImage(view(), kTutorial);
  tutorial_->x = static_cast<float>(gl.ANCHO / 2);
  tutorial_->y = static_cast<float>(gl.ALTO / 2);
  const int lang = gl.IDIOMA >= 1 && gl.IDIOMA <= 7 ? gl.IDIOMA : 2;
  // Broken into centred lines above the picture, so the longest sentence keeps its size.
  tutorialText_ =
      d.newText(view(), kInstructions[lang - 1], static_cast<float>(gl.ANCHO / 2), 105, gl.mfont,
                30, static_cast<float>(std::min(900.0, gl.ANCHOt - 60)), pk::TextAlign::Center);
  tutorialText_->setColor({0, 0, 0, 1});
  pk::fitToWidth(*tutorialText_, static_cast<float>(gl.ANCHOt - 40));
  std::weak_ptr<pk::Rect> cover = tutorialCover_;
  std::weak_ptr<pk::Image> picture = tutorial_;
  std::weak_ptr<pk::Text> text = tutorialText_;
  tutorialEndsAt_ = engine().clock().now() + holdMs;
  engine().tweens().to(tutorial_, {.alpha = 0.0f},
                       {.delay = holdMs, .time = 200, .onComplete = [cover, picture, text] {
                          if (auto c = cover.lock()) c->removeSelf();
                          if (auto p = picture.lock()) p->removeSelf();
                          if (auto t = text.lock()) t->removeSelf();
                        }});
}

void Harvest::victoria() {
  engine().console().print("victoria");
  if (basket_) basket_->removeSelf();
  playEffect(kAplausos);
  markLevelDone(level_);
  nextTimer_ = winFlow(
      kNextLevelMs, [this] { NuevoNivel(); }, 100);
}

bool Harvest::winPending() const {
  return engine().timers().pending(winTimer_);
}

bool Harvest::keepsLevel() const {
  // A field in play: not from the last plant (the win on its way) until the next level.
  return hasView() && jugando_ && basket_ && !winPending() &&
         !engine().timers().pending(nextTimer_);
}

std::any Harvest::keepProgress() {
  Walked w;
  w.level = level_;
  w.plantKind = plantKind_;
  w.path = field_.path();
  for (int r = 1; r <= field_.rows(); ++r) {
    for (int c = 1; c <= field_.columns(); ++c) {
      const pk::Group* plant = plantAt({r, c});
      if (!plant || field_.at(r, c) != HarvestField::kPlant) continue;
      // A plant put back grows to full size (and may be growing still).
      if (plant->xScale > 0.9f || engine().tweens().countOf(plant) > 0) w.putBack.push_back({r, c});
    }
  }
  if (tutorial_ && !tutorial_->removed())
    w.tutorialLeftMs = tutorialEndsAt_ - engine().clock().now();
  return w;
}

void Harvest::restoreProgress(const std::any& progress) {
  const auto* w = std::any_cast<Walked>(&progress);
  if (!w || !jugando_ || w->level != level_ || w->plantKind != plantKind_ || w->path.empty() ||
      !(w->path.front() == field_.start()))
    return;
  // The path walked again by the level's own rules, each plant on it collected.
  for (size_t i = 1; i < w->path.size(); ++i) {
    if (field_.step(w->path[i]) != HarvestField::Step::Collected) break;
    showHarvested(w->path[i]);
  }
  const pk::Vec2 at = cellCentre(field_.current());
  basket_->x = at.x;
  basket_->y = at.y;
  full_->visible = field_.path().size() > 1;
  empty_->visible = !full_->visible;
  drawPath();
  for (const FieldCell& c : w->putBack) {
    if (pk::Group* plant = plantAt(c); plant && field_.at(c) == HarvestField::kPlant)
      plant->xScale = plant->yScale = 1;
  }
  // The tutorial only while it was still to be looked at (a fading one has been seen).
  if (w->tutorialLeftMs > 0) showTutorial(w->tutorialLeftMs);
}

}  // namespace pimka
