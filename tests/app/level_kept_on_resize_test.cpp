// A change of the screen's shape in the middle of a level, for every game that keeps its level
// across a rebuild: the game is built again for each new shape with the same level and the
// child's progress in it, laid out inside the new shape's visible area, and the level can
// still be played to the celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/render/renderer.hpp"
#include "frame/safe_area.hpp"
#include "games/find_figure/find_figure.hpp"
#include "games/game_road.hpp"
#include "games/memory/memory_game.hpp"
#include "games/shadows/shadows.hpp"
#include "games/shape_holes/shape_holes.hpp"
#include "games/silhouettes/silhouettes.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"
#include "games/symmetry/symmetry.hpp"

namespace pimka::testing {
namespace {

class LevelKeptTest;

// One game's row (tile 0: the scene entered straight, as the shape cycle's hand-over does):
// how to play part of its level, what names the level, how much of it is
// done, what of its layout must lie inside the visible area, and the rest of the level.
struct KeptGame {
  const char* name;
  int tile;
  const char* scene;
  std::function<void(LevelKeptTest&)> playPart;
  std::function<std::string(LevelKeptTest&)> level;
  std::function<int(LevelKeptTest&)> progress;
  std::function<std::vector<const pk::DisplayObject*>(LevelKeptTest&)> layout;
  std::function<void(LevelKeptTest&)> finish;
};

class LevelKeptTest : public GameRoad, public ::testing::WithParamInterface<KeptGame> {
 public:
  using GameRoad::advance;
  using GameRoad::dragSteps;
  using GameRoad::g;
  using GameRoad::game;
  using GameRoad::openStraight;
  using GameRoad::originOf;
  using GameRoad::overlay;
  using GameRoad::runUntil;
  using GameRoad::slide;
  using GameRoad::tap;
  using GameRoad::tapOn;
  using GameRoad::touch;
  using GameRoad::untilMenu;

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
      tile,
      scene,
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
    {"memory", 8, "torbellino",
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
    gridRow<ShapeHoles>("shape_holes", 3, "huecos"),
    gridRow<Symmetry>("symmetry", 0, "simetria"),
    gridRow<Silhouettes>("silhouettes", 0, "siluetas"),
    {"shadows", 0, "sombras",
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
    {"sticker_puzzle", 0, "sticks",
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
    {"find_figure", 5, "findwhat",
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
};

void PrintTo(const KeptGame& kg, std::ostream* os) {
  *os << kg.name;
}

constexpr ScreenCase kShapes[] = {{1024, 768, false}, {2520, 1080, true}};

TEST_P(LevelKeptTest, ANewShapeLaysTheLevelOutAgainAndKeepsTheChildsProgress) {
  const KeptGame& kg = GetParam();
  start(1280, 720);
  if (kg.tile > 0) {
    openFromTile(kg.tile, kg.scene);
  } else {
    untilMenu();
    openStraight(kg.scene, {});
    advance(2500);
  }
  kg.playPart(*this);
  ASSERT_FALSE(HasFatalFailure());
  const std::string level = kg.level(*this);
  const int done = kg.progress(*this);
  ASSERT_GT(done, 0) << "part of the level is played";
  const int premio = g().PREMIO;
  for (const ScreenCase& s : kShapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    ASSERT_TRUE(engine().resize(s.width, s.height));
    ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1000))
        << "the game is built again for the new shape";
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

}  // namespace
}  // namespace pimka::testing
