// The gentler start for three- and four-year-olds, read by each game from the child's one
// setting: the maze's first level 48 cells on every screen shape and growing slowly, word
// search with three words across or down, critter's first levels without the clock, memory
// from three cards easing back after two misses in a row, a smaller heap in find the figure,
// longer on the shape games' smallest grid, hints sooner; and every game as designed while
// the setting is off.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "engine/display/image_button.hpp"
#include "frame/shape_grid_game.hpp"
#include "games/critter/critter.hpp"
#include "games/find_figure/find_figure_round.hpp"
#include "games/maze/tilt_maze.hpp"
#include "games/memory/memory_game.hpp"
#include "games/play_fixture.hpp"
#include "games/word_search/word_grid.hpp"
#include "games/word_search/word_search.hpp"

namespace pimka::testing {
namespace {

constexpr Screen kShapes[] = {kFourByThree, kSixteenByNine, kTwentyOneByNine};

class LittleOnes : public PlayTest {
 protected:
  void startLittle(const Screen& s = kSixteenByNine, bool on = true) {
    start(s.width, s.height);
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    app().children().setLittleOnes(1, on);
  }
};

class LittleOnesOnShapes : public LittleOnes, public ::testing::WithParamInterface<Screen> {};

// The visible size of a screen shape in canvas units (the 720 design height fills it).
std::pair<double, double> visible(const Screen& s) {
  const double k = 720.0 / s.height;
  return {std::max(960.0, s.width * k), 720};
}

TEST(LittleOnesMaze, TheFirstLevelIs48CellsOnEveryShapeAndTheMazeGrowsSlowly) {
  for (const Screen& s : kShapes) {
    SCOPED_TRACE(s.name);
    const auto [w, h] = visible(s);
    const TiltMaze::Level first = TiltMaze::levelFor(1, w, h, true);
    EXPECT_EQ(first.nx * first.ny, 48);
    TiltMaze::Level before = first;
    for (int n = 2; n <= 20; ++n) {
      const TiltMaze::Level l = TiltMaze::levelFor(n, w, h, true);
      EXPECT_GE(l.nx, before.nx);
      EXPECT_LE(l.nx - before.nx, 1) << "level " << n;
      EXPECT_LE(l.ny - before.ny, 1) << "level " << n;
      EXPECT_LE(l.nx, TiltMaze::levelFor(n, w, h, false).nx);
      before = l;
    }
    EXPECT_LE(before.nx * before.ny, 120);
    // The same maze whatever the shape; as designed the shape sets the width.
    EXPECT_EQ(first.nx, TiltMaze::levelFor(1, 960, 720, true).nx);
  }
  EXPECT_EQ(TiltMaze::levelFor(1, 1280, 720).nx, 15);
  EXPECT_EQ(TiltMaze::levelFor(1, 1680, 720).nx, 19);
}

TEST_P(LittleOnesOnShapes, TheMazesFirstLevelIsBuilt8By6AndFitsTheScreen) {
  startLittle(GetParam());
  g().nEscena = 1;
  g().nJuego = 6;
  engine().scenes().gotoScene("maze", pk::SceneEffect::Fade, 500);
  auto* maze = sceneAs<TiltMaze>("maze");
  ASSERT_TRUE(runUntil(
      [&] { return (maze = sceneAs<TiltMaze>("maze")) && scene() == "maze" && maze->mazeGroup(); },
      3000));
  EXPECT_EQ(maze->level().nx, 8);
  EXPECT_EQ(maze->level().ny, 6);
  // Every cell lies whole inside the visible area.
  const float half = static_cast<float>(TiltMaze::kCell / 2);
  const pk::Vec2 first = TiltMaze::cellCentre(1, 1), last = TiltMaze::cellCentre(6, 8);
  const pk::Vec2 topLeft = maze->mazeGroup()->localToContent({first.x - half, first.y - half});
  const pk::Vec2 bottomRight = maze->mazeGroup()->localToContent({last.x + half, last.y + half});
  EXPECT_GE(topLeft.x, g().LEFT);
  EXPECT_GE(topLeft.y, 0);
  EXPECT_LE(bottomRight.x, g().RIGHT);
  EXPECT_LE(bottomRight.y, 720);
}

TEST_P(LittleOnesOnShapes, WordSearchHasThreeWordsAcrossOrDown) {
  startLittle(GetParam());
  advance(3000);
  tapOn(*menu()->mainTiles().at(9).group);
  ASSERT_TRUE(runUntil([&] { return scene() == "sopaletras"; }, 3000));
  advance(1000);
  const WordGrid& grid = sceneAs<WordSearch>("sopaletras")->grid();
  EXPECT_EQ(grid.wordCount(), WordSearch::kLittleOnesWords);
  for (const PlacedWord& w : grid.words()) {
    const bool across = w.startRow == w.endRow && w.endCol > w.startCol;
    const bool down = w.startCol == w.endCol && w.endRow > w.startRow;
    EXPECT_TRUE(across || down) << w.text;
  }
}

std::string shapeName(const ::testing::TestParamInfo<Screen>& info) {
  static const char* const kNames[] = {"FourByThree", "SixteenByNine", "TwentyOneByNine"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Shapes, LittleOnesOnShapes, ::testing::ValuesIn(kShapes), shapeName);

TEST(LittleOnesWordGrid, ManyBoardsKeepToTheirDirectionsAndCount) {
  pk::Random random(3);
  const std::vector<std::string> list = {"GATO", "PERRO", "CASA", "LUNA", "MESA",
                                         "SOPA", "ROSA",  "PATO", "NUBE", "TREN"};
  for (int i = 0; i < 200; ++i) {
    WordGrid grid;
    grid.build(list, 2, random, {}, 3);
    ASSERT_EQ(grid.wordCount(), 3);
    for (const PlacedWord& w : grid.words()) {
      EXPECT_TRUE(w.startRow == w.endRow || w.startCol == w.endCol) << w.text;
      EXPECT_TRUE(w.endRow >= w.startRow && w.endCol >= w.startCol) << "read backwards: " << w.text;
    }
  }
}

TEST_F(LittleOnes, CrittersFirstThreeLevelsRunWithoutTheClock) {
  startLittle();
  advance(3000);
  tapOn(*menu()->mainTiles().at(8).group);
  ASSERT_TRUE(runUntil([&] { return scene() == "critter"; }, 3000));
  advance(1600);
  Critter& game = *sceneAs<Critter>("critter");
  ASSERT_EQ(game.level(), 1);
  EXPECT_TRUE(game.clockless());
  ASSERT_TRUE(runUntil([&] { return game.gateOpen() || !game.running(); }, 10000));
  tapOn(*game.buttonLeft());  // the first press starts the level
  const int before = game.timeLeft();
  advance(60000);
  EXPECT_FALSE(game.clockRunning());
  EXPECT_EQ(game.timeLeft(), before);
  EXPECT_FALSE(game.over());
}

TEST_F(LittleOnes, TheClockRunsForEveryoneWhenTheSettingIsOff) {
  startLittle(kSixteenByNine, false);
  advance(3000);
  tapOn(*menu()->mainTiles().at(8).group);
  ASSERT_TRUE(runUntil([&] { return scene() == "critter"; }, 3000));
  advance(1600);
  Critter& game = *sceneAs<Critter>("critter");
  EXPECT_FALSE(game.clockless());
  ASSERT_TRUE(runUntil([&] { return game.gateOpen() || !game.running(); }, 10000));
  tapOn(*game.buttonLeft());
  EXPECT_TRUE(game.clockRunning());
}

TEST_F(LittleOnes, MemoryStartsWithThreeCardsAndEasesBackAfterTwoMisses) {
  startLittle();
  advance(3000);
  tapOn(*menu()->mainTiles().at(7).group);
  ASSERT_TRUE(runUntil([&] { return scene() == "torbellino"; }, 3000));
  MemoryGame& game = *sceneAs<MemoryGame>("torbellino");
  auto waitForInput = [&] { ASSERT_TRUE(runUntil([&] { return game.inputOn(); }, 12000)); };
  auto tapCard = [&](int id) {
    for (const auto& c : game.cards()) {
      if (c.id == id && !c.answered) {
        tapOn(*c.group);
        return;
      }
    }
  };
  waitForInput();
  EXPECT_EQ(game.cards().size(), 3u);
  // Two rounds won: four cards, then five.
  for (size_t cards : {4u, 5u}) {
    tapCard(1);
    ASSERT_TRUE(runUntil([&] { return game.roundPending(); }, 3000));
    waitForInput();
    EXPECT_EQ(game.cards().size(), cards);
  }
  // Two misses in a row, then the find: the next round has one card fewer, still one new.
  tapCard(0);
  advance(400);
  tapCard(0);
  advance(400);
  tapCard(1);
  ASSERT_TRUE(runUntil([&] { return game.roundPending(); }, 3000));
  waitForInput();
  EXPECT_EQ(game.cards().size(), 4u);
  std::set<int> figures;
  int fresh = 0;
  for (const auto& c : game.cards()) {
    figures.insert(c.figure);
    fresh += c.id == 1;
  }
  EXPECT_EQ(figures.size(), 4u);
  EXPECT_EQ(fresh, 1);
}

TEST(LittleOnesFindFigure, TheHeapIsSmallerAtEveryLevel) {
  for (int n = 1; n <= find_figure::kMaxLevel; ++n) {
    const auto little = find_figure::roundFor(n, -160, 1200, 640, true);
    const auto usual = find_figure::roundFor(n, -160, 1200, 640, false);
    EXPECT_LT(little.figures, usual.figures) << n;
    EXPECT_GE(little.figures, little.findsToWin + 10) << n;  // still a heap to search
    EXPECT_GE(little.radius, usual.radius) << n;
  }
}

}  // namespace
}  // namespace pimka::testing
