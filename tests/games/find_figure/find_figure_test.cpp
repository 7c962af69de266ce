// Find the figure played from its menu tile: the heap (count, scale, the freeze at 4 s), a
// find, a wrong tap and the hint, a resize in mid-round, seven finds winning round 1 and eight
// needed in round 2, the next round only after the celebration has gone, and the home button
// starting over at nivel 1. Over many seeded rounds up to round 20 every target keeps enough of
// itself in sight to be found by a finger.
#include "games/find_figure/find_figure.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app.hpp"
#include "app/wallet.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "engine/physics/physics.hpp"
#include "games/find_figure/find_figure_round.hpp"
#include "games/play_fixture.hpp"

namespace pimka::testing {
namespace {

namespace fw = find_figure;

class FindFigureTest : public PlayTest {
 protected:
  FindFigure& game() { return need(sceneAs<FindFigure>("findwhat"), "the find-the-figure game"); }
  void open(int width = 1280, int height = 720) {
    start(width, height);
    openFromMenu(5, "findwhat");
    ASSERT_TRUE(runUntil([&] { return !game().heap().empty(); }, 2000));
  }
  // Straight into a round at level n, as the menu would with nivel = n.
  void openAtLevel(int n, uint64_t seed, int width = 1280, int height = 720) {
    start(width, height, seed);
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
    // The app's generator is seeded from the clock by the first sparkle of a run, so rounds
    // differ by when they begin: each seed waits its own while on the menu.
    advance(static_cast<double>(seed) * 1000);
    g().nivel = n;
    g().nJuego = 5;
    engine().scenes().gotoScene("findwhat", pk::SceneEffect::Fade, 500);
    ASSERT_TRUE(runUntil([&] { return scene() == "findwhat" && !game().heap().empty(); }, 3000));
  }
  void waitForSearch() {
    ASSERT_TRUE(runUntil([&] { return game().state() == FindFigure::State::Searching; }, 6000));
  }
  // The point of a figure a finger would go for: the middle of the part nothing covers.
  pk::Vec2 bestPoint(const pk::Image& figure, double* share = nullptr) {
    const pk::Bounds b = figure.contentBounds();
    const pk::Bounds home = game().homeButton()->contentBounds();
    const auto& heap = game().heap();
    const auto self =
        std::find_if(heap.begin(), heap.end(), [&](const auto& f) { return f.get() == &figure; });
    const int n = 12;
    int free = 0;
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const pk::Vec2 p{b.xMin + (i + 0.5f) * (b.xMax - b.xMin) / n,
                         b.yMin + (j + 0.5f) * (b.yMax - b.yMin) / n};
        if (p.x < g().LEFT || p.x > g().RIGHT || p.y < 0 || p.y > g().ALTO) continue;
        if (home.contains(p)) continue;
        bool covered = false;
        for (auto it = self + 1; it != heap.end() && !covered; ++it)
          covered = (*it)->isShown() && (*it)->contentBounds().contains(p);
        if (covered) continue;
        ++free;
        sx += p.x;
        sy += p.y;
      }
    if (share) *share = static_cast<double>(free) / (n * n);
    if (free == 0) return {-9999, -9999};
    return {static_cast<float>(sx / free), static_cast<float>(sy / free)};
  }
  void tapTarget() {
    ASSERT_TRUE(runUntil([&] { return game().targetPicture() != nullptr; }, 3000));
    pk::Image* target = game().targetFigure();
    ASSERT_NE(target, nullptr);
    const pk::Vec2 p = bestPoint(*target);
    tap(p.x, p.y);
  }
  pk::Image* someOtherFigure() {
    for (const auto& f : game().heap())
      if (f.get() != game().targetFigure() && f->isShown()) return f.get();
    return nullptr;
  }
};

TEST(FindFigureRound, NumbersFollowTheLevelTable) {
  struct Row {
    int n, figures, targets, finds;
    double scale, radius, hint;
  };
  const Row table[] = {{1, 42, 15, 7, 0.41, 79, 9500},   {2, 44, 20, 8, 0.42, 78, 10000},
                       {10, 60, 60, 12, 0.5, 70, 14000}, {11, 62, 62, 12, 0.51, 69, 14500},
                       {20, 80, 80, 17, 0.6, 60, 19000}, {25, 80, 80, 17, 0.6, 60, 19000}};
  for (const Row& r : table) {
    const fw::Round round = fw::roundFor(r.n, 0);
    EXPECT_EQ(round.figures, r.figures) << "level " << r.n;
    EXPECT_EQ(round.targets, r.targets) << "level " << r.n;
    EXPECT_EQ(round.findsToWin, r.finds) << "level " << r.n;
    EXPECT_NEAR(round.scale, r.scale, 1e-9) << "level " << r.n;
    EXPECT_NEAR(round.radius, r.radius, 1e-9) << "level " << r.n;
    EXPECT_DOUBLE_EQ(round.hintMs, r.hint) << "level " << r.n;
    EXPECT_FALSE(fw::wins(r.finds - 1, std::min(r.n, 20))) << "level " << r.n;
    EXPECT_TRUE(fw::wins(r.finds, std::min(r.n, 20))) << "level " << r.n;
  }
}

TEST_F(FindFigureTest, HeapIsThrownTumblesAndFreezesAfterFourSeconds) {
  open();
  FindFigure& f = game();
  ASSERT_EQ(f.heap().size(), 42u);
  EXPECT_EQ(f.targets().size(), 15u);
  EXPECT_NEAR(f.heap()[0]->xScale, 0.41 + 160 / 2000.0, 1e-6);  // LEFT is -160
  EXPECT_EQ(g().PREMIO, 0);
  // The targets are the last fifteen placed, in placing order.
  for (size_t i = 0; i < 15; ++i)
    EXPECT_EQ("figuras/fig" + std::to_string(f.targets()[i]) + ".png",
              *f.heap()[27 + i]->imagePath());
  EXPECT_EQ(engine().physics().scale(), fw::kUnitsPerMetre);
  EXPECT_FLOAT_EQ(engine().physics().gravity().y, fw::kGravity);
  // It moves while thrown...
  const float y0 = f.heap().back()->y;
  advance(500);
  EXPECT_NE(f.heap().back()->y, y0) << "the heap tumbles";
  EXPECT_EQ(f.state(), FindFigure::State::Thrown);
  // ...and stands still from 4 s on.
  waitForSearch();
  EXPECT_TRUE(engine().physics().paused());
  std::vector<pk::Vec2> at;
  for (const auto& fig : f.heap()) at.push_back({fig->x, fig->y});
  advance(3000);
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_FLOAT_EQ(f.heap()[i]->x, at[i].x);
    EXPECT_FLOAT_EQ(f.heap()[i]->y, at[i].y);
  }
  // Every figure stays inside the box.
  for (const auto& fig : f.heap()) {
    EXPECT_GT(fig->x, g().LEFT);
    EXPECT_LT(fig->x, g().RIGHT);
    EXPECT_GT(fig->y, 0);
    EXPECT_LT(fig->y, g().ALTO);
  }
}

TEST_F(FindFigureTest, TapBeforeTheFirstTargetIsAWrongTap) {
  open();
  EXPECT_EQ(game().currentTarget(), 0);
  pk::Image* fig = game().heap().back().get();
  tapOn(*fig);
  EXPECT_EQ(plays("mp3/wrong2.mp3"), 1);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_TRUE(game().hintPending());
  // The hint has nothing to point at until a target shows; then it rocks the target.
  ASSERT_TRUE(runUntil([&] { return game().targetPicture() != nullptr; }, 2000));
  EXPECT_EQ(game().currentTarget(), 1);
}

TEST_F(FindFigureTest, FindPaysTenHeartsAndBringsTheNextTarget) {
  open();
  waitForSearch();
  EXPECT_EQ(plays("mp3/pop4.mp3"), 1);
  pk::Image* target = game().targetFigure();
  ASSERT_NE(target, nullptr);
  tapTarget();
  EXPECT_EQ(g().PREMIO, 10);
  EXPECT_EQ(plays("mp3/positive2.mp3"), 1);
  EXPECT_FALSE(game().hintPending() && game().currentTarget() == 0);
  ASSERT_TRUE(runUntil([&] { return game().currentTarget() == 2; }, 1000));
  EXPECT_FALSE(target->visible) << "the found figure shrinks away";
  EXPECT_EQ(plays("mp3/pop4.mp3"), 2);
  EXPECT_TRUE(game().hintPending());
}

TEST_F(FindFigureTest, WrongTapSpringsTheFigureAndTheHintRocksTheTarget) {
  open();
  waitForSearch();
  pk::Image* other = someOtherFigure();
  ASSERT_NE(other, nullptr);
  const pk::Vec2 p = bestPoint(*other);
  engine().input().pushTouch(pk::TouchPhase::Began, p.x, p.y, 0);
  engine().step();
  EXPECT_LT(other->xScale, 0.55f) << "it springs back from half size";
  engine().input().pushTouch(pk::TouchPhase::Ended, p.x, p.y, 0);
  engine().step();
  EXPECT_EQ(plays("mp3/wrong2.mp3"), 1);
  EXPECT_EQ(g().PREMIO, 0);
  ASSERT_TRUE(game().hintPending());
  const double tapped = now();
  ASSERT_TRUE(runUntil([&] { return plays("mp3/pista3.mp3") == 1; }, 10000));
  EXPECT_NEAR(now() - tapped, fw::roundFor(1, g().LEFT).hintMs, 40);
  advance(100);
  EXPECT_GT(game().targetFigure()->rotation, 0);
  advance(800);
  EXPECT_FLOAT_EQ(game().targetFigure()->rotation, 0);
  // A tap cancels the hint; no second hint comes before the next period.
  tap(p.x, p.y);
  EXPECT_EQ(plays("mp3/pista3.mp3"), 1);
}

TEST_F(FindFigureTest, AResizeWaitsForTheHeapToFreezeAndTheHintComesWhenItWasDue) {
  open();
  advance(1500);
  ASSERT_EQ(game().state(), FindFigure::State::Thrown);
  ASSERT_EQ(game().currentTarget(), 1);
  const pk::Image* first = game().heap().front().get();
  // During the throw the heap is still moving: the game is laid out again only once it has
  // frozen, and nothing of the round starts again.
  ASSERT_TRUE(engine().resize(1024, 768));
  advance(1000);
  EXPECT_TRUE(app().layoutPending());
  EXPECT_EQ(game().heap().front().get(), first);
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 3000));
  EXPECT_EQ(game().state(), FindFigure::State::Searching);
  EXPECT_TRUE(engine().physics().paused());
  EXPECT_EQ(game().currentTarget(), 1);
  EXPECT_EQ(plays("mp3/pop4.mp3"), 1) << "the first target is not shown again";
  EXPECT_EQ(plays("mp3/positive3.mp3") + plays("mp3/positive4.mp3"), 1) << "no second greeting";
  for (const auto& fig : game().heap()) {
    EXPECT_GE(fig->x, g().LEFT);
    EXPECT_LE(fig->x, g().LEFT + g().ANCHOt);
    EXPECT_GE(fig->y, 0);
    EXPECT_LE(fig->y, g().BOTTOM);
  }
  // A wrong tap, then a resize: the hint still comes its period after the tap.
  pk::Image* other = someOtherFigure();
  ASSERT_NE(other, nullptr);
  const pk::Vec2 p = bestPoint(*other);
  tap(p.x, p.y);
  const double tapped = now();
  advance(2000);
  ASSERT_TRUE(engine().resize(2520, 1080));
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1000));
  EXPECT_TRUE(game().hintPending());
  ASSERT_TRUE(runUntil([&] { return plays("mp3/pista3.mp3") == 1; }, 12000));
  EXPECT_NEAR(now() - tapped, fw::roundFor(1, g().LEFT).hintMs, 40);
  // The target found in the carried heap pays and brings the next.
  tapTarget();
  EXPECT_EQ(g().PREMIO, 10);
  ASSERT_TRUE(runUntil([&] { return game().currentTarget() == 2; }, 1000));
}

TEST_F(FindFigureTest, SevenFindsWinRoundOneAndRoundTwoNeedsEight) {
  open();
  const int balance = app().wallet().balance();
  waitForSearch();
  for (int find = 1; find <= 7; ++find) {
    tapTarget();
    if (HasFatalFailure()) return;
    if (find < 7) {
      ASSERT_TRUE(runUntil([&] { return game().currentTarget() == find + 1; }, 1500));
    }
  }
  FindFigure& f = game();
  EXPECT_EQ(f.state(), FindFigure::State::Won);
  EXPECT_EQ(g().nivel, 2);
  EXPECT_EQ(g().PREMIO, 70);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(plays("mp3/positive6.mp3"), 1);
  EXPECT_FALSE(f.hintPending());
  // Touches stop at the win; the heap falls out through the floor.
  EXPECT_EQ(f.heap().back()->touchListener, nullptr);
  std::vector<float> y0;
  for (const auto& fig : f.heap()) y0.push_back(fig->y);
  advance(1400);
  double fell = 0;
  for (size_t i = 0; i < y0.size(); ++i) {
    EXPECT_GT(f.heap()[i]->y, y0[i]) << "figure " << i << " does not fall";
    fell += f.heap()[i]->y - y0[i];
  }
  EXPECT_GT(fell / static_cast<double>(y0.size()), 300) << "the heap falls out of the box";
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 500));
  EXPECT_EQ(app().wallet().balance(), balance + 70);
  // Once the celebration has faded in, what is left of the heap goes with its bodies.
  advance(400);
  EXPECT_TRUE(f.heap().empty());
  EXPECT_EQ(f.figureLayer(), nullptr);
  // The next round waits for the celebration to close and its bodies to go.
  double closedAt = -1;
  ASSERT_TRUE(runUntil(
      [&] {
        if (closedAt < 0 && overlay().empty()) closedAt = now();
        return !f.heap().empty();
      },
      12000));
  ASSERT_GE(closedAt, 0);
  EXPECT_GE(now(), closedAt);
  EXPECT_EQ(engine().physics().bodyCount(), 6 + 44) << "only the walls, guard, disc and heap";
  EXPECT_EQ(f.heap().size(), 44u);
  EXPECT_EQ(f.targets().size(), 20u);
  EXPECT_EQ(f.currentTarget(), 0);
  EXPECT_FALSE(f.hintPending()) << "no hint of the last round reaches this one";
  EXPECT_EQ(engine().physics().scale(), fw::kUnitsPerMetre);
  // The greeting is heard over the music: the round's music starts first.
  waitForSearch();
  for (int find = 1; find <= 7; ++find) {
    tapTarget();
    ASSERT_TRUE(runUntil([&] { return f.currentTarget() == find + 1; }, 1500));
  }
  EXPECT_NE(f.state(), FindFigure::State::Won) << "seven finds are not enough in round 2";
  tapTarget();
  EXPECT_EQ(f.state(), FindFigure::State::Won);
  EXPECT_EQ(g().nivel, 3);
}

TEST_F(FindFigureTest, WorldIsSetUpAfreshWithTheGamesScaleAndGravity) {
  start();
  ASSERT_TRUE(runUntil([&] { return menu() && menu()->showings() > 0; }, 20000));
  // What another game might have left: its own scale, sideways gravity, a body.
  pk::Physics& physics = engine().physics();
  physics.stop();
  physics.setScale(30);
  physics.setGravity(3, 0);
  physics.start();
  openFromMenu(5, "findwhat");
  ASSERT_TRUE(runUntil([&] { return !game().heap().empty(); }, 2000));
  EXPECT_EQ(physics.scale(), fw::kUnitsPerMetre);
  EXPECT_FLOAT_EQ(physics.gravity().x, 0);
  EXPECT_FLOAT_EQ(physics.gravity().y, fw::kGravity);
  EXPECT_EQ(physics.bodyCount(), 6 + 42);
}

TEST_F(FindFigureTest, GreetingPlaysAfterTheMusicSoItIsHeard) {
  open();
  const auto& events = engine().audio().allEvents();
  double music = -1, greeting = -1, lastStop = -1;
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    if (e.kind == pk::AudioEvent::Kind::Stop && e.all) lastStop = static_cast<double>(i);
    if (e.path.rfind("mp3/musica", 0) == 0) music = static_cast<double>(i);
    if (e.path == "mp3/positive3.mp3" || e.path == "mp3/positive4.mp3")
      greeting = static_cast<double>(i);
  }
  ASSERT_GE(music, 0);
  ASSERT_GE(greeting, 0);
  EXPECT_GT(greeting, music);
  EXPECT_GT(greeting, lastStop) << "no stop of all audio cuts the greeting";
}

TEST_F(FindFigureTest, HomeButtonLosesTheRoundAndTheNextVisitStartsAtLevelOne) {
  open();
  waitForSearch();
  tapTarget();
  ASSERT_EQ(g().PREMIO, 10);
  g().nivel = 6;  // as after five won rounds
  goHome(*game().homeButton());
  advance(1000);
  EXPECT_EQ(g().PREMIO, 0) << "the hearts of the unfinished round are lost";
  EXPECT_FALSE(engine().physics().started()) << "the heap's world goes with the game";
  openFromMenu(5, "findwhat");
  ASSERT_TRUE(runUntil([&] { return !game().heap().empty(); }, 2000));
  EXPECT_EQ(g().nivel, 1);
  EXPECT_EQ(game().heap().size(), 42u);
}

// Many seeded rounds at every level on two screen shapes: each target keeps a part of its
// picture free of the figures above it and of the home button, inside the screen, as big as
// a fingertip (at least 2000 square units, 45 x 45) and an eighth of its picture at least;
// and a tap there finds it.
struct SightCase {
  const char* name;
  int width, height;
  uint64_t seed;
};
void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}
class FindFigureSight : public FindFigureTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(FindFigureSight, EveryTargetStaysInSightAndTappableUpToRoundTwenty) {
  const SightCase& c = GetParam();
  for (int n = 1; n <= fw::kMaxLevel; ++n) {
    openAtLevel(n, c.seed, c.width, c.height);
    if (HasFatalFailure()) return;
    waitForSearch();
    for (int target : game().targets()) {
      pk::Image* fig = nullptr;
      for (const auto& f : game().heap())
        if (*f->imagePath() == "figuras/fig" + std::to_string(target) + ".png") fig = f.get();
      ASSERT_NE(fig, nullptr);
      double share = 0;
      bestPoint(*fig, &share);
      const pk::Bounds b = fig->contentBounds();
      const double area = share * (b.xMax - b.xMin) * (b.yMax - b.yMin);
      EXPECT_GE(share, 0.125) << "level " << n << " target " << target;
      EXPECT_GE(area, 2000) << "level " << n << " target " << target;
    }
    // The current target is found by a tap on its free part.
    tapTarget();
    EXPECT_EQ(g().PREMIO, 10) << "level " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, FindFigureSight,
                         ::testing::Values(SightCase{"wide_16_9_seed_11", 1280, 720, 11},
                                           SightCase{"wide_16_9_seed_23", 1280, 720, 23},
                                           SightCase{"tablet_4_3_seed_7", 1024, 768, 7},
                                           SightCase{"ultrawide_21_9_seed_3", 2520, 1080, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimka::testing
