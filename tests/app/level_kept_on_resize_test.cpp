// A change of the screen's shape in the middle of a level, for every game that keeps its level
// across a rebuild: the game is built again for each new shape with the same level and the
// child's progress in it, laid out inside the new shape's visible area, its music playing on,
// and the level can still be played to the celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_metrics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/text.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/renderer.hpp"
#include "frame/safe_area.hpp"
#include "games/blocks/blocks.hpp"
#include "games/critter/critter.hpp"
#include "games/dot_to_dot/dot_to_dot.hpp"
#include "games/find_figure/find_figure.hpp"
#include "games/game_road.hpp"
#include "games/harvest/harvest.hpp"
#include "games/hidden_objects/hidden_objects.hpp"
#include "games/maze/tilt_maze.hpp"
#include "games/memory/memory_game.hpp"
#include "games/shadows/shadows.hpp"
#include "games/shape_holes/shape_holes.hpp"
#include "games/silhouettes/silhouettes.hpp"
#include "games/spot_differences/spot_differences.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"
#include "games/symmetry/symmetry.hpp"
#include "games/whack/whack.hpp"
#include "games/word_search/word_search.hpp"

namespace pimka::testing {
namespace {

class LevelKeptTest;

// One game's row: how to open its level, how to play part of it, what names the level, how much of
// it is done, what of its layout must lie inside the visible area, and the rest of the level.
struct KeptGame {
  const char* name;
  const char* scene;
  std::function<void(LevelKeptTest&)> open;
  std::function<void(LevelKeptTest&)> playPart;
  std::function<std::string(LevelKeptTest&)> level;
  std::function<int(LevelKeptTest&)> progress;
  std::function<std::vector<const pk::DisplayObject*>(LevelKeptTest&)> layout;
  std::function<void(LevelKeptTest&)> finish;
  bool music = true;  // the level has music of its own
};

class LevelKeptTest : public GameRoad, public ::testing::WithParamInterface<KeptGame> {
 public:
  using GameRoad::advance;
  using GameRoad::dragSteps;
  using GameRoad::engine;
  using GameRoad::g;
  using GameRoad::game;
  using GameRoad::linesStartingWith;
  using GameRoad::named;
  using GameRoad::openFromTile;
  using GameRoad::openStraight;
  using GameRoad::openTileLevel;
  using GameRoad::originOf;
  using GameRoad::overlay;
  using GameRoad::plays;
  using GameRoad::runUntil;
  using GameRoad::slide;
  using GameRoad::tap;
  using GameRoad::tapOn;
  using GameRoad::touch;
  using GameRoad::untilMenu;

  // A word traced from its first letter to its last, and its confirmation.
  void trace(WordSearch& s, const PlacedWord& w) {
    drag(s.board().centre({w.startCol, w.startRow}), s.board().centre({w.endCol, w.endRow}), 8);
    advance(WordSearch::kConfirmMs + 20);
  }
  // The scene's home button (the frame names it).
  const pk::DisplayObject* homeOf(GameScene& scene) {
    for (const auto& child : scene.view().children())
      if (child->name == "home" && !child->removed()) return child.get();
    return nullptr;
  }

  // The object lies whole inside the visible canvas area of the shape in use.
  void expectVisible(const pk::DisplayObject& o, const std::string& what) {
    const Area v = visibleArea(g());
    const pk::Bounds b = o.contentBounds();
    EXPECT_GE(b.xMin, v.left - 0.5) << what;
    EXPECT_LE(b.xMax, v.right + 0.5) << what;
    EXPECT_GE(b.yMin, v.top - 0.5) << what;
    EXPECT_LE(b.yMax, v.bottom + 0.5) << what;
  }
};

// --- the memory game: a round's cards, one wrong card answered ---
MemoryGame& memory(LevelKeptTest& t) {
  return *t.game<MemoryGame>("torbellino");
}
const MemoryGame::Card* memoryCard(LevelKeptTest& t, int id, bool answered) {
  for (const MemoryGame::Card& c : memory(t).cards())
    if (c.id == id && c.answered == answered) return &c;
  return nullptr;
}

// --- the word search: a puzzle with one word found ---
WordSearch& words(LevelKeptTest& t) {
  return *t.game<WordSearch>("sopaletras");
}
int wordsFound(LevelKeptTest& t) {
  const auto& all = words(t).grid().words();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const auto& w) { return w.found; }));
}

// --- the differences game: level 1 with two differences found ---
SpotDifferences& differences(LevelKeptTest& t) {
  return *t.game<SpotDifferences>("diferencias");
}
// Finds the next `count` differences not found yet, in the split's order, on the side they
// show on.
void findDifferences(LevelKeptTest& t, int count) {
  SpotDifferences& d = differences(t);
  for (int id : d.order()) {
    if (count == 0) return;
    if (d.tocada(id)) continue;
    const auto side = d.copy(SpotDifferences::Left, id)->alpha > 0.5f ? SpotDifferences::Left
                                                                      : SpotDifferences::Right;
    t.tapOn(*d.copy(side, id));
    t.advance(300);
    --count;
  }
}

// --- the hidden-object search: level 1 with two spots found ---
HiddenObjects& hidden(LevelKeptTest& t) {
  return *t.game<HiddenObjects>("findit");
}
// The spot the bar's first close-up asks for, scrolled into the window and tapped, and the
// find played out until the newcomer has slid into its slot (800 ms out, 800 ms in).
void findHidden(LevelKeptTest& t) {
  HiddenObjects& h = hidden(t);
  const int id = h.bar().at(0).id;
  pk::ScrollView* w = h.window();
  w->scrollToPosition(-(h.spot(id).x - w->width / 2), std::nullopt, 0);
  t.advance(20);
  const pk::Vec2 at = h.spotOnScreen(id);
  t.tap(at.x, at.y);
  t.advance(2 * HiddenObjects::kSlideMs + 100);
}

// --- dot-to-dot: the first figure's stroke under way, one line drawn, the finger still down ---
DotToDot& drawline(LevelKeptTest& t) {
  return *t.game<DotToDot>("drawline");
}
pk::Vec2 dotOf(LevelKeptTest& t, int n) {
  return drawline(t).dotPoint(n);
}
// The same finger (never lifted: a lift erases the stroke) slid from dot to dot.
void strokeOn(LevelKeptTest& t, const std::vector<int>& dots) {
  for (size_t i = 1; i < dots.size(); ++i)
    t.slide(dotOf(t, dots[i - 1]), dotOf(t, dots[i]), 5, 0, false);
}

// --- harvest: level 1 (start (2, 2); plants (2, 1), (3, 1), (4, 1), (4, 2)), two collected and
// the last of them put back ---
Harvest& oneline(LevelKeptTest& t) {
  return *t.game<Harvest>("oneline");
}
// The basket taken where it lies and carried through the cells, then let go.
void walkBasket(LevelKeptTest& t, const std::vector<FieldCell>& cells) {
  Harvest& h = oneline(t);
  const auto at = [&](FieldCell c) { return h.board()->localToContent(h.cellCentre(c)); };
  pk::Vec2 from = h.basket()->localToContent({0, 0});
  t.touch(pk::TouchPhase::Began, from.x, from.y);
  for (const FieldCell& c : cells) {
    t.slide(from, at(c), 4, 0, false);
    from = at(c);
  }
  t.touch(pk::TouchPhase::Ended, from.x, from.y);
}

// --- blocks: puzzle 1 (pieces 1 and 3), piece 3 dropped at the wide screen's left edge,
// piece 1 held over its shadow when the shape changes ---
Blocks& bloques(LevelKeptTest& t) {
  return *t.game<Blocks>("bloques");
}
std::vector<int> blocksActive(LevelKeptTest& t) {
  std::vector<int> out;
  for (int k = 1; k <= Blocks::kCodes; ++k)
    if (bloques(t).piece(k)) out.push_back(k);
  return out;
}
bool blockInPlace(LevelKeptTest& t, int k) {
  const pk::Group* p = bloques(t).piece(k);
  const pk::Group* o = bloques(t).outline(k);
  return std::abs(p->x - o->x) < 1 && std::abs(p->y - o->y) < 1;
}
// A point on one of the piece's cells that no piece drawn above it covers.
pk::Vec2 blockGrip(LevelKeptTest& t, int k) {
  pk::Group* board = bloques(t).Tablero();
  pk::Group* piece = bloques(t).piece(k);
  for (int i = 0; i < piece->numChildren(); ++i) {
    const pk::Vec2 p = piece->child(i)->localToContent({0, 0});
    bool covered = false;
    for (int j = board->indexOf(piece) + 1; j < board->numChildren(); ++j)
      covered = covered || board->child(j)->hitTest(p);
    if (!covered) return p;
  }
  ADD_FAILURE() << "piece " << k << " is covered everywhere";
  return piece->child(0)->localToContent({0, 0});
}
// The piece taken up and carried so that its origin comes to `origin`; let go when `lift`.
void carryBlock(LevelKeptTest& t, int k, pk::Vec2 origin, bool lift = true) {
  const pk::Group* piece = bloques(t).piece(k);
  const pk::Vec2 from = blockGrip(t, k);
  const pk::Vec2 to{from.x + origin.x - piece->x, from.y + origin.y - piece->y};
  t.touch(pk::TouchPhase::Began, from.x, from.y);
  t.slide(from, to, 6, 0, false);
  if (lift) t.touch(pk::TouchPhase::Ended, to.x, to.y);
}

// --- the critter game: cards sorted, the clock going ---
Critter& critter(LevelKeptTest& t) {
  return *t.game<Critter>("critter");
}
std::string critterScore(int score) {
  std::string s = std::to_string(score);
  return std::string(5 - std::min<size_t>(5, s.size()), '0') + s;
}
// Waits for the gate, then sends the front card to its side (the first press starts the clock).
void critterSort(LevelKeptTest& t) {
  ASSERT_TRUE(t.runUntil(
      [&] {
        const Critter& c = critter(t);
        return !c.running() || c.gateOpen() || c.won();
      },
      10000));
  if (critter(t).won()) return;
  const int side = critter(t).column().front().id;
  ASSERT_TRUE(side == -1 || side == 1) << "the front card is a clock or a bomb";
  t.tapOn(side < 0 ? *critter(t).buttonLeft() : *critter(t).buttonRight());
}

// --- the whack game: moles hit, one up at the change ---
Whack& whack(LevelKeptTest& t) {
  return *t.game<Whack>("whack");
}
// The hole whose mole (not hit yet) or Pimka is well out of it now; 0 for none.
int upInHole(LevelKeptTest& t, bool moleOnly = false) {
  for (int i = 1; i <= Whack::kHoles; ++i) {
    for (pk::Sprite* s : {whack(t).mole(i), whack(t).pimka(i)}) {
      if (moleOnly && s != whack(t).mole(i)) continue;
      if (s->visible && s->isPlaying() && s->frame() >= 7 && s->frame() <= 12 &&
          !whack(t).tocado(s))
        return i;
    }
  }
  return 0;
}
// Waits for a mole and taps it where a touch reaches it first, as a child aims at her.
bool hitMole(LevelKeptTest& t) {
  int i = 0;
  if (!t.runUntil([&] { return (i = upInHole(t, true)) > 0; }, 20000)) return false;
  pk::Sprite& mole = *whack(t).mole(i);
  const pk::Bounds b = mole.contentBounds();
  for (float y = (b.yMin + b.yMax) / 2; y > b.yMin; y -= 5) {
    const pk::Vec2 p{(b.xMin + b.xMax) / 2, y};
    const auto c = t.engine().input().dispatcher().candidatesAt(p);
    if (!c.empty() && c.front() == &mole) {
      t.tap(p);
      return true;
    }
  }
  return false;
}

// --- the tilt maze: the ball pulled part of the way out ---
TiltMaze& maze(LevelKeptTest& t) {
  return *t.game<TiltMaze>("maze");
}
// The cells from (1, 1) to the exit along the open walls, as (column, row).
std::vector<std::pair<int, int>> mazeWay(const MazeTable& m) {
  std::vector<std::pair<int, int>> from(static_cast<size_t>(m.width * m.height), {0, 0});
  auto at = [&](int x, int y) -> std::pair<int, int>& {
    return from[static_cast<size_t>((y - 1) * m.width + x - 1)];
  };
  std::vector<std::pair<int, int>> open{{1, 1}};
  at(1, 1) = {1, 1};
  for (size_t k = 0; k < open.size(); ++k) {
    const auto [x, y] = open[k];
    const MazeCell& c = m.cell(x, y);
    const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    const bool wall[] = {c.left_wall, c.right_wall, c.top_wall, c.bottom_wall};
    for (int d = 0; d < 4; ++d) {
      const auto [nx, ny] = next[d];
      if (wall[d] || nx < 1 || ny < 1 || nx > m.width || ny > m.height || at(nx, ny).first)
        continue;
      at(nx, ny) = {x, y};
      open.push_back({nx, ny});
    }
  }
  std::vector<std::pair<int, int>> way{{m.width, m.height}};
  while (way.back() != std::pair<int, int>{1, 1})
    way.push_back(at(way.back().first, way.back().second));
  return {way.rbegin(), way.rend()};
}
// The ball's cell (column, row): the grid's pitch from the walls' centre lines at x 44, y 28.
std::pair<int, int> mazeBallCell(LevelKeptTest& t) {
  const pk::Image& ball = *maze(t).ball();
  return {static_cast<int>(std::floor((ball.x - 44) / TiltMaze::kCell)) + 1,
          static_cast<int>(std::floor((ball.y - 28) / TiltMaze::kCell)) + 1};
}
// A finger down on the ball, moved along `points` (maze units) 12 units a frame; lifted at
// the end or left holding the ball.
void pullBall(LevelKeptTest& t, const std::vector<pk::Vec2>& points, bool lift) {
  pk::Input& input = t.engine().input();
  pk::Vec2 finger{maze(t).ball()->x, maze(t).ball()->y};
  pk::Vec2 c = maze(t).mazeGroup()->localToContent(finger);
  input.pushTouch(pk::TouchPhase::Began, c.x, c.y, 1);
  t.engine().step();
  for (const pk::Vec2& target : points) {
    for (;;) {
      const float dx = target.x - finger.x, dy = target.y - finger.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      finger = d <= 12 ? target : pk::Vec2{finger.x + dx / d * 12, finger.y + dy / d * 12};
      c = maze(t).mazeGroup()->localToContent(finger);
      input.pushTouch(pk::TouchPhase::Moved, c.x, c.y, 1);
      t.engine().step();
      if (finger.x == target.x && finger.y == target.y) break;
    }
  }
  if (lift) {
    input.pushTouch(pk::TouchPhase::Ended, c.x, c.y, 1);
    t.engine().step();
  }
}

// Opens a game from its tile, or, for a game no single tap opens (tile 0), enters its scene
// straight from the menu.
std::function<void(LevelKeptTest&)> opening(int tile, const char* scene) {
  return [tile, scene](LevelKeptTest& t) {
    if (tile > 0) {
      t.openFromTile(tile, scene);
    } else {
      t.untilMenu();
      t.openStraight(scene, {});
      t.advance(2500);
    }
  };
}

// --- the grid shape games: one piece placed, the next in the child's hand mid-drag ---
template <class Game>
Game& shapeGame(LevelKeptTest& t, const char* scene) {
  return *t.game<Game>(scene);
}
// The next piece on offer, grown in and free to take.
bool pieceOnOffer(const ShapeGridGame& s) {
  return s.piece().group && s.drag() && s.presented() <= s.grid().cells() &&
         s.drag()->pieceCount() == s.presented() && !s.drag()->isPlaced(s.piece().idn);
}
template <class Game>
KeptGame gridRow(const char* name, int tile, const char* scene) {
  auto game = [scene](LevelKeptTest& t) -> ShapeGridGame& { return shapeGame<Game>(t, scene); };
  return {
      name,
      scene,
      opening(tile, scene),
      [game](LevelKeptTest& t) {
        ASSERT_TRUE(t.runUntil([&] { return pieceOnOffer(game(t)); }, 12000));
        t.advance(900);  // grown in
        const int first = game(t).piece().idn;
        t.dragSteps(LevelKeptTest::originOf(*game(t).piece().group), game(t).targetPosition(first));
        ASSERT_TRUE(game(t).drag()->isPlaced(first));
        // The second piece taken and carried halfway to its target: the finger stays down.
        ASSERT_TRUE(t.runUntil([&] { return pieceOnOffer(game(t)); }, 6000));
        t.advance(900);
        const pk::Vec2 from = LevelKeptTest::originOf(*game(t).piece().group);
        const pk::Vec2 to = game(t).targetPosition(game(t).piece().idn);
        t.slide(from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, 4, 1);
        ASSERT_EQ(game(t).drag()->heldPiece(), game(t).piece().idn);
      },
      [game](LevelKeptTest& t) {
        const ShapeGridGame& s = game(t);
        std::string level = std::to_string(s.grid().rows) + "x" + std::to_string(s.grid().columns) +
                            ", piece " + std::to_string(s.presented()) + ":";
        for (int i = 1; i <= s.grid().cells(); ++i) {
          // The figure of every cell, and how its target looks (a filled one faded or gone).
          level += " " + std::to_string(s.figureOf(i)) + "/" +
                   std::to_string(static_cast<int>(s.targetObject(i)->alpha * 10 + 0.5f));
        }
        return level;
      },
      [game](LevelKeptTest& t) { return game(t).placedCount(); },
      [game](LevelKeptTest& t) {
        const ShapeGridGame& s = game(t);
        std::vector<const pk::DisplayObject*> objects = {s.homeButton(), s.piece().group.get()};
        for (int i = 1; i <= s.grid().cells(); ++i) objects.push_back(s.targetObject(i));
        // The piece on offer waits where it is presented, free to take again.
        EXPECT_EQ(s.drag()->heldPiece(), -1);
        EXPECT_FALSE(s.drag()->isPlaced(s.piece().idn));
        return objects;
      },
      [game](LevelKeptTest& t) {
        const pk::Vec2 lifted = LevelKeptTest::originOf(*game(t).piece().group);
        t.touch(pk::TouchPhase::Ended, lifted.x, lifted.y, 1);
        // Every piece left placed, the one that was in the hand first.
        while (game(t).presented() <= game(t).grid().cells() &&
               game(t).placedCount() < game(t).grid().cells()) {
          ASSERT_TRUE(t.runUntil([&] { return pieceOnOffer(game(t)); }, 6000));
          t.advance(900);
          const int target = game(t).piece().idn;
          t.dragSteps(LevelKeptTest::originOf(*game(t).piece().group),
                      game(t).targetPosition(target));
          ASSERT_TRUE(game(t).drag()->isPlaced(target));
        }
      }};
}

// --- shadows: one turn won, the next turn's piece on offer ---
Shadows& sombras(LevelKeptTest& t) {
  return *t.game<Shadows>("sombras");
}
bool shadowOnOffer(const Shadows& s) {
  return s.drag() && s.drag()->pieceCount() == 1 && s.drag()->placedCount() == 0;
}
void placeShadow(LevelKeptTest& t) {
  ASSERT_TRUE(t.runUntil([&] { return shadowOnOffer(sombras(t)); }, 8000));
  const int turn = sombras(t).turnCounter();
  t.dragSteps(LevelKeptTest::originOf(*sombras(t).piece().group),
              sombras(t).cellPosition(sombras(t).trueCell()));
  ASSERT_TRUE(sombras(t).drag()->isPlaced(sombras(t).trueCell()));
  t.runUntil([&] { return sombras(t).turnCounter() != turn; }, 2000);
}

// --- the sticker puzzle: one sticker placed, the next pair's variant in the child's hand ---
StickerPuzzle& sticks(LevelKeptTest& t) {
  return *t.game<StickerPuzzle>("sticks");
}
pk::Vec2 stickerAt(LevelKeptTest& t, int c) {
  return sticks(t).piece(c)->localToContent({0, 0});
}
pk::Vec2 stickerPlace(LevelKeptTest& t, int c) {
  return sticks(t).playPicture()->localToContent(sticks(t).target(c));
}
// The disc (0, 1) nearest a piece on the canvas.
int discOf(LevelKeptTest& t, int c) {
  const pk::Vec2 p = stickerAt(t, c), a = sticks(t).discCentre(0), b = sticks(t).discCentre(1);
  return std::hypot(p.x - a.x, p.y - a.y) <= std::hypot(p.x - b.x, p.y - b.y) ? 0 : 1;
}
// The sticker of the pair on offer dragged onto its place, once the pair has settled.
void placeSticker(LevelKeptTest& t) {
  const int pair = sticks(t).placedCount() + 1;
  ASSERT_TRUE(t.runUntil([&] { return sticks(t).pair() == pair; }, 4000));
  t.advance(300);
  const int c = sticks(t).currentSticker();
  t.dragSteps(stickerAt(t, c), stickerPlace(t, c));
  ASSERT_EQ(sticks(t).placedCount(), pair);
}

// --- find the figure: two figures found in the frozen heap, a wrong tap's hint waiting ---
FindFigure& findwhat(LevelKeptTest& t) {
  return *t.game<FindFigure>("findwhat");
}
// The middle of the part of a heap figure that no figure above it covers, on the screen and
// off the home button; (-9999, -9999) when nothing of it shows.
pk::Vec2 uncoveredPoint(LevelKeptTest& t, const pk::Image& figure) {
  const Area v = visibleArea(t.g());
  const pk::Bounds b = figure.contentBounds();
  const pk::Bounds home = findwhat(t).homeButton()->contentBounds();
  const auto& heap = findwhat(t).heap();
  const auto self =
      std::find_if(heap.begin(), heap.end(), [&](const auto& f) { return f.get() == &figure; });
  constexpr int n = 12;
  int free = 0;
  double sx = 0, sy = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const pk::Vec2 p{b.xMin + (i + 0.5f) * (b.xMax - b.xMin) / n,
                       b.yMin + (j + 0.5f) * (b.yMax - b.yMin) / n};
      if (p.x < v.left || p.x > v.right || p.y < v.top || p.y > v.bottom || home.contains(p))
        continue;
      bool covered = false;
      for (auto it = self + 1; it != heap.end() && !covered; ++it)
        covered = (*it)->isShown() && (*it)->contentBounds().contains(p);
      if (covered) continue;
      ++free;
      sx += p.x;
      sy += p.y;
    }
  if (free == 0) return {-9999, -9999};
  return {static_cast<float>(sx / free), static_cast<float>(sy / free)};
}
// The target in the magnifier found in the heap, once the child may search for it.
void findTarget(LevelKeptTest& t) {
  ASSERT_TRUE(t.runUntil(
      [&] {
        return findwhat(t).state() == FindFigure::State::Searching && findwhat(t).targetPicture() &&
               findwhat(t).targetFigure();
      },
      6000));
  const pk::Vec2 p = uncoveredPoint(t, *findwhat(t).targetFigure());
  t.tap(p);
}
int foundFigures(LevelKeptTest& t) {
  const auto& heap = findwhat(t).heap();
  return static_cast<int>(
      std::count_if(heap.begin(), heap.end(), [](const auto& f) { return !f->visible; }));
}

const KeptGame kGames[] = {
    {"memory", "torbellino", [](LevelKeptTest& t) { t.openFromTile(8, "torbellino"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 12000));
       // One round won, then a wrong card in the next.
       t.tapOn(*memoryCard(t, 1, false)->group);
       ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 6000));
       t.tapOn(*memoryCard(t, 0, false)->group);
     },
     [](LevelKeptTest& t) {
       const MemoryGame& m = memory(t);
       std::string s = std::to_string(m.objectCount()) + " objects, win " +
                       std::to_string(m.winCounter()) + ", new " + std::to_string(m.newFigure());
       for (const MemoryGame::Card& c : m.cards())
         s += " " + std::to_string(c.figure) + "@" + std::to_string(c.cell) + "/" +
              std::to_string(c.back);
       return s;
     },
     [](LevelKeptTest& t) {
       const auto& cards = memory(t).cards();
       return static_cast<int>(
           std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c.answered; }));
     },
     [](LevelKeptTest& t) {
       std::vector<const pk::DisplayObject*> objects = {memory(t).homeButton()};
       for (const MemoryGame::Card& c : memory(t).cards()) objects.push_back(c.group.get());
       return objects;
     },
     [](LevelKeptTest& t) {
       // Rounds won until the celebration (every fourth win).
       for (int round = 0; round < 4 && t.overlay() != "celebration"; ++round) {
         ASSERT_TRUE(t.runUntil([&] { return memory(t).inputOn(); }, 12000));
         const MemoryGame::Card* right = memoryCard(t, 1, false);
         ASSERT_NE(right, nullptr);
         t.tapOn(*right->group);
         t.runUntil([&] { return memory(t).roundPending(); }, 3000);
         t.runUntil([&] { return t.overlay() == "celebration"; }, 500);
       }
     }},
    {"word_search", "sopaletras", [](LevelKeptTest& t) { t.openFromTile(10, "sopaletras"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return words(t).gateOpen(); }, 4000));
       t.trace(words(t), words(t).grid().words().at(0));
       ASSERT_TRUE(words(t).grid().words().at(0).found);
     },
     [](LevelKeptTest& t) {
       const WordSearch& s = words(t);
       std::string text = "family " + std::to_string(s.familia()) + ":";
       for (int r = 1; r <= WordGrid::kSize; ++r)
         for (int c = 1; c <= WordGrid::kSize; ++c) {
           text += s.grid().cell(r, c);
           // What the child sees is what the puzzle holds.
           if (!s.letter(r, c) || s.letter(r, c)->text() != s.grid().cell(r, c)) text += "?";
         }
       for (const PlacedWord& w : s.grid().words()) text += " " + w.text;
       return text;
     },
     [](LevelKeptTest& t) {
       // The words found, each with its mark on the board and its line in the list.
       const WordSearch& s = words(t);
       int marked = 0;
       for (int i = 1; i <= s.grid().wordCount(); ++i) {
         const pk::Group* e = s.entry(i);
         if (!e) continue;
         for (int k = 0; k < e->numChildren(); ++k)
           if (e->child(k)->name == "foundMark") ++marked;
       }
       return wordsFound(t) * 100 + static_cast<int>(s.marks().size()) * 10 + marked;
     },
     [](LevelKeptTest& t) {
       WordSearch& s = words(t);
       std::vector<const pk::DisplayObject*> objects = {t.homeOf(s), s.refreshButton(),
                                                        s.listFrame(), s.letter(1, 1),
                                                        s.letter(WordGrid::kSize, WordGrid::kSize)};
       for (int i = 1; i <= s.grid().wordCount(); ++i) objects.push_back(s.entry(i));
       for (const auto& m : s.marks()) objects.push_back(m.get());
       return objects;
     },
     [](LevelKeptTest& t) {
       for (const PlacedWord& w : words(t).grid().words()) {
         if (w.found) continue;
         ASSERT_TRUE(t.runUntil([&] { return words(t).gateOpen(); }, 3000));
         t.trace(words(t), w);
       }
     },
     false},
    {"spot_differences", "diferencias",
     [](LevelKeptTest& t) {
       t.openTileLevel(2, 2, 1, "diferencias", [&] {
         auto* d = t.game<SpotDifferences>("diferencias");
         return d && d->playing();
       });
       t.advance(600);
     },
     [](LevelKeptTest& t) { findDifferences(t, 2); },
     [](LevelKeptTest& t) {
       // The split: which differences show on the left, which on the right.
       SpotDifferences& d = differences(t);
       std::string text = "level " + std::to_string(t.g().nEscena) + ":";
       for (int id : d.order())
         text += " " + std::to_string(id) +
                 (d.copy(SpotDifferences::Left, id)->alpha > 0.5f ? "L" : "R");
       return text;
     },
     [](LevelKeptTest& t) {
       SpotDifferences& d = differences(t);
       int touched = 0;
       for (int id : d.order()) touched += d.tocada(id) ? 1 : 0;
       return d.found() * 100 + touched * 10 + static_cast<int>(d.rings().size());
     },
     [](LevelKeptTest& t) {
       SpotDifferences& d = differences(t);
       std::vector<const pk::DisplayObject*> objects = {d.homeButton(), d.badge(),
                                                        d.picture(SpotDifferences::Left),
                                                        d.picture(SpotDifferences::Right)};
       for (const auto& r : d.rings()) objects.push_back(r.get());
       return objects;
     },
     [](LevelKeptTest& t) { findDifferences(t, SpotDifferences::kDifferences); }},
    {"dot_to_dot", "drawline", [](LevelKeptTest& t) { t.openFromTile(11, "drawline"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(drawline(t).accepting());
       const pk::Vec2 first = dotOf(t, 1);
       t.touch(pk::TouchPhase::Began, first.x, first.y);
       strokeOn(t, {1, 2});
       t.advance(1100);  // the joined star has grown back, the finger still down
     },
     [](LevelKeptTest& t) {
       const DotToDot& d = drawline(t);
       std::string s = std::to_string(d.currentLevel()) + " " + d.level().name + ", at dot " +
                       std::to_string(d.currentDot());
       for (int i = 0; i < d.stars()->numChildren(); ++i) {
         const pk::DisplayObject* star = d.stars()->child(i);
         s += " " + *star->imagePath() + "@" + std::to_string(star->x) + "," +
              std::to_string(star->y) + "/" + std::to_string(star->xScale);
       }
       return s;
     },
     [](LevelKeptTest& t) {
       // Lines drawn, as the game counts them and as the child sees them.
       const DotToDot& d = drawline(t);
       EXPECT_EQ(d.segments()->numChildren(), d.drawnLines());
       return d.drawnLines();
     },
     [](LevelKeptTest& t) {
       const DotToDot& d = drawline(t);
       std::vector<const pk::DisplayObject*> objects = {t.named("home").get(),
                                                        t.named("levelPlate").get()};
       for (int i = 0; i < d.stars()->numChildren(); ++i) objects.push_back(d.stars()->child(i));
       for (int i = 0; i < d.segments()->numChildren(); ++i)
         objects.push_back(d.segments()->child(i));
       return objects;
     },
     [](LevelKeptTest& t) {
       // The finger held through the new shapes draws the rest of the triangle.
       strokeOn(t, {2, 3, 1});
       EXPECT_FALSE(drawline(t).accepting()) << "the figure is complete";
     }},
    {"harvest", "oneline", [](LevelKeptTest& t) { t.openFromTile(13, "oneline"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return oneline(t).tutorial()->removed(); }, 3000));
       walkBasket(t, {{2, 1}, {3, 1}});
       walkBasket(t, {{2, 1}});  // one step undone: (3, 1) grows back to full size
       t.advance(600);
     },
     [](LevelKeptTest& t) {
       const Harvest& h = oneline(t);
       std::string s = std::to_string(h.currentLevel()) + ", kind " +
                       std::to_string(h.plantKind()) + ", " + std::to_string(h.field().rows()) +
                       "x" + std::to_string(h.field().columns()) + ":";
       for (int r = 1; r <= h.field().rows(); ++r)
         for (int c = 1; c <= h.field().columns(); ++c)
           s += " " + std::to_string(h.field().at(r, c));
       return s;
     },
     [](LevelKeptTest& t) {
       // Plants collected, as the rules count them and as the child sees them: the basket on
       // the last one, full, the path drawn behind it.
       Harvest& h = oneline(t);
       const int collected = static_cast<int>(h.field().path().size()) - 1;
       const pk::Vec2 basket = h.basket()->localToContent({0, 0});
       const pk::Vec2 cell = h.board()->localToContent(h.cellCentre(h.field().current()));
       EXPECT_NEAR(basket.x, cell.x, 0.01);
       EXPECT_NEAR(basket.y, cell.y, 0.01);
       EXPECT_EQ(h.fullBasket()->visible, collected > 0);
       EXPECT_EQ(h.pathDrawing() ? h.pathDrawing()->numChildren() : 0, 2 * collected);
       for (const FieldCell& c : h.field().path()) {
         if (pk::Group* plant = h.plantAt(c)) {
           EXPECT_FALSE(plant->child(1)->visible);
         }
       }
       EXPECT_TRUE(h.plantAt({3, 1})->child(1)->visible);
       EXPECT_FLOAT_EQ(h.plantAt({3, 1})->xScale, 1) << "the plant put back, at full size";
       return collected;
     },
     [](LevelKeptTest& t) {
       Harvest& h = oneline(t);
       return std::vector<const pk::DisplayObject*>{
           t.named("home").get(), t.named("levelPlate").get(), h.frame(), h.basket(), h.board()};
     },
     [](LevelKeptTest& t) {
       walkBasket(t, {{3, 1}, {4, 1}, {4, 2}});
     }},
    {"blocks", "bloques", [](LevelKeptTest& t) { t.openFromTile(12, "bloques"); },
     [](LevelKeptTest& t) {
       ASSERT_EQ(blocksActive(t), (std::vector<int>{1, 3}));
       ASSERT_TRUE(t.runUntil([&] { return bloques(t).gateOpen(); }, 1000));
       t.advance(1000);  // the pieces have flown out
       // Piece 3 left on a lattice point near the 16:9 screen's left edge (off a 4:3 one).
       const Blocks& b = bloques(t);
       const pk::Bounds p3 = b.piece(3)->contentBounds();
       const double dx = t.g().LEFT + 20 - p3.xMin;
       carryBlock(t, 3, {b.piece(3)->x + static_cast<float>(dx), b.piece(3)->y});
       ASSERT_LT(b.piece(3)->contentBounds().xMin, 0) << "off the 4:3 screen";
       // Piece 1 carried over its shadow, the finger still down.
       carryBlock(t, 1, b.homeOf(1), false);
       ASSERT_TRUE(blockInPlace(t, 1));
     },
     [](LevelKeptTest& t) {
       std::string s = "puzzle " + std::to_string(bloques(t).puzzle()) + ":";
       for (int code : bloques(t).targetCodes()) s += " " + std::to_string(code);
       return s;
     },
     [](LevelKeptTest& t) {
       int placed = 0;
       for (int k : blocksActive(t)) placed += blockInPlace(t, k) ? 1 : 0;
       return placed;
     },
     [](LevelKeptTest& t) {
       std::vector<const pk::DisplayObject*> objects = {bloques(t).homeButton(),
                                                        t.named("levelPlate").get()};
       for (int k : blocksActive(t)) {
         objects.push_back(bloques(t).piece(k));
         objects.push_back(bloques(t).outline(k));
       }
       return objects;
     },
     [](LevelKeptTest& t) {
       // The held piece has landed on its shadow: the loose one put back finishes.
       ASSERT_TRUE(blockInPlace(t, 1));
       carryBlock(t, 3, bloques(t).homeOf(3));
     }},
    {"critter", "critter", [](LevelKeptTest& t) { t.openFromTile(9, "critter"); },
     [](LevelKeptTest& t) {
       for (int i = 0; i < 6; ++i) {
         critterSort(t);
         ASSERT_FALSE(t.HasFatalFailure());
       }
       // The part ends with the gate open just after a tick of the clock.
       ASSERT_TRUE(t.runUntil([&] { return critter(t).gateOpen(); }, 3000));
       const int seconds = critter(t).timeLeft();
       ASSERT_TRUE(t.runUntil([&] { return critter(t).timeLeft() != seconds; }, 1500));
     },
     [](LevelKeptTest& t) {
       const Critter& c = critter(t);
       std::string s = "level " + std::to_string(c.level()) + ", " + std::to_string(c.kinds()) +
                       " kinds, " + std::to_string(c.timeLeft()) + " s, streak " +
                       std::to_string(c.streak()) + ", queue";
       for (int code : c.queue()) s += " " + std::to_string(code);
       s += ", on show";
       for (const Critter::Card& card : c.column()) s += " " + std::to_string(card.fig);
       return s + (c.gateOpen() ? ", open" : ", shut");
     },
     [](LevelKeptTest& t) { return critter(t).score(); },
     [](LevelKeptTest& t) {
       Critter& c = critter(t);
       std::vector<const pk::DisplayObject*> objects = {
           c.homeButton(), c.buttonLeft(), c.buttonRight(), c.scoreText(), c.timeText()};
       for (const auto& bin : c.bins()) objects.push_back(bin.get());
       for (const Critter::Card& card : c.column()) objects.push_back(card.group.get());
       return objects;
     },
     [](LevelKeptTest& t) {
       // The scores shown are the game's.
       EXPECT_EQ(critter(t).scoreText()->text(), critterScore(critter(t).score()));
       while (!critter(t).won()) {
         critterSort(t);
         ASSERT_FALSE(t.HasFatalFailure());
         ASSERT_FALSE(critter(t).over()) << "the clock ran out";
       }
       // The end screen, then the celebration.
       ASSERT_TRUE(t.runUntil([&] { return t.overlay() == "celebration"; }, 7000));
     }},
    {"whack", "whack", [](LevelKeptTest& t) { t.openFromTile(7, "whack"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(hitMole(t));
       ASSERT_TRUE(hitMole(t));
       // A mole or Pimka well out of her hole at the change of shape.
       ASSERT_TRUE(t.runUntil([&] { return upInHole(t) > 0; }, 20000));
     },
     [](LevelKeptTest& t) {
       const Whack& w = whack(t);
       return "round " + std::to_string(w.roundsWon() + 1) + ", " + std::to_string(w.target()) +
              " moles, interval " + std::to_string(w.interval());
     },
     [](LevelKeptTest& t) {
       const Whack& w = whack(t);
       int lit = 0;
       for (int i = 1; i <= w.ringSize(); ++i) lit += w.ringHeart(i)->alpha > 0.99f ? 1 : 0;
       EXPECT_EQ(lit, w.hits()) << "the ring's hearts lit for the moles hit";
       return w.hits();
     },
     [](LevelKeptTest& t) {
       Whack& w = whack(t);
       std::vector<const pk::DisplayObject*> objects = {w.homeButton()};
       for (int i = 1; i <= Whack::kHoles; ++i) objects.push_back(w.hole(i)->child(0));
       for (int i = 1; i <= w.ringSize(); ++i) objects.push_back(w.ringHeart(i));
       return objects;
     },
     [](LevelKeptTest& t) {
       // The one up goes on coming up and down, and the round is won as before.
       EXPECT_TRUE(whack(t).poppingUp());
       while (whack(t).roundsWon() == 0) {
         ASSERT_TRUE(hitMole(t));
       }
     }},
    {"maze", "maze", [](LevelKeptTest& t) { t.openTileLevel(6, 4, 1, "maze"); },
     [](LevelKeptTest& t) {
       ASSERT_TRUE(t.runUntil([&] { return maze(t).playing(); }, 3000));
       // The ball pulled three cells along the way out, the finger still on it.
       const auto way = mazeWay(maze(t).walls());
       ASSERT_GT(way.size(), 4u);
       std::vector<pk::Vec2> route;
       for (size_t k = 1; k <= 3; ++k)
         route.push_back(TiltMaze::cellCentre(way[k].second, way[k].first));
       pullBall(t, route, false);
       t.advance(300);
     },
     [](LevelKeptTest& t) {
       const TiltMaze& m = maze(t);
       const MazeTable& w = m.walls();
       std::string s = std::to_string(w.width) + "x" + std::to_string(w.height) + ", theme " +
                       std::to_string(m.level().theme) + ":";
       for (int r = 1; r <= w.height; ++r)
         for (int c = 1; c <= w.width; ++c) {
           const MazeCell& cell = w.cell(c, r);
           s += cell.right_wall ? (cell.bottom_wall ? "J" : "|") : (cell.bottom_wall ? "_" : ".");
         }
       return s;
     },
     [](LevelKeptTest& t) {
       // How far along the way out the ball's cell is.
       const auto way = mazeWay(maze(t).walls());
       const auto at = std::find(way.begin(), way.end(), mazeBallCell(t));
       return at == way.end() ? -1 : static_cast<int>(at - way.begin());
     },
     [](LevelKeptTest& t) {
       TiltMaze& m = maze(t);
       return std::vector<const pk::DisplayObject*>{m.homeButton(), m.mazeGroup(), m.ball(),
                                                    m.flag()};
     },
     [](LevelKeptTest& t) {
       // The finger that held the ball lets go; a new one pulls it on to the flag.
       EXPECT_TRUE(maze(t).playing());
       const pk::Vec2 at = maze(t).ball()->localToContent({0, 0});
       t.engine().input().pushTouch(pk::TouchPhase::Ended, at.x, at.y, 1);
       t.engine().step();
       const auto way = mazeWay(maze(t).walls());
       const auto from = std::find(way.begin(), way.end(), mazeBallCell(t));
       ASSERT_NE(from, way.end());
       std::vector<pk::Vec2> route;
       for (auto k = from; k != way.end(); ++k)
         route.push_back(TiltMaze::cellCentre(k->second, k->first));
       route.push_back({maze(t).flag()->x, maze(t).flag()->y});
       pullBall(t, route, true);
       ASSERT_TRUE(t.runUntil([&] { return maze(t).flagTouched(); }, 1500));
     }},
    gridRow<ShapeHoles>("shape_holes", 3, "huecos"),
    gridRow<Symmetry>("symmetry", 0, "simetria"),
    gridRow<Silhouettes>("silhouettes", 0, "siluetas"),
    {"shadows", "sombras", opening(0, "sombras"),
     [](LevelKeptTest& t) {
       placeShadow(t);
       ASSERT_FALSE(t.HasFatalFailure());
       ASSERT_TRUE(t.runUntil([&] { return shadowOnOffer(sombras(t)); }, 8000));
     },
     [](LevelKeptTest& t) {
       const Shadows& s = sombras(t);
       std::string level = std::to_string(s.rows()) + "x" + std::to_string(s.columns()) +
                           " figure " + std::to_string(s.figure()) + " true " +
                           std::to_string(s.trueCell()) + " empty " + std::to_string(s.emptyCell());
       // Every decoy's turn (the rotation of its shadows).
       for (int i = 1; i <= s.rows() * s.columns(); ++i) {
         if (const pk::Group* cell = s.cell(i))
           level += " " + std::to_string(static_cast<int>(cell->child(0)->rotation));
       }
       return level;
     },
     [](LevelKeptTest& t) { return sombras(t).turnCounter() - 1; },
     [](LevelKeptTest& t) {
       const Shadows& s = sombras(t);
       std::vector<const pk::DisplayObject*> objects = {s.homeButton(), s.piece().group.get()};
       for (int i = 1; i <= s.rows() * s.columns(); ++i)
         if (s.cell(i)) objects.push_back(s.cell(i));
       EXPECT_TRUE(shadowOnOffer(s)) << "the piece can be taken at once";
       return objects;
     },
     [](LevelKeptTest& t) {
       // The rest of the six turns.
       for (int turn = 0; turn < 6 && t.overlay() != "celebration"; ++turn) {
         placeShadow(t);
         ASSERT_FALSE(t.HasFatalFailure());
         t.runUntil([&] { return t.overlay() == "celebration"; }, 700);
       }
     }},
    {"sticker_puzzle", "sticks", opening(0, "sticks"),
     [](LevelKeptTest& t) {
       placeSticker(t);
       ASSERT_FALSE(t.HasFatalFailure());
       // The next pair's variant picked up and carried towards the picture: the finger stays
       // down through the resize.
       ASSERT_TRUE(t.runUntil([&] { return sticks(t).pair() == 2; }, 4000));
       t.advance(2100);
       const int variant = sticks(t).currentSticker() + StickerPuzzle::kVariantOffset;
       const pk::Vec2 from = stickerAt(t, variant);
       t.slide(from, {from.x + 150, from.y - 200}, 4, 1);
       ASSERT_EQ(sticks(t).dragSnap()->heldPiece(), variant);
     },
     [](LevelKeptTest& t) {
       const StickerPuzzle& s = sticks(t);
       std::string level = "level " + std::to_string(s.level()) + ", pair " +
                           std::to_string(s.pair()) + ", sticker on disc " +
                           std::to_string(discOf(t, s.currentSticker())) + ", order";
       for (int c : s.order()) level += " " + std::to_string(c);
       return level;
     },
     [](LevelKeptTest& t) { return sticks(t).placedCount(); },
     [](LevelKeptTest& t) {
       StickerPuzzle& s = sticks(t);
       std::vector<const pk::DisplayObject*> objects = {s.homeButton(), s.model(), s.playPicture(),
                                                        s.disc(0), s.disc(1)};
       const int sticker = s.currentSticker(), variant = sticker + StickerPuzzle::kVariantOffset;
       // The pair back on its discs, free to take; the variant let go of by the rebuild.
       EXPECT_EQ(s.dragSnap()->heldPiece(), -1);
       for (int c : {sticker, variant}) {
         EXPECT_TRUE(s.piece(c)->visible);
         const pk::Vec2 disc = s.discCentre(discOf(t, c));
         EXPECT_NEAR(stickerAt(t, c).x, disc.x, 0.5) << c;
         EXPECT_NEAR(stickerAt(t, c).y, disc.y, 0.5) << c;
       }
       EXPECT_NE(discOf(t, sticker), discOf(t, variant));
       // The placed sticker lies on its place in the new layout.
       const int first = s.order().front();
       EXPECT_TRUE(s.piece(first)->visible);
       EXPECT_NEAR(stickerAt(t, first).x, stickerPlace(t, first).x, 0.5);
       EXPECT_NEAR(stickerAt(t, first).y, stickerPlace(t, first).y, 0.5);
       EXPECT_TRUE(s.hintPending());
       for (int c = StickerPuzzle::kFirstSticker; c <= StickerPuzzle::kLastSticker; ++c)
         EXPECT_FLOAT_EQ(s.modelPiece(c)->alpha, 1.0f) << "the model's sticker " << c;
       return objects;
     },
     [](LevelKeptTest& t) {
       const pk::Vec2 at = stickerAt(t, sticks(t).currentSticker());
       t.touch(pk::TouchPhase::Ended, at.x, at.y, 1);
       while (sticks(t).placedCount() < StickerPuzzle::kStickers) {
         placeSticker(t);
         ASSERT_FALSE(t.HasFatalFailure());
       }
     }},
    {"find_figure", "findwhat", opening(5, "findwhat"),
     [](LevelKeptTest& t) {
       for (int k = 1; k <= 2; ++k) {
         findTarget(t);
         ASSERT_FALSE(t.HasFatalFailure());
         ASSERT_TRUE(t.runUntil([&] { return foundFigures(t) == k; }, 2000));
       }
       // A wrong figure: the hint's wait begins.
       ASSERT_TRUE(
           t.runUntil([&] { return findwhat(t).state() == FindFigure::State::Searching; }, 3000));
       for (const auto& fig : findwhat(t).heap()) {
         if (fig.get() == findwhat(t).targetFigure() || !fig->isShown()) continue;
         const pk::Vec2 p = uncoveredPoint(t, *fig);
         if (p.x < -9000) continue;
         t.tap(p);
         break;
       }
       ASSERT_TRUE(findwhat(t).hintPending());
     },
     [](LevelKeptTest& t) {
       const FindFigure& f = findwhat(t);
       std::string level = std::to_string(f.heap().size()) + " figures, target " +
                           std::to_string(f.currentTarget()) + ", music " +
                           std::to_string(f.music()) + ", targets";
       for (int n : f.targets()) level += " " + std::to_string(n);
       // The heap's figures in their drawing order.
       for (const auto& fig : f.heap()) level += " " + *fig->imagePath();
       return level;
     },
     [](LevelKeptTest& t) { return foundFigures(t); },
     [](LevelKeptTest& t) {
       FindFigure& f = findwhat(t);
       EXPECT_EQ(f.state(), FindFigure::State::Searching);
       EXPECT_TRUE(f.hintPending());
       EXPECT_EQ(foundFigures(t), f.currentTarget() - 1);
       // The magnifier's picture reaches past its ring; it keeps its place at the visible
       // top-left corner, the target's picture in its lens.
       EXPECT_NEAR(LevelKeptTest::originOf(*f.magnifier()).x - t.g().LEFT,
                   LevelKeptTest::originOf(*f.targetPicture()).x - t.g().LEFT - 20, 0.5);
       EXPECT_NEAR(LevelKeptTest::originOf(*f.targetPicture()).x, t.g().LEFT + 176, 0.5);
       EXPECT_NEAR(LevelKeptTest::originOf(*f.targetPicture()).y, t.g().TOP + 146, 0.5);
       std::vector<const pk::DisplayObject*> objects = {f.homeButton(), f.targetPicture()};
       for (const auto& fig : f.heap())
         if (fig->isShown()) objects.push_back(fig.get());
       // The heap is carried into the new box, spread across it as it was across the old one
       // (not squeezed against a wall it no longer reaches).
       float xMin = 1e9f, xMax = -1e9f;
       for (const auto& fig : f.heap()) {
         if (!fig->isShown()) continue;
         xMin = std::min(xMin, fig->x);
         xMax = std::max(xMax, fig->x);
       }
       EXPECT_GT(xMax - xMin, 0.7 * (t.g().ANCHOt - 40 - 2 * 80));
       // The figure asked for still shows in the heap, to be found.
       EXPECT_GT(uncoveredPoint(t, *f.targetFigure()).x, -9000) << "the target is covered";
       return objects;
     },
     [](LevelKeptTest& t) {
       for (int k = 0; k < 20 && findwhat(t).state() != FindFigure::State::Won; ++k) {
         findTarget(t);
         ASSERT_FALSE(t.HasFatalFailure());
         t.advance(700);
       }
       EXPECT_EQ(findwhat(t).state(), FindFigure::State::Won);
     }},
    {"hidden_objects", "findit",
     [](LevelKeptTest& t) {
       t.openTileLevel(1, 1, 1, "findit", [&] {
         auto* h = t.game<HiddenObjects>("findit");
         return h && h->input();
       });
       t.advance(HiddenObjects::kPanMs + 100);
     },
     [](LevelKeptTest& t) {
       findHidden(t);
       findHidden(t);
       ASSERT_EQ(hidden(t).foundCount(), 2);
     },
     [](LevelKeptTest& t) {
       // The level, its queue and where it stands, and what the bar asks for in which slot.
       const HiddenObjects& h = hidden(t);
       std::string text = "level " + std::to_string(h.level()) + ", queue at " +
                          std::to_string(h.queuePosition()) + ":";
       for (int id : h.queue()) text += " " + std::to_string(id);
       text += "; bar:";
       for (const HiddenObjects::CloseUp& c : h.bar())
         text += " " + std::to_string(c.id) + "@" + std::to_string(c.pos) +
                 (std::abs(c.group->y -
                           (c.pos * HiddenObjects::kSlotStep + HiddenObjects::kSlotTop)) < 0.5f
                      ? ""
                      : "?");
       return text;
     },
     [](LevelKeptTest& t) {
       // The finds, each with its disc marked on the panorama.
       const HiddenObjects& h = hidden(t);
       int found = 0, marked = 0;
       for (int id = 1; id <= h.spotCount(); ++id) {
         found += h.discFound(id) ? 1 : 0;
         marked += h.disc(id)->fill.a > 0.3f ? 1 : 0;
       }
       return h.foundCount() * 100 + found * 10 + marked;
     },
     [](LevelKeptTest& t) {
       HiddenObjects& h = hidden(t);
       return std::vector<const pk::DisplayObject*>{h.homeButton(), h.window()};
     },
     [](LevelKeptTest& t) {
       for (int find = 0; find < 60 && !hidden(t).won(); ++find) {
         ASSERT_TRUE(t.runUntil([&] { return hidden(t).input() || hidden(t).won(); }, 2000));
         findHidden(t);
       }
     }},
};

void PrintTo(const KeptGame& kg, std::ostream* os) {
  *os << kg.name;
}

constexpr ScreenCase kShapes[] = {{1024, 768, false}, {2520, 1080, true}};

TEST_P(LevelKeptTest, ANewShapeLaysTheLevelOutAgainAndKeepsTheChildsProgress) {
  const KeptGame& kg = GetParam();
  start(1280, 720);
  kg.open(*this);
  ASSERT_FALSE(HasFatalFailure());
  kg.playPart(*this);
  ASSERT_FALSE(HasFatalFailure());
  const std::string level = kg.level(*this);
  const int done = kg.progress(*this);
  ASSERT_GT(done, 0) << "part of the level is played";
  const int premio = g().PREMIO;
  for (const ScreenCase& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const double resizedAt = now();
    const bool musicPlays = engine().audio().isPlaying(pk::Audio::kMusicChannel);
    ASSERT_TRUE(engine().resize(s.width, s.height));
    ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1000))
        << "the game is built again for the new shape";
    // The level's music plays on: not stopped, not started again, no other track.
    EXPECT_EQ(musicPlays, kg.music);
    EXPECT_EQ(engine().audio().isPlaying(pk::Audio::kMusicChannel), musicPlays);
    for (const pk::AudioEvent& e : engine().audio().allEvents()) {
      if (e.t < resizedAt) continue;
      const bool music = e.channel == pk::Audio::kMusicChannel;
      EXPECT_FALSE(e.kind == pk::AudioEvent::Kind::Play && music) << "played again: " << e.path;
      EXPECT_FALSE(e.kind == pk::AudioEvent::Kind::Stop && (music || e.all)) << "stopped";
    }
    EXPECT_EQ(scene(), kg.scene);
    EXPECT_DOUBLE_EQ(g().LEFT, computeScreenMetrics(s.width, s.height).LEFT);
    EXPECT_EQ(kg.level(*this), level) << "the same level, arranged the same";
    EXPECT_EQ(kg.progress(*this), done) << "what the child did is kept";
    EXPECT_EQ(g().PREMIO, premio);
    advance(500);
    for (const pk::DisplayObject* o : kg.layout(*this)) {
      ASSERT_NE(o, nullptr);
      expectVisible(*o, o->name.empty() ? "an object of the field" : o->name);
    }
  }
  kg.finish(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Games, LevelKeptTest, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

// The level music's track: the one stream of "mp3/musicaK.mp3" played so far, k, or 0.
int musicTrack(LevelKeptTest& t, int plays) {
  int track = 0;
  for (int k = 1; k <= 5; ++k) {
    const int n = t.plays("mp3/musica" + std::to_string(k) + ".mp3");
    if (n == plays) track = k;
    if (n != 0 && n != plays) return -1;
  }
  return track;
}

// A rebuild replays nothing a new level does: the same track plays on, no level start on the
// console, no star popping in; the first figure's sentence comes back for the time it had
// left, fitted to the new screen.
TEST_F(LevelKeptTest, DotToDotTheSentenceKeepsItsTimeAndNothingOfTheStartIsReplayed) {
  // How long the sentence stays from the moment the game is open, without a resize.
  start(1280, 720);
  openFromTile(11, "drawline", 500);
  double opened = now();
  ASSERT_TRUE(runUntil([&] { return drawline(*this).instruction()->removed(); }, 4000));
  const double stays = now() - opened;
  stop();

  start(1280, 720);
  openFromTile(11, "drawline", 500);
  opened = now();
  const int track = musicTrack(*this, 1);
  ASSERT_GT(track, 0);
  const int pops = plays("mp3/pop2.mp3"), starts = linesStartingWith("nivel ");
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  const pk::Text* sentence = drawline(*this).instruction();
  ASSERT_NE(sentence, nullptr);
  EXPECT_FALSE(sentence->removed());
  expectVisible(*sentence, "the sentence");
  EXPECT_EQ(musicTrack(*this, 1), track) << "the level's own track, playing on";
  EXPECT_EQ(plays("mp3/pop2.mp3"), pops);
  EXPECT_EQ(linesStartingWith("nivel "), starts);
  ASSERT_TRUE(runUntil([&] { return sentence->removed(); }, 4000));
  EXPECT_NEAR(now() - opened, stays, 20) << "gone when it was due";
}

// The tutorial likewise; a drag under way ends at the rebuild with the basket on its cell,
// the finger still down moves nothing more, and the basket taken up again walks on.
TEST_F(LevelKeptTest, HarvestTheTutorialKeepsItsTimeAndADragUnderWayEndsOnItsCell) {
  start(1280, 720);
  openFromTile(13, "oneline", 500);
  double opened = now();
  ASSERT_TRUE(runUntil([&] { return oneline(*this).tutorial()->removed(); }, 4000));
  const double stays = now() - opened;
  stop();

  start(1280, 720);
  openFromTile(13, "oneline", 500);
  opened = now();
  Harvest& h = oneline(*this);
  ASSERT_NE(h.tutorial(), nullptr);
  const int track = musicTrack(*this, 1);
  ASSERT_GT(track, 0);
  ASSERT_TRUE(engine().resize(2520, 1080));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  ASSERT_FALSE(h.tutorial()->removed()) << "most of its 3.5 s still to run";
  expectVisible(*h.tutorialText(), "the tutorial's sentence");
  EXPECT_EQ(musicTrack(*this, 1), track) << "the level's own track, playing on";
  EXPECT_EQ(h.plantKind(), 1) << "the same plants, not the next kind";
  ASSERT_TRUE(runUntil([&] { return h.tutorial()->removed(); }, 4000));
  EXPECT_NEAR(now() - opened, stays, 20) << "gone when it was due";

  const auto at = [&](FieldCell c) { return h.board()->localToContent(h.cellCentre(c)); };
  const pk::Vec2 from = h.basket()->localToContent({0, 0});
  touch(pk::TouchPhase::Began, from.x, from.y);
  slide(from, at({2, 1}), 4, 0, false);
  ASSERT_EQ(h.field().path().size(), 2u);
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  EXPECT_EQ(h.field().current(), (FieldCell{2, 1}));
  // The same finger, never lifted, over the next plant.
  slide(at({2, 1}), at({3, 1}), 4, 0, false);
  EXPECT_EQ(h.field().path().size(), 2u) << "the drag ended with the rebuild";
  touch(pk::TouchPhase::Ended, at({3, 1}).x, at({3, 1}).y);
  walkBasket(*this, {{3, 1}, {4, 1}, {4, 2}});
  EXPECT_TRUE(h.field().complete());
  EXPECT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1500));
}

// A loose piece keeps the very place it lies while the new screen shows it whole, and is
// moved the least that keeps it whole on a narrower one; nothing flies out again.
TEST_F(LevelKeptTest, BlocksALoosePieceKeepsItsPlaceWhereTheScreenHoldsIt) {
  start(2520, 1080);
  openFromTile(12, "bloques");
  Blocks& b = bloques(*this);
  ASSERT_EQ(blocksActive(*this), (std::vector<int>{1, 3}));
  // Piece 3 by the wide screen's left edge; piece 1 a lattice step right of its shadow.
  const double dx = g().LEFT + 30 - b.piece(3)->contentBounds().xMin;
  carryBlock(*this, 3, {b.piece(3)->x + static_cast<float>(dx), b.piece(3)->y});
  const pk::Vec2 home1 = b.homeOf(1);
  carryBlock(*this, 1, {home1.x + static_cast<float>(3 * Blocks::kPitch), home1.y});
  const pk::Vec2 lay1{b.piece(1)->x, b.piece(1)->y};
  const pk::Vec2 lay3{b.piece(3)->x, b.piece(3)->y};
  ASSERT_LT(b.piece(3)->contentBounds().xMin, 0) << "off a 4:3 screen";
  const int pops = plays("mp3/pop2.mp3");

  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  EXPECT_FLOAT_EQ(b.piece(1)->x, lay1.x) << "whole on this screen: where it lay";
  EXPECT_FLOAT_EQ(b.piece(1)->y, lay1.y);
  EXPECT_NEAR(b.piece(3)->contentBounds().xMin, safeArea(g()).left, 0.01)
      << "moved in the least that keeps it whole";
  EXPECT_FLOAT_EQ(b.piece(3)->y, lay3.y);
  const pk::Vec2 kept3{b.piece(3)->x, b.piece(3)->y};

  ASSERT_TRUE(engine().resize(2520, 1080));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  EXPECT_FLOAT_EQ(b.piece(1)->x, lay1.x);
  EXPECT_FLOAT_EQ(b.piece(3)->x, kept3.x) << "where the child last saw it";
  EXPECT_FLOAT_EQ(b.piece(3)->y, kept3.y);
  advance(1000);
  EXPECT_EQ(plays("mp3/pop2.mp3"), pops) << "no piece flies out again";
  EXPECT_FLOAT_EQ(b.piece(1)->x, lay1.x);

  // Piece 1 at the wide screen's bottom-left, where a 4:3 screen's home button lies: kept
  // whole and clear of the button.
  const pk::Bounds p1 = b.piece(1)->contentBounds();
  carryBlock(*this, 1,
             {b.piece(1)->x + static_cast<float>(g().LEFT + 200 - p1.xMin),
              b.piece(1)->y + static_cast<float>(g().BOTTOM - 30 - p1.yMax)});
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 100));
  const pk::Bounds kept1 = b.piece(1)->contentBounds();
  expectVisible(*b.piece(1), "piece 1");
  const pk::Bounds home = b.homeButton()->contentBounds();
  EXPECT_TRUE(kept1.xMin >= home.xMax || kept1.yMax <= home.yMin)
      << "clear of the home button: " << kept1.xMin << "," << kept1.yMax;
}

// From the figure's last line to the next figure nothing can be laid out again (the win, the
// celebration and the hand-over cannot be resumed): the new shape waits for the next figure,
// which is then built for it at once, whole, without popping in a second time.
TEST_F(LevelKeptTest, DotToDotANewShapeDuringTheWinWaitsForTheNextFigure) {
  start(1280, 720);
  openFromTile(11, "drawline");
  const pk::Vec2 first = dotOf(*this, 1);
  touch(pk::TouchPhase::Began, first.x, first.y);
  strokeOn(*this, {1, 2, 3, 1});
  ASSERT_FALSE(drawline(*this).accepting());
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1300));
  EXPECT_TRUE(app().layoutPending()) << "not during the win";
  ASSERT_TRUE(runUntil([&] { return drawline(*this).accepting(); }, 7500)) << "the next figure";
  const int pops = plays("mp3/pop2.mp3");
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 200)) << "at the next figure";
  EXPECT_DOUBLE_EQ(g().LEFT, computeScreenMetrics(1024, 768).LEFT);
  const DotToDot& d = drawline(*this);
  EXPECT_EQ(d.currentLevel(), 2);
  EXPECT_EQ(d.stars()->numChildren(), 5);
  EXPECT_TRUE(d.accepting());
  advance(1500);
  EXPECT_LE(plays("mp3/pop2.mp3") - pops, 5) << "each star pops in once at most";
  for (int i = 0; i < d.stars()->numChildren(); ++i) expectVisible(*d.stars()->child(i), "a star");
}

}  // namespace
}  // namespace pimka::testing
