// The blocks puzzle: building a row of the table as outline and pieces, the scatter onto an
// ellipse kept clear of the target (PieceScatter), the drags that snap to the board's lattice
// (through the frame's drag-and-snap), the check of every drop and the win. Hearts, music, the home
// button and the win flow come from the frame.
#include "games/blocks/blocks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/level_plate.hpp"
#include "games/blocks/piece_scatter.hpp"

namespace pimka {
namespace {

constexpr const char* kBackground = "images/fondo8.png";
constexpr const char* kPimka = "bloques/zp.png";

constexpr const char* kFlyOut = "mp3/pop2.mp3";
constexpr const char* kPick = "mp3/swipe1.mp3";
constexpr const char* kDrop = "mp3/swipe2.mp3";
constexpr const char* kMiss = "mp3/click6.mp3";
constexpr const char* kEstrellas = "mp3/estrellas2.mp3";
constexpr const char* kAplausos = "mp3/aplausos1.mp3";
constexpr const char* kWin = "mp3/win3.mp3";
constexpr const char* kButton = "mp3/button.mp3";

constexpr float kCornerRadius = 8;

// Piece colours by code 1..9.
constexpr pk::Color kColours[Blocks::kCodes] = {
    {208 / 255.f, 50 / 255.f, 39 / 255.f, 1},  {248 / 255.f, 221 / 255.f, 75 / 255.f, 1},
    {52 / 255.f, 121 / 255.f, 190 / 255.f, 1}, {133 / 255.f, 181 / 255.f, 67 / 255.f, 1},
    {66 / 255.f, 148 / 255.f, 100 / 255.f, 1}, {167 / 255.f, 188 / 255.f, 224 / 255.f, 1},
    {235 / 255.f, 170 / 255.f, 58 / 255.f, 1}, {240 / 255.f, 203 / 255.f, 222 / 255.f, 1},
    {217 / 255.f, 93 / 255.f, 150 / 255.f, 1}};

pk::Color brighter(pk::Color c) {
  return {std::min(1.0f, c.r * 1.3f), std::min(1.0f, c.g * 1.3f), std::min(1.0f, c.b * 1.3f), 1};
}

// The nearest whole number, a fraction of one half going down (within the rounding a drag
// adds up in single precision).
int nearestHalfDown(double v) {
  return static_cast<int>(std::ceil(v - 0.5 - 1e-4));
}

Area areaOf(const pk::DisplayObject& o) {
  const pk::Bounds b = o.contentBounds();
  return {b.xMin, b.yMin, b.xMax, b.yMax};
}

std::string joined(const std::vector<int>& codes) {
  std::string out;
  for (size_t i = 0; i < codes.size(); ++i) out += (i ? "," : "") + std::to_string(codes[i]);
  return out;
}

}  // namespace

void Blocks::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  addBackground(view, kBackground, BackgroundStretch::WhenNarrower);
  counter_ = addLevelPlate(d, view, gl, "01", 60).number;
  pimka_ = d.newImage(view, kPimka);
  pimka_->anchorX = pimka_->anchorY = 1;
  pimka_->x = static_cast<float>(gl.RIGHT - 10);
  pimka_->y = static_cast<float>(gl.ALTO);
  pimka_->visible = gl.LEFT <= -100;

  home_ = addHomeButton(view, homePlace());
  tablero_.reset();
  gate_ = false;
}

void Blocks::show(pk::ScenePhase phase) {
  if (phase == pk::ScenePhase::Will) {
    if (!rebuilding()) g().PREMIO = 0;  // a new visit; a rebuild keeps the level as it is
    return;
  }
  loadSoundEffects({kFlyOut, kPick, kDrop, kMiss, kEstrellas, kAplausos, kWin, kButton});
  if (!rebuilding()) engine().console().print("intro bloques");
  NuevoNivel();
}

pk::Vec2 Blocks::latticeToCanvas(LatticePoint p) const {
  return {static_cast<float>(g().ANCHO / 2 - 3 * kPitch + kPitch * p.c),
          static_cast<float>(g().ALTO / 2 - 224.6 + kPitch * p.r)};
}

LatticePoint Blocks::canvasToLattice(pk::Vec2 p) const {
  return {nearestHalfDown((p.y - g().ALTO / 2 + 224.6) / kPitch),
          nearestHalfDown((p.x - g().ANCHO / 2 + 3 * kPitch) / kPitch)};
}

void Blocks::NuevoNivel() {
  // Rebuilt for a new screen shape, the puzzle is built again as it stands (restoreProgress
  // lays the pieces), with the same music: the level's draws made again.
  if (!rebuilding()) engine().console().print("NuevoNivel");
  levelBegins();
  // Music for the level.
  playLevelMusic(randomMusic(), MusicPlays::FourTimes);
  // A fresh board; the last level's pieces and their drag go with the old one.
  drag_.reset();
  if (tablero_) tablero_->removeSelf();
  tablero_ = engine().display().newGroup(view());
  tablero_->name = "field";
  // lastLevel reads a damaged entry (below 0, past the last) as none: puzzle 1.
  puzzle_ = lastLevel() + 1;
  if (puzzle_ > nPuzzles() - 1) puzzle_ = 1;
  g().nivel = puzzle_;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", puzzle_);
  counter_->setText(buf);
  // The puzzle's pieces.
  CreaPiezas();
  // Play opens; the home button above the pieces.
  gate_ = true;
  drag_->setEnabled(true);
  home_->toFront();
}

std::vector<SnapTarget> Blocks::latticeTargets() const {
  // Every lattice point a piece's origin can reach while some of it is on the widest screen,
  // lower rows and columns first, so an exact tie goes to the lower point.
  std::vector<SnapTarget> out;
  for (int r = -14; r <= 14; ++r) {
    for (int c = -20; c <= 24; ++c) {
      out.push_back({LatticePoint{r, c}.code(), latticeToCanvas({r, c})});
    }
  }
  return out;
}

void Blocks::CreaPiezas() {
  pk::Display& d = engine().display();
  pk::TweenManager& tweens = engine().tweens();
  const bloques_colores::Puzzle& row = bloques_colores::puzzlenivel(puzzle_);
  targets_.clear();
  active_.fill(false);
  restAt_.fill(std::nullopt);
  // Outline groups first, then piece groups, so the pieces are drawn above.
  for (int k = 1; k <= kCodes; ++k) outlines_[static_cast<size_t>(k - 1)] = d.newGroup(tablero_);
  for (int k = 1; k <= kCodes; ++k) pieces_[static_cast<size_t>(k - 1)] = d.newGroup(tablero_);
  int cells[kCodes] = {};
  for (int i = 0; i < bloques_colores::kBoardSize * bloques_colores::kBoardSize; ++i) {
    const int code = row[static_cast<size_t>(i)];
    if (code < 1 || code > kCodes) continue;
    const int r = i / bloques_colores::kBoardSize + 1, c = i % bloques_colores::kBoardSize + 1;
    const pk::Vec2 at = latticeToCanvas({r, c});
    auto shade = d.newRoundedRect(outlines_[static_cast<size_t>(code - 1)], at.x, at.y,
                                  static_cast<float>(kCellSide), static_cast<float>(kCellSide),
                                  kCornerRadius);
    shade->setFillColor(0.5f, 0.5f, 0.5f, 0.5f);
    shade->strokeWidth = 8;
    shade->setStrokeColor(1, 1, 1, 0.4f);
    auto cell = d.newRoundedRect(pieces_[static_cast<size_t>(code - 1)], at.x, at.y,
                                 static_cast<float>(kCellSide), static_cast<float>(kCellSide),
                                 kCornerRadius);
    cell->fill = kColours[code - 1];
    cell->strokeWidth = 4;
    cell->strokeColor = brighter(kColours[code - 1]);
    ++cells[code - 1];
  }
  // Every group to the lattice point nearest (0, 0); the pieces with cells take part.
  const pk::Vec2 origin = latticeToCanvas(canvasToLattice({0, 0}));
  drag_ = std::make_unique<DragSnap>(tweens, DragSnapOptions{.snapRadius = kPitch,
                                                             .snapWhen = SnapWhen::Released,
                                                             .snapMs = 0,
                                                             .returnMs = 200,
                                                             .stopTransitionsOnMove = true,
                                                             .bringToFront = true});
  drag_->onPick = [this](int code) { picked(code); };
  drag_->onSnap = [this](int code, int) { dropped(code); };
  drag_->onReturn = [this](int code) { dropped(code); };
  // Of the lattice points the piece is near, the one the board's rule gives (halves down).
  drag_->accepts = [this](int code, int target) {
    const pk::Group* p = pieces_.at(static_cast<size_t>(code - 1)).get();
    return target == canvasToLattice({p->x, p->y}).code();
  };
  int active = 0;
  for (int k = 1; k <= kCodes; ++k) {
    auto& outline = outlines_[static_cast<size_t>(k - 1)];
    auto& piece = pieces_[static_cast<size_t>(k - 1)];
    outline->x = piece->x = origin.x;
    outline->y = piece->y = origin.y;
    starts_[static_cast<size_t>(k - 1)] = origin;
    if (cells[k - 1] == 0) continue;
    active_[static_cast<size_t>(k - 1)] = true;
    ++active;
  }
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)]) continue;
    for (int i = 0; i < pieces_[static_cast<size_t>(k - 1)]->numChildren(); ++i) {
      const pk::Vec2 at = pieces_[static_cast<size_t>(k - 1)]->child(i)->localToContent({0, 0});
      targets_.push_back(canvasToLattice(at).code());
    }
  }
  // The target's cells in order: a finished puzzle covers exactly these.
  std::sort(targets_.begin(), targets_.end());
  engine().console().print(joined(targets_));
  // Scatter onto the ellipse, the first piece below the centre and on round clockwise. The
  // ellipse lays long pieces on the target, past the screen's edges, over the level plate and
  // into the home button's corner; such a piece goes to the nearest point clear of all that
  // (and, where the room allows, of the pieces placed before it).
  const Globals& gl = g();
  std::vector<Area> target;
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)]) continue;
    const auto& outline = outlines_[static_cast<size_t>(k - 1)];
    for (int i = 0; i < outline->numChildren(); ++i) target.push_back(areaOf(*outline->child(i)));
  }
  std::vector<Area> keepOuts{homeKeepOut(homePlace())};
  if (const pk::DisplayRef plate = view().find("levelPlate")) keepOuts.push_back(areaOf(*plate));
  if (pimka_->visible) keepOuts.push_back(areaOf(*pimka_));
  std::vector<PieceScatter::Piece> scattered;
  int m = 0;
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)]) continue;
    auto& piece = pieces_[static_cast<size_t>(k - 1)];
    const double theta = static_cast<double>(m) / active * 6.28 + 1.57;
    const pk::Bounds b = piece->contentBounds();
    const double w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    PieceScatter::Piece one;
    for (int i = 0; i < piece->numChildren(); ++i) one.cells.push_back(areaOf(*piece->child(i)));
    one.origin = {piece->x, piece->y};
    one.wanted = {static_cast<float>(gl.ANCHO / 2 - b.xMin - w / 2 + 380 * std::cos(theta)),
                  static_cast<float>(gl.ALTO / 2 - b.yMin - h / 2 + 240 * std::sin(theta))};
    scattered.push_back(std::move(one));
    ++m;
  }
  const std::vector<pk::Vec2> places =
      PieceScatter(safeArea(gl), std::move(target), std::move(keepOuts)).place(scattered);
  m = 0;
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)]) continue;
    auto& piece = pieces_[static_cast<size_t>(k - 1)];
    const pk::Vec2 at = places[static_cast<size_t>(m++)];
    scatteredTo_[static_cast<size_t>(k - 1)] = at;
    tweens.to(piece, {.x = at.x, .y = at.y},
              {.time = 100.0 * k, .easing = pk::easing::outExpo, .onStart = [this] {
                 playEffect(kFlyOut);
               }});
    drag_->addPiece(k, piece, at, latticeTargets());
  }
  howToPlay([this] { return demoMove(); });
}

bool Blocks::inPlace(int code) const {
  const auto& p = pieces_.at(static_cast<size_t>(code - 1));
  const auto& o = outlines_.at(static_cast<size_t>(code - 1));
  return std::abs(p->x - o->x) < 1 && std::abs(p->y - o->y) < 1;
}

std::optional<DemoMove> Blocks::demoMove() const {
  // The first piece not yet on its shadow, carried from its middle onto the shadow; not
  // while the pieces still fly out.
  if (!drag_ || !gate_) return std::nullopt;
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)] || inPlace(k)) continue;
    const auto& p = pieces_[static_cast<size_t>(k - 1)];
    const auto& o = outlines_[static_cast<size_t>(k - 1)];
    if (engine().tweens().countOf(p.get()) > 0) return std::nullopt;
    const pk::Bounds b = p->contentBounds();
    const pk::Vec2 from{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    return DemoMove::drag(from, {from.x + (o->x - p->x), from.y + (o->y - p->y)});
  }
  return std::nullopt;
}

HomeButton Blocks::homePlace() const {
  const Globals& gl = g();
  HomeButton home;
  home.x = gl.LEFT + 52;
  home.y = gl.ALTO - 52;
  return home;
}

void Blocks::picked(int code) {
  auto& piece = pieces_.at(static_cast<size_t>(code - 1));
  // A piece taken while it still flies out stops where the finger caught it.
  engine().tweens().cancel(piece.get());
  piece->xScale = piece->yScale = 1;
  drag_->setHome(code, {piece->x, piece->y});
  playEffect(kPick);
}

void Blocks::dropped(int code) {
  playEffect(kDrop);
  auto& piece = pieces_.at(static_cast<size_t>(code - 1));
  // A cancelled touch flies the piece back to where it was picked; it lies there on a
  // lattice point (or where the scatter left it) at once for the check.
  engine().tweens().cancel(piece.get());
  const pk::Vec2 snapped = latticeToCanvas(canvasToLattice({piece->x, piece->y}));
  piece->x = snapped.x;
  piece->y = snapped.y;
  restAt_[static_cast<size_t>(code - 1)] = snapped;
  if (inPlace(code)) {
    rightMove();
  } else {
    const pk::Bounds b = piece->contentBounds();
    wrongMove(piece.get(), {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  }
  check();
  // The snap leaves the piece marked as placed; it is handed back to the drag in the next
  // frame (not from inside its own touch listener) so it can be moved again.
  if (gate_) {
    std::weak_ptr<pk::Group> weak = piece;
    performWithDelay(0, [this, code, weak] {
      auto p = weak.lock();
      if (!p || !drag_ || p != pieces_.at(static_cast<size_t>(code - 1))) return;
      drag_->addPiece(code, p, {p->x, p->y}, latticeTargets());
    });
  }
}

std::vector<int> Blocks::pieceCodes() const {
  std::vector<int> codes;
  for (int k = 1; k <= kCodes; ++k) {
    if (!active_[static_cast<size_t>(k - 1)]) continue;
    const auto& piece = pieces_[static_cast<size_t>(k - 1)];
    for (int i = 0; i < piece->numChildren(); ++i) {
      codes.push_back(canvasToLattice(piece->child(i)->localToContent({0, 0})).code());
    }
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

void Blocks::check() {
  // No more moves while the cells are compared.
  gate_ = false;
  const std::vector<int> codes = pieceCodes();
  engine().console().print("----------------");
  engine().console().print(joined(codes));
  engine().console().print(joined(targets_));
  // Every cell covered: the win; otherwise play goes on.
  if (codes == targets_) {
    drag_->setEnabled(false);
    HeartAward award;
    award.soundFirst = kEstrellas;
    award.badgeScale = 0.7;
    heartAward(10 + 5 * puzzle_, g().ANCHO / 2, g().ALTO / 2, award);
    winTimer_ = performWithDelay(kWinAfterMs, [this] { victoria(); });
    return;
  }
  playWrongEffect(kMiss);
  gate_ = true;
}

void Blocks::victoria() {
  engine().console().print("victoria");
  playEffect(kAplausos);
  playEffect(kWin);
  markLevelDone(puzzle_);
  nextTimer_ = winFlow(kNextPuzzleMs, [this] { NuevoNivel(); });
}

pk::Group* Blocks::piece(int code) const {
  if (code < 1 || code > kCodes || !active_[static_cast<size_t>(code - 1)]) return nullptr;
  return pieces_[static_cast<size_t>(code - 1)].get();
}

pk::Group* Blocks::outline(int code) const {
  if (code < 1 || code > kCodes || !active_[static_cast<size_t>(code - 1)]) return nullptr;
  return outlines_[static_cast<size_t>(code - 1)].get();
}

bool Blocks::winPending() const {
  return engine().timers().pending(winTimer_);
}

bool Blocks::keepsLevel() const {
  // A puzzle open for play: not from the last piece placed (the win on its way) until the
  // next puzzle is built.
  return hasView() && drag_ && gate_ && !winPending() && !engine().timers().pending(nextTimer_);
}

std::any Blocks::keepProgress() {
  Laid laid;
  laid.puzzle = puzzle_;
  const int held = drag_ ? drag_->heldPiece() : -1;
  for (int k = 1; k <= kCodes; ++k) {
    const auto i = static_cast<size_t>(k - 1);
    if (!active_[i]) continue;
    if (k == held) {
      // Held: where letting go would snap it to.
      const auto& piece = pieces_[i];
      laid.at[i] = latticeToCanvas(canvasToLattice({piece->x, piece->y}));
      laid.heldOne = true;
    } else {
      laid.at[i] = restAt_[i];
    }
  }
  return laid;
}

void Blocks::restoreProgress(const std::any& progress) {
  const auto* laid = std::any_cast<Laid>(&progress);
  if (!laid || laid->puzzle != puzzle_ || !drag_) return;
  for (int k = 1; k <= kCodes; ++k) {
    const auto i = static_cast<size_t>(k - 1);
    if (!active_[i]) continue;
    auto& piece = pieces_[i];
    // No flight out on a rebuilt board: every piece lies where it belongs at once.
    engine().tweens().cancel(piece.get());
    pk::Vec2 at = scatteredTo_[i];
    if (laid->at[i]) {
      at = *laid->at[i];
      piece->x = at.x;
      piece->y = at.y;
      // Off its shadow, kept whole on the new screen (a wide screen's edge may lie off a
      // narrower one).
      if (!inPlace(k)) at = keptOnScreen(k, at);
    }
    piece->x = at.x;
    piece->y = at.y;
    if (laid->at[i]) restAt_[i] = at;
    drag_->setHome(k, at);
  }
  // The piece that was held may have been the last one missing.
  if (laid->heldOne && pieceCodes() == targets_) check();
}

pk::Vec2 Blocks::keptOnScreen(int code, pk::Vec2 at) const {
  const pk::Group& piece = *pieces_.at(static_cast<size_t>(code - 1));
  const pk::Bounds b = piece.contentBounds();
  const double dx0 = at.x - piece.x, dy0 = at.y - piece.y;
  Area box{b.xMin + dx0, b.yMin + dy0, b.xMax + dx0, b.yMax + dy0};
  const Area safe = safeArea(g());
  double dx = std::max(0.0, safe.left - box.left) - std::max(0.0, box.right - safe.right);
  double dy = std::max(0.0, safe.top - box.top) - std::max(0.0, box.bottom - safe.bottom);
  box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  const Area keepOut = homeKeepOut(homePlace());
  if (box.overlaps(keepOut)) {
    // Out of the button's corner the shorter way: to its right or above it.
    const double right = keepOut.right - box.left, up = box.bottom - keepOut.top;
    if (right <= up) {
      dx += right;
    } else {
      dy -= up;
    }
  }
  return {static_cast<float>(at.x + dx), static_cast<float>(at.y + dy)};
}

}  // namespace pimka
