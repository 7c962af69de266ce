// The tilt maze played on the headless runtime: the level's size on different screens, the
// theme, the background covering the screen, the ball at rest while the maze fades in, tilt
// rolling it the right way, the ball never passing a wall, a solved maze paying its hearts
// through the celebration, a change of the screen's shape in play, leaving before the win, the
// world's settings at every build, and a seeded run repeating its maze.
#include <cmath>
#include <set>

#include "engine/display/image_button.hpp"
#include "tilt_maze_fixture.hpp"

namespace pimka::testing {
namespace {

struct SizeCase {
  const char* name;
  int width, height, level;
  int factor, nx, ny;
};

class TiltMazeSize : public TiltMazeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TiltMazeSize, ConsoleLinesAndMazeSizeFitTheScreen) {
  const SizeCase& c = GetParam();
  start(c.width, c.height);
  TiltMaze& m = enterLevel(c.level);
  EXPECT_TRUE(printed("factorescala=" + std::to_string(c.factor)));
  EXPECT_TRUE(printed("nx=" + std::to_string(c.nx)));
  EXPECT_TRUE(printed("ny=" + std::to_string(c.ny)));
  EXPECT_TRUE(printed("Laberinto Generado"));
  EXPECT_TRUE(printed("ANCHOt= " + std::to_string(static_cast<int>(g().ANCHOt))));
  EXPECT_EQ(m.walls().width, c.nx);
  EXPECT_EQ(m.walls().height, c.ny);
  // Scaled, what the maze draws (walls and flag, the flag at its largest) fills the safe
  // area's room beside the home button's corner (right of it, the full height) across or
  // down, centred the other way; no cell lies under the button and none touches an edge.
  const double s = m.level().scale;
  ASSERT_TRUE(runUntil([&] { return m.homeButton() != nullptr; }, 2000));
  m.flag()->xScale = m.flag()->yScale = 1.3f;
  const pk::Bounds drawn = m.mazeGroup()->contentBounds();
  const pk::Bounds home = m.homeButton()->contentBounds();
  const double slack = 0.5;
  EXPECT_GE(drawn.xMin, home.xMax + kHomeClearance - slack);
  EXPECT_LE(drawn.xMax, g().RIGHT - kSafeMargin + slack);
  EXPECT_GE(drawn.yMin, g().TOP + kSafeMargin - slack);
  EXPECT_LE(drawn.yMax, g().BOTTOM - kSafeMargin + slack);
  const double roomW = g().RIGHT - kSafeMargin - (home.xMax + kHomeClearance);
  EXPECT_TRUE(std::abs(drawn.xMax - drawn.xMin - roomW) < 2 * slack ||
              std::abs(drawn.yMax - drawn.yMin - (g().ALTOt - 2 * kSafeMargin)) < 2 * slack);
  EXPECT_NEAR(drawn.yMin - g().TOP, g().BOTTOM - drawn.yMax, 2 * slack) << "centred down";
  EXPECT_FLOAT_EQ(m.mazeGroup()->xScale, static_cast<float>(s));
  // The flag stands in the exit, whole on the screen.
  const pk::Bounds flag = m.flag()->contentBounds();
  EXPECT_LE(flag.xMax, g().RIGHT + 0.5);
  EXPECT_LE(flag.yMax, g().BOTTOM + 0.5);
  // The background tiles cover the whole visible area, however wide.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& t : m.backgroundTiles()) {
    const pk::Bounds b = t->contentBounds();
    left = std::min<double>(left, b.xMin);
    right = std::max<double>(right, b.xMax);
    top = std::min<double>(top, b.yMin);
    bottom = std::max<double>(bottom, b.yMax);
  }
  EXPECT_LE(left, g().LEFT);
  EXPECT_GE(right, g().RIGHT);
  EXPECT_LE(top, g().TOP);
  EXPECT_GE(bottom, g().BOTTOM);
}

INSTANTIATE_TEST_SUITE_P(Screens, TiltMazeSize,
                         ::testing::Values(SizeCase{"level1_16x9", 1280, 720, 1, 177, 15, 8},
                                           SizeCase{"level20_16x9", 1280, 720, 20, 177, 29, 16},
                                           SizeCase{"level1_4x3", 1024, 768, 1, 133, 11, 8},
                                           SizeCase{"level20_4x3", 1024, 768, 20, 133, 22, 16},
                                           SizeCase{"level20_21x9", 2520, 1080, 20, 233, 38, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltMazeLevel, RowsAndThemeFollowTheLevel) {
  struct Row {
    int level, ny, theme;
  };
  for (const Row r :
       {Row{1, 8, 1}, Row{2, 8, 1}, Row{3, 9, 1}, Row{4, 9, 2}, Row{7, 10, 3}, Row{10, 12, 4},
        Row{13, 13, 5}, Row{15, 14, 5}, Row{16, 14, 6}, Row{18, 15, 6}, Row{20, 16, 6}}) {
    const TiltMaze::Level l = TiltMaze::levelFor(r.level, 1280, 720);
    EXPECT_EQ(l.ny, r.ny) << "level " << r.level;
    EXPECT_EQ(l.theme, r.theme) << "level " << r.level;
  }
}

TEST_F(TiltMazeTest, TheLevelWearsItsTheme) {
  start();
  TiltMaze& m = enterLevel(4);
  EXPECT_EQ(*m.ball()->imagePath(), "maze/ball2.png");
  EXPECT_EQ(*m.backgroundTiles().front()->imagePath(), "maze/fondo2.png");
  EXPECT_GT(m.wallPieces(), 0);
  EXPECT_FALSE(m.ball()->isPlaceholder());
}

TEST_F(TiltMazeTest, TheBallRestsWhileTheMazeFadesIn) {
  start();
  TiltMaze& m = enterLevel(1);
  engine().input().setTilt(0, -1, 0);  // full tilt to the right from the first moment
  const double shownAt = now();
  while (now() - shownAt < 480) {
    engine().step();
    EXPECT_FALSE(m.playing());
    EXPECT_FALSE(m.ballBody());
    EXPECT_FLOAT_EQ(m.ball()->x, static_cast<float>(TiltMaze::kBallStartX));
    EXPECT_FLOAT_EQ(m.ball()->y, static_cast<float>(TiltMaze::kBallStartY));
  }
  ASSERT_TRUE(runUntil([&] { return m.playing(); }, 200));
  EXPECT_TRUE(m.ballBody());
}

struct TiltCase {
  const char* name;
  float gx, gy;
  float dirX, dirY;  // the way the ball must go on screen
  float room;        // maze units between the ball's start and that side's wall
};

class TiltMazeTilt : public TiltMazeTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltMazeTilt, TiltRollsTheBallTowardsTheLowerSide) {
  const TiltCase& c = GetParam();
  start();
  TiltMaze& m = openLevel(1);
  const pk::Vec2 before = ballAt();
  engine().input().setTilt(c.gx, c.gy, -0.8f);
  advance(400);
  const pk::Vec2 g2 = engine().physics().gravity();
  EXPECT_FLOAT_EQ(g2.x, static_cast<float>(-TiltMaze::kGravityPerG * c.gy));
  EXPECT_FLOAT_EQ(g2.y, static_cast<float>(-TiltMaze::kGravityPerG * c.gx));
  const pk::Vec2 after = ballAt();
  const MazeCell& first = m.walls().cell(1, 1);
  const bool open = c.dirX > 0 ? !first.right_wall : c.dirY > 0 && !first.bottom_wall;
  // Through an open side the ball rolls on into the next cell; against a wall it first rolls
  // across the room it has.
  const float along = (after.x - before.x) * c.dirX + (after.y - before.y) * c.dirY;
  EXPECT_GT(along, open ? 40.0f : c.room * 0.6f) << c.name << (open ? " (open side)" : "");
  EXPECT_LT(std::abs((after.x - before.x) * c.dirY) + std::abs((after.y - before.y) * c.dirX), 8)
      << c.name << " went sideways";
}

INSTANTIATE_TEST_SUITE_P(Directions, TiltMazeTilt,
                         ::testing::Values(TiltCase{"right", 0, -0.5f, 1, 0, 22},
                                           TiltCase{"left", 0, 0.5f, -1, 0, 10},
                                           TiltCase{"down", -0.5f, 0, 0, 1, 4},
                                           TiltCase{"up", 0.5f, 0, 0, -1, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiltMazeTest, ABallAgainstAWallRollsAgainWhenTiltedTheOtherWay) {
  start();
  openLevel(1);
  engine().input().setTilt(0, 0.8f, -0.6f);  // to the left: the entrance is closed
  advance(1500);
  const pk::Vec2 resting = ballAt();
  engine().input().setTilt(0.8f, 0, -0.6f);  // up: the top edge
  advance(300);
  EXPECT_LT(ballAt().y, resting.y - 5);
}

// Full tilt swung round the compass for twenty seconds, then hard finger pulls straight across
// the maze: every change of cell goes through an open wall, and the ball never leaves the maze.
TEST_F(TiltMazeTest, TheBallNeverPassesThroughAWall) {
  start(1280, 720, 11);
  TiltMaze& m = openLevel(20);  // the thinnest walls on screen
  const MazeTable& walls = m.walls();
  std::pair<int, int> cell = cellOf(ballAt());
  int moves = 0;
  auto check = [&] {
    const std::pair<int, int> now = cellOf(ballAt());
    ASSERT_GE(now.first, 1);
    ASSERT_GE(now.second, 1);
    ASSERT_LE(now.first, walls.width);
    ASSERT_LE(now.second, walls.height);
    ASSERT_TRUE(openBetween(walls, cell, now))
        << "the ball went from (" << cell.first << ", " << cell.second << ") to (" << now.first
        << ", " << now.second << ")";
    moves += now != cell;
    cell = now;
  };
  for (int k = 0; k < 1200 && !::testing::Test::HasFatalFailure(); ++k) {
    const double a = k * 0.05;
    engine().input().setTilt(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0);
    engine().step();
    check();
  }
  EXPECT_GT(moves, 0) << "the ball never moved, the test shows nothing";
  engine().input().setTilt(0, 0, -1);
  const pk::Vec2 far{static_cast<float>(walls.width * TiltMaze::kCell),
                     static_cast<float>(walls.height * TiltMaze::kCell)};
  pullAlong({far, {60, far.y}, {far.x, 60}, {60, 60}}, 40, check);
  lift();
}

// A change of the screen's shape: not while the maze fades in; then the same maze, fitted to
// the new shape, with the ball at its place in it rolling on at the same pace through it.
TEST_F(TiltMazeTest, AResizeKeepsTheMazeAndTheRollingBallInItsCell) {
  start();
  TiltMaze& m = enterLevel(5);
  const MazeTable walls = m.walls();
  const TiltMaze::Level level = m.level();
  ASSERT_FALSE(m.playing());
  ASSERT_TRUE(engine().resize(1024, 768));
  advance(100);
  EXPECT_TRUE(app().layoutPending()) << "the fade-in is not taken up halfway";
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1500));
  EXPECT_TRUE(m.playing());
  // The ball pulled two cells along the way out and let go while it moves.
  const auto way = solve(m.walls());
  pullAlong({TiltMaze::cellCentre(way[1].second, way[1].first),
             TiltMaze::cellCentre(way[2].second, way[2].first)},
            12);
  lift();
  const pk::Vec2 at = ballAt();
  const pk::Vec2 v = m.ballBody().getLinearVelocity();
  ASSERT_GT(std::hypot(v.x, v.y), 5) << "the ball still rolls";
  const double scale = m.level().scale;
  ASSERT_TRUE(engine().resize(2520, 1080));
  EXPECT_FALSE(app().layoutPending()) << "built again at once";
  EXPECT_EQ(m.walls(), walls) << "the same maze";
  EXPECT_EQ(m.level().nx, level.nx);
  EXPECT_EQ(m.level().ny, level.ny);
  EXPECT_EQ(m.level().theme, level.theme);
  EXPECT_FLOAT_EQ(m.mazeGroup()->alpha, 1) << "no fade-in again";
  EXPECT_GT(m.level().scale, scale) << "drawn larger on the taller screen";
  EXPECT_FLOAT_EQ(ballAt().x, at.x);
  EXPECT_FLOAT_EQ(ballAt().y, at.y);
  EXPECT_EQ(cellOf(ballAt()), way[2]);
  const double k = m.level().scale / scale;
  EXPECT_NEAR(m.ballBody().getLinearVelocity().x, v.x * k, 1e-2);
  EXPECT_NEAR(m.ballBody().getLinearVelocity().y, v.y * k, 1e-2);
  EXPECT_TRUE(m.playing());
  // Play goes on: the way out still leads to the flag.
  std::vector<pk::Vec2> route;
  for (size_t c = 2; c < way.size(); ++c)
    route.push_back(TiltMaze::cellCentre(way[c].second, way[c].first));
  route.push_back({m.flag()->x, m.flag()->y});
  pullAlong(route, 12);
  ASSERT_TRUE(runUntil([&] { return m.flagTouched(); }, 1500));
  lift();
}

TEST_F(TiltMazeTest, ASolvedMazePaysOneHundredHeartsThroughTheCelebration) {
  constexpr int kLevel = 5;
  start();
  TiltMaze& m = openLevel(kLevel);
  const int balance = stored().value("numMonedas", -1);
  ASSERT_GE(balance, 0);
  ASSERT_EQ(stored()["VALORES4"][kLevel - 1], 0);

  std::vector<pk::Vec2> route;
  for (auto [x, y] : solve(m.walls())) route.push_back(TiltMaze::cellCentre(y, x));
  route.push_back({m.flag()->x, m.flag()->y});
  pullAlong(route, 12);
  ASSERT_TRUE(runUntil([&] { return m.flagTouched(); }, 1500));
  lift();
  EXPECT_FALSE(m.playing());
  EXPECT_EQ(g().PREMIO, 100);
  EXPECT_TRUE(m.winPending());
  EXPECT_EQ(overlay(), "");

  // 1200 ms later: the board goes, the level is done, the celebration pays.
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1300));
  EXPECT_EQ(m.ball()->removed(), true);
  EXPECT_EQ(m.flag()->removed(), true);
  EXPECT_EQ(engine().physics().bodyCount(), 0);
  EXPECT_EQ(g().TablaSettings["VALORES4"][kLevel - 1], -1);
  EXPECT_EQ(stored()["VALORES4"][kLevel - 1], -1);
  EXPECT_EQ(stored()["numMonedas"], balance + 100);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  int wins = 0;
  for (int k = 1; k <= 6; ++k) wins += plays("mp3/win" + std::to_string(k) + ".mp3");
  EXPECT_EQ(wins, 1);
  // The flag, reached once, wins once.
  EXPECT_EQ(countLine(engine().console(), "monedas 100"), 1);

  // The menu 7000 ms after the win.
  advance(6900);
  EXPECT_EQ(scene(), "maze");
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1000));
}

TEST_F(TiltMazeTest, LeavingBeforeTheWinIsShownKeepsTheLevelUndone) {
  start();
  TiltMaze& m = openLevel(2);
  std::vector<pk::Vec2> route;
  for (auto [x, y] : solve(m.walls())) route.push_back(TiltMaze::cellCentre(y, x));
  route.push_back({m.flag()->x, m.flag()->y});
  pullAlong(route, 12);
  ASSERT_TRUE(runUntil([&] { return m.flagTouched(); }, 1500));
  lift();
  // Home, within the 1200 ms before the win.
  const pk::Vec2 home = m.homeButton()->localToContent({0, 0});
  engine().input().pushTouch(pk::TouchPhase::Began, home.x, home.y);
  engine().step();
  engine().input().pushTouch(pk::TouchPhase::Ended, home.x, home.y);
  engine().step();
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(2000);
  EXPECT_EQ(g().TablaSettings["VALORES4"][1], 0);
  EXPECT_EQ(stored()["VALORES4"][1], 0);
  EXPECT_EQ(overlay(), "");
}

// What another screen left in the world (a scale, gravity, bodies) never reaches the maze,
// and what the maze set never stays behind it.
TEST_F(TiltMazeTest, TheWorldIsSetUpAtEveryBuildAndLeftClean) {
  start();
  waitForMenu();
  pk::Physics& physics = engine().physics();
  physics.setScale(80);
  physics.setGravity(3, 30);
  TiltMaze& m = openLevel(1);
  EXPECT_FLOAT_EQ(physics.scale(), TiltMaze::kUnitsPerMetre);
  EXPECT_FLOAT_EQ(physics.gravity().x, 0);
  EXPECT_FLOAT_EQ(physics.gravity().y, 0);
  engine().input().setTilt(0.3f, 0.2f, -0.9f);
  advance(200);
  EXPECT_NE(physics.gravity().x, 0);
  const pk::Vec2 home = m.homeButton()->localToContent({0, 0});
  engine().input().pushTouch(pk::TouchPhase::Began, home.x, home.y);
  engine().step();
  engine().input().pushTouch(pk::TouchPhase::Ended, home.x, home.y);
  engine().step();
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(600);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_FLOAT_EQ(physics.gravity().x, 0);
  EXPECT_FLOAT_EQ(physics.gravity().y, 9.8f);
}

// The maze comes from the app's random source: a run with the same seed and the same steps
// builds the same maze, and the next visit in a run builds another one.
TEST_F(TiltMazeTest, TheSameSeedBuildsTheSameMaze) {
  auto twoVisits = [&](uint64_t seed) {
    start(1280, 720, seed);
    std::vector<MazeTable> mazes{openLevel(8).walls()};
    engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 100);
    waitFor([&] { return scene() == "intro"; }, 1000, "the menu again");
    advance(500);
    engine().scenes().gotoScene("maze", pk::SceneEffect::Fade, 100);
    waitFor([&] { return scene() == "maze" && game().playing(); }, 3000, "the maze again");
    mazes.push_back(game().walls());
    return mazes;
  };
  const auto first = twoVisits(21), again = twoVisits(21);
  EXPECT_EQ(first[0], again[0]);
  EXPECT_EQ(first[1], again[1]);
  EXPECT_NE(first[0], first[1]);
}

TEST_F(TiltMazeTest, TheMenuTileOpensTheMazeThroughItsLevelPage) {
  start();
  waitForMenu();
  advance(3000);
  const pk::Vec2 tile = menu()->mainTiles().at(5).group->localToContent({0, 0});
  engine().input().pushTouch(pk::TouchPhase::Began, tile.x, tile.y);
  engine().step();
  engine().input().pushTouch(pk::TouchPhase::Ended, tile.x, tile.y);
  engine().step();
  advance(1500);
  ASSERT_EQ(menu()->openPage(), 4);
  const pk::Vec2 level = menu()->pageTiles(4).at(2).group->localToContent({0, 0});
  engine().input().pushTouch(pk::TouchPhase::Began, level.x, level.y);
  engine().step();
  engine().input().pushTouch(pk::TouchPhase::Ended, level.x, level.y);
  engine().step();
  ASSERT_TRUE(runUntil([&] { return scene() == "maze" && game().playing(); }, 3000));
  EXPECT_EQ(g().nEscena, 3);
  EXPECT_TRUE(printed("did scene Maze"));
  EXPECT_NE(game().homeButton(), nullptr);
}

}  // namespace
}  // namespace pimka::testing
