// Dot-to-dot played on the headless runtime: the road from the menu's tile through a traced
// figure, the hearts of the celebration and LEVELS to the next figure; the first figure's
// layout on two screen shapes; the wrong moves (a line drawn back, a start off the dots, a
// lift that erases), one finger per stroke, the flare's turning, home paying nothing, the
// stored level read back, and every figure the game ships traced by its own stroke rules.
#include <map>
#include <vector>

#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "engine/display/line.hpp"
#include "engine/display/text.hpp"
#include "games/dot_to_dot/dot_to_dot.hpp"
#include "games/dot_to_dot/dot_to_dot_levels.hpp"
#include "games/game_road.hpp"

namespace pimka::testing {
namespace {

constexpr int kTile = 11;

class DotToDotTest : public GameRoad {
 protected:
  DotToDot& open(int width = 1280, int height = 720, const std::function<void()>& beforeTap = {}) {
    start(width, height);
    openFromTile(kTile, "drawline", 2500, beforeTap);
    return need(game<DotToDot>("drawline"), "dot-to-dot");
  }
  DotToDot& dl() { return *game<DotToDot>("drawline"); }
  pk::Vec2 dot(int n) { return dl().dotPoint(n); }
  // A finger down on dot `from`, slid through each dot of `through` in turn, held there.
  void stroke(int from, const std::vector<int>& through, int id = 0) {
    touch(pk::TouchPhase::Began, dot(from).x, dot(from).y, id);
    int at = from;
    for (int next : through) {
      slide(dot(at), dot(next), 5, id, false);
      at = next;
    }
  }
  void lift(int dotNumber, int id = 0) {
    touch(pk::TouchPhase::Ended, dot(dotNumber).x, dot(dotNumber).y, id);
  }
};

TEST_F(DotToDotTest, ATracedTrianglePays57HeartsKeepsLevelOneAndBringsLevelTwo) {
  DotToDot& d = open();
  ASSERT_EQ(d.currentLevel(), 1);
  const int balance = storedBalance();
  EXPECT_EQ(*d.counter()->textContent(), "01");
  EXPECT_EQ(plays("mp3/pop2.mp3"), 3);  // one per star popping in

  stroke(1, {2, 3});
  EXPECT_EQ(d.drawnLines(), 2);
  EXPECT_EQ(g().PREMIO, 5 + 2 * 1);  // set by each link, not added
  EXPECT_EQ(plays("mp3/click6.mp3"), 2);
  EXPECT_EQ(d.currentDot(), 3);
  slide(dot(3), dot(1), 5, 0, false);  // the same finger goes on round
  EXPECT_FALSE(d.accepting());
  EXPECT_EQ(g().PREMIO, 57);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  EXPECT_EQ(storedLevel(kTile), 0) << "LEVELS is written at the win, 1200 ms later";

  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1300));
  EXPECT_TRUE(printed("victoria"));
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(plays("mp3/win3.mp3"), 1);
  EXPECT_EQ(storedLevel(kTile), 1);
  EXPECT_EQ(storedBalance(), balance + 57);

  // The next figure 7000 ms after the celebration opened, the overlay gone by then.
  advance(6900);
  EXPECT_EQ(d.currentLevel(), 2);
  EXPECT_EQ(*d.counter()->textContent(), "01");
  ASSERT_TRUE(runUntil([&] { return *d.counter()->textContent() == "02"; }, 300));
  EXPECT_EQ(overlay(), "");
  EXPECT_EQ(d.level().puntos.size(), 5u);
  EXPECT_EQ(d.stars()->numChildren(), 5);
  EXPECT_EQ(d.drawnLines(), 0);
  EXPECT_TRUE(d.accepting());
  EXPECT_EQ(g().PREMIO, 0);
}

// Every language's instruction is a sentence that fits the narrowest screen, above the dots
// and clear of the level plate (which reaches over the board's frame there).
TEST_F(DotToDotTest, TheInstructionReadsInEveryLanguageInsideTheScreen) {
  expectEveryInstructionFits(DotToDot::kInstructions, 200, [&](int idioma) {
    const pk::Text* sentence = open(1024, 768, [&] { g().IDIOMA = idioma; }).instruction();
    const pk::Bounds t = sentence->contentBounds();
    const pk::Bounds plate = need(named("levelPlate").get(), "the level plate").contentBounds();
    EXPECT_TRUE(t.xMax <= plate.xMin || t.yMin >= plate.yMax)
        << idioma << ": the sentence ends at " << t.xMax << ", the plate begins at " << plate.xMin;
    return sentence;
  });
}

class DotToDotScreens : public DotToDotTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DotToDotScreens, FirstFigureLaysOutItsStarsFramePotsAndInstruction) {
  const ScreenCase c = GetParam();
  DotToDot& d = open(c.width, c.height);
  const Globals& gl = g();
  // Stars on their dots at 1.2 - 0.04 x 3, every one on screen.
  ASSERT_EQ(d.stars()->numChildren(), 3);
  for (int i = 1; i <= 3; ++i) {
    const pk::DisplayObject* star = d.stars()->child(i - 1);
    EXPECT_FLOAT_EQ(star->x, d.dotPoint(i).x);
    EXPECT_FLOAT_EQ(star->y, d.dotPoint(i).y);
    EXPECT_NEAR(star->xScale, 1.08, 1e-5);
    const pk::Bounds b = star->contentBounds();
    EXPECT_GE(b.xMin, gl.LEFT);
    EXPECT_LE(b.xMax, gl.RIGHT);
  }
  // The guide lines, 36 wide.
  const pk::Group* guides = dynamic_cast<const pk::Group*>(d.stars()->parent()->child(0));
  ASSERT_NE(guides, nullptr);
  ASSERT_EQ(guides->numChildren(), 3);
  EXPECT_FLOAT_EQ(dynamic_cast<const pk::Line*>(guides->child(0))->strokeWidth, 36);
  // Pimka or the left pot, by the screen's width.
  const pk::Image* pimka = nullptr;
  const pk::Image* leftPot = nullptr;
  for (const auto& child : engine().scenes().find("drawline")->view().children()) {
    const std::string* path = child->imagePath();
    if (!path) continue;
    if (*path == "drawline/zp.png") pimka = dynamic_cast<const pk::Image*>(child.get());
    if (*path == "drawline/maceta.png" && !leftPot)
      leftPot = dynamic_cast<const pk::Image*>(child.get());
  }
  ASSERT_NE(pimka, nullptr);
  ASSERT_NE(leftPot, nullptr);
  EXPECT_EQ(pimka->visible, c.wide);
  EXPECT_EQ(leftPot->visible, !c.wide);
  EXPECT_FLOAT_EQ(leftPot->x, static_cast<float>(150 + gl.LEFT));
  // The instruction in English, inside the screen, gone after 3.5 s and its fade.
  ASSERT_NE(d.instruction(), nullptr);
  EXPECT_EQ(*d.instruction()->textContent(), DotToDot::kInstructions[1]);
  const pk::Bounds t = d.instruction()->contentBounds();
  EXPECT_GE(t.xMin, gl.LEFT);
  EXPECT_LE(t.xMax, gl.RIGHT);
  EXPECT_FALSE(d.instruction()->removed());
  ASSERT_TRUE(runUntil([&] { return d.instruction()->removed(); }, 2500));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DotToDotScreens, ::testing::ValuesIn(kScreenCases), sizeName);

TEST_F(DotToDotTest, ALineDrawnBackIsRefusedOncePerVisitAndTheLiftErasesTheStroke) {
  DotToDot& d = open();
  stroke(1, {2});
  ASSERT_EQ(d.drawnLines(), 1);
  // Back along the drawn line: refused, the current dot stays, the arrow hides.
  slide(dot(2), dot(1), 5, 0, false);
  EXPECT_EQ(d.currentDot(), 2);
  EXPECT_EQ(d.drawnLines(), 1);
  EXPECT_FALSE(d.arrow()->visible);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 1);
  // More moves while the finger stays on that dot sound nothing more.
  touch(pk::TouchPhase::Moved, dot(1).x + 5, dot(1).y + 3);
  touch(pk::TouchPhase::Moved, dot(1).x - 4, dot(1).y);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 1);
  // Off the dot and back onto it: a new try, a new refusal.
  slide(dot(1), {400, 400}, 4, 0, false);
  slide({400, 400}, dot(1), 4, 0, false);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 2);
  // The stroke goes on from dot 2 along the free line to dot 3.
  slide(dot(1), dot(3), 6, 0, false);
  EXPECT_EQ(d.drawnLines(), 2);
  EXPECT_EQ(d.segments()->numChildren(), 2);
  // Lifting erases the whole stroke but keeps the level.
  lift(3);
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 1);
  EXPECT_EQ(d.drawnLines(), 0);
  EXPECT_EQ(d.segments()->numChildren(), 0);
  EXPECT_EQ(d.currentDot(), 0);
  EXPECT_FLOAT_EQ(d.arrow()->y, -100);
  EXPECT_TRUE(d.accepting());
  EXPECT_EQ(d.currentLevel(), 1);
}

TEST_F(DotToDotTest, AStrokeBegunOffTheDotsDrawsNothingEvenOverDots) {
  DotToDot& d = open();
  touch(pk::TouchPhase::Began, 480, 420);  // inside the triangle, far from its dots
  EXPECT_EQ(plays("mp3/click10.mp3"), 1);
  EXPECT_EQ(d.currentDot(), 0);
  slide({480, 420}, dot(1), 5, 0, false);
  slide(dot(1), dot(2), 5, 0, false);
  EXPECT_EQ(d.drawnLines(), 0);
  EXPECT_EQ(d.segments()->numChildren(), 0);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 0);
  lift(2);
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 1);
}

TEST_F(DotToDotTest, ASecondFingerIsIgnoredWhileAStrokeIsUnderWay) {
  DotToDot& d = open();
  stroke(1, {2}, 0);
  ASSERT_EQ(d.drawnLines(), 1);
  // Another finger comes down on dot 3, moves and lifts: the stroke stays as it was.
  touch(pk::TouchPhase::Began, dot(3).x, dot(3).y, 1);
  touch(pk::TouchPhase::Moved, dot(1).x, dot(1).y, 1);
  touch(pk::TouchPhase::Ended, dot(1).x, dot(1).y, 1);
  EXPECT_EQ(d.currentDot(), 2);
  EXPECT_EQ(d.drawnLines(), 1);
  EXPECT_EQ(plays("mp3/click10.mp3"), 1);
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 0);
  // The first finger goes on and finishes the figure.
  slide(dot(2), dot(3), 5, 0, false);
  slide(dot(3), dot(1), 5, 0, false);
  EXPECT_FALSE(d.accepting());
  EXPECT_EQ(g().PREMIO, 57);
}

TEST_F(DotToDotTest, ANewStrokeCancelsTheFlaresFadeAndKeepsOneTurningListener) {
  DotToDot& d = open();
  const int listeners = engine().scenes().find("drawline")->heldCount();
  touch(pk::TouchPhase::Began, dot(1).x, dot(1).y);
  EXPECT_TRUE(d.flareTurning());
  const int turning = engine().scenes().find("drawline")->heldCount();
  EXPECT_EQ(turning, listeners + 1);
  lift(1);  // the flare starts its 200 ms fade
  advance(50);
  touch(pk::TouchPhase::Began, dot(2).x, dot(2).y);  // before the fade has ended
  advance(400);
  EXPECT_TRUE(d.flareTurning()) << "the old fade's end must not stop the new stroke's flare";
  EXPECT_FLOAT_EQ(d.flare()->alpha, 1);
  EXPECT_FLOAT_EQ(d.flare()->x, dot(2).x);
  EXPECT_EQ(engine().scenes().find("drawline")->heldCount(), turning);
  const float before = d.flare()->rotation;
  advance(100);
  EXPECT_NEAR(d.flare()->rotation - before, 2 * 6, 2.01) << "2 degrees a frame, once";
}

TEST_F(DotToDotTest, HomeInTheMiddleOfAFigurePaysNothing) {
  DotToDot& d = open();
  const int balance = storedBalance();
  stroke(1, {2, 3});
  lift(3);
  ASSERT_EQ(g().PREMIO, 7);
  tap(static_cast<float>(g().LEFT + 52), static_cast<float>(g().ALTO - 52));
  EXPECT_EQ(plays("mp3/button.mp3"), 1);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(1000);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(storedBalance(), balance);
  EXPECT_EQ(storedLevel(kTile), 0);
  (void)d;
}

struct StoredCase {
  int stored, expected;
};

class DotToDotStoredLevel : public DotToDotTest,
                            public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DotToDotStoredLevel, TheGameGoesOnAfterTheStoredLevel) {
  const StoredCase c = GetParam();
  const int count = static_cast<int>(creaniveles().size());
  const int stored = c.stored == 1000 ? count : c.stored;
  DotToDot& d = open(1280, 720, [&] { setLevelInMemory(kTile, stored); });
  EXPECT_EQ(d.currentLevel(), c.expected);
  EXPECT_EQ(d.instruction() != nullptr, c.expected == 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DotToDotStoredLevel,
                         ::testing::Values(StoredCase{0, 1}, StoredCase{7, 8}, StoredCase{-3, 1},
                                           StoredCase{1000, 1}, StoredCase{5000, 1}),
                         [](const auto& info) {
                           const int s = info.param.stored;
                           return s < 0       ? "below_zero"
                                  : s == 1000 ? "the_last"
                                              : "stored_" + std::to_string(s);
                         });

// An Euler trail of the figure (Hierholzer), as dot numbers.
std::vector<int> trailOf(const DrawLevel& level) {
  std::map<int, std::vector<std::pair<int, size_t>>> adj;
  for (size_t i = 0; i < level.lineas.size(); ++i) {
    adj[level.lineas[i].a].push_back({level.lineas[i].b, i});
    adj[level.lineas[i].b].push_back({level.lineas[i].a, i});
  }
  int startDot = level.lineas.front().a;
  for (const auto& [dotNumber, edges] : adj) {
    if (edges.size() % 2 == 1) {
      startDot = dotNumber;
      break;
    }
  }
  std::vector<bool> used(level.lineas.size(), false);
  std::vector<int> stack{startDot}, trail;
  while (!stack.empty()) {
    const int v = stack.back();
    auto& edges = adj[v];
    while (!edges.empty() && used[edges.back().second]) edges.pop_back();
    if (edges.empty()) {
      trail.push_back(v);
      stack.pop_back();
    } else {
      used[edges.back().second] = true;
      stack.push_back(edges.back().first);
    }
  }
  return trail;
}

TEST_F(DotToDotTest, EveryFigureIsTracedInOneStrokeAndTheyFollowOneAnother) {
  DotToDot& d = open();
  const int count = d.levelCount();
  for (int level = 1; level <= count; ++level) {
    ASSERT_TRUE(runUntil([&] { return d.currentLevel() == level && d.accepting(); }, 9000))
        << "level " << level << " never started";
    advance(1500);  // the guide lines and stars are in
    const std::vector<int> trail = trailOf(d.level());
    ASSERT_EQ(trail.size(), d.level().lineas.size() + 1) << "level " << level;
    touch(pk::TouchPhase::Began, dot(trail[0]).x, dot(trail[0]).y);
    for (size_t i = 1; i < trail.size(); ++i) {
      touch(pk::TouchPhase::Moved, dot(trail[i]).x, dot(trail[i]).y);
    }
    EXPECT_FALSE(d.accepting()) << "level " << level << " (" << d.level().name << ") is not done";
    EXPECT_EQ(g().PREMIO, 55 + 2 * level) << "level " << level;
    touch(pk::TouchPhase::Ended, dot(trail.back()).x, dot(trail.back()).y);
    ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1300)) << "level " << level;
    EXPECT_EQ(storedLevel(kTile), level);
  }
  // After the last figure comes the first again.
  ASSERT_TRUE(runUntil([&] { return d.currentLevel() == 1 && d.accepting(); }, 9000));
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 0);
}

// Every level's stars, grown in, lie whole on the frame's lilac card (the picture at 1.2 on
// the canvas centre, its card 28 pixels in from the picture's edges, as it is drawn).
TEST_F(DotToDotTest, EveryLevelsStarsLieOnTheFramesCard) {
  const int count = static_cast<int>(creaniveles().size());
  for (int level = 1; level <= count; ++level) {
    DotToDot& d = open(1024, 768, [&] { setLevelInMemory(kTile, level - 1); });
    ASSERT_EQ(d.currentLevel(), level);
    advance(2500);  // every star has grown in
    for (const auto& star : d.stars()->children()) {
      const pk::Bounds b = star->contentBounds();
      EXPECT_TRUE(b.xMin >= 189.6f && b.xMax <= 763.2f && b.yMin >= 69.6f && b.yMax <= 643.2f)
          << "level " << level << ": a star at [" << b.xMin << ", " << b.yMin << ", " << b.xMax
          << ", " << b.yMax << "] passes the card";
    }
  }
}

}  // namespace
}  // namespace pimka::testing
