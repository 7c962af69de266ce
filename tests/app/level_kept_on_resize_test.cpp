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
#include <utility>
#include <vector>

#include "app/screen_metrics.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/renderer.hpp"
#include "frame/safe_area.hpp"
#include "games/critter/critter.hpp"
#include "games/game_road.hpp"
#include "games/maze/tilt_maze.hpp"
#include "games/memory/memory_game.hpp"
#include "games/whack/whack.hpp"

namespace pimka::testing {
namespace {

class LevelKeptTest;

// One game's row: how to play part of its level, what names the level, how much of it is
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
  int page = 0;  // a game opened from a page of levels: its first level
};

class LevelKeptTest : public GameRoad, public ::testing::WithParamInterface<KeptGame> {
 public:
  using GameRoad::advance;
  using GameRoad::engine;
  using GameRoad::game;
  using GameRoad::overlay;
  using GameRoad::runUntil;
  using GameRoad::tap;
  using GameRoad::tapOn;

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
    {"critter", 9, "critter",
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
    {"whack", 7, "whack",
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
    {"maze", 6, "maze",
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
     },
     4},
};

void PrintTo(const KeptGame& kg, std::ostream* os) {
  *os << kg.name;
}

constexpr ScreenCase kShapes[] = {{1024, 768, false}, {2520, 1080, true}};

TEST_P(LevelKeptTest, ANewShapeLaysTheLevelOutAgainAndKeepsTheChildsProgress) {
  const KeptGame& kg = GetParam();
  start(1280, 720);
  if (kg.page > 0) {
    openTileLevel(kg.tile, kg.page, 1, kg.scene);
    advance(2500);
  } else {
    openFromTile(kg.tile, kg.scene);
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
