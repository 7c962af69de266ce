// The timed critter game played as a child would, from its menu tile: the opening layout, a
// perfect first level with its time bonus and celebration, wrong sorts, the clock, the game
// over and the high score, the last-second win, the streak sounds, and the clock and bomb
// cards of level 5, a change of the screen's shape in mid-level. The level rules themselves are
// checked as plain functions.
#include "games/critter/critter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/wallet.hpp"
#include "engine/core/random.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/rect.hpp"
#include "games/critter/critter_rules.hpp"
#include "games/play_fixture.hpp"

namespace pimka::testing {
namespace {

namespace cr = critter;

class CritterTest : public PlayTest {
 protected:
  Critter& game() {
    auto* s = sceneAs<Critter>("critter");
    EXPECT_NE(s, nullptr) << "the game was never entered";
    return *s;
  }
  void open(int width = 1280, int height = 720) {
    start(width, height);
    openFromMenu(9, "critter");
    advance(1600);  // the fade and the column's first advance are over
  }
  pk::ImageButton& button(int side) {
    return side < 0 ? *game().buttonLeft() : *game().buttonRight();
  }
  void press(int side) { tapOn(button(side)); }
  int frontSide() { return game().column().front().id; }
  // Waits for the gate, then sends the front card to its own side (or the other one).
  void sort(bool correct = true) {
    // Before the first press the gate is shut: that press opens it.
    ASSERT_TRUE(
        runUntil([&] { return !game().running() || game().gateOpen() || game().won(); }, 10000));
    if (game().won()) return;
    const int side = frontSide();
    ASSERT_TRUE(side == -1 || side == 1) << "the front card is a clock or a bomb";
    press(correct ? side : -side);
  }
  // Sorts every card of the level correctly (the first press also starts the clock).
  void sortAll(size_t leave = 0) {
    while (game().column().size() > leave && !game().won() && !game().over()) {
      sort();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // From a won level's end screen, through the celebration, to the next level by a tap.
  void continueToNextLevel() {
    // The child taps once the layer has faded in.
    ASSERT_TRUE(runUntil(
        [&] { return game().tapLayer()->visible && game().tapLayer()->alpha > 0.09f; }, 20000));
    tapOn(*game().tapLayer());
    advance(1200);
  }
};

TEST(CritterRules, KindsMultiplierSlotsAndBinsFollowTheLevel) {
  int kinds = 2;
  const int want[] = {2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8};
  for (int level = 2; level <= 17; ++level) {
    kinds = cr::kindsAfterWin(kinds, level);
    EXPECT_EQ(kinds, want[level - 2]) << "level " << level;
  }
  EXPECT_EQ(cr::multiplier(10), 1);
  EXPECT_EQ(cr::multiplier(11), 2);
  EXPECT_EQ(cr::multiplier(25), 2);
  EXPECT_EQ(cr::multiplier(26), 3);
  EXPECT_DOUBLE_EQ(cr::slotY(0), 470);
  EXPECT_DOUBLE_EQ(cr::slotY(11), 40);
  EXPECT_NEAR(cr::slotScale(0), 570.0 * 570 / (550.0 * 550), 1e-9);
  EXPECT_DOUBLE_EQ(cr::slotAlpha(0), 1);
  // Every layout, the two the table leaves open included: one bin per kind, both sides used,
  // no two bins overlapping, none under an arrow button or off a 4:3 screen.
  for (int k = 2; k <= cr::kMaxKinds; ++k) {
    std::set<int> sides;
    std::vector<cr::BinPlace> places;
    for (int i = 1; i <= k; ++i) {
      sides.insert(cr::sideOf(i, k));
      places.push_back(cr::binPlace(i, k, 480, 0));
    }
    EXPECT_EQ(sides.size(), 2u) << k << " kinds";
    const double half = 97 * places[0].scale;
    for (size_t a = 0; a < places.size(); ++a) {
      EXPECT_GE(places[a].x - half, 0) << k << " kinds, bin " << a + 1;
      EXPECT_LE(places[a].x + half, 960) << k << " kinds, bin " << a + 1;
      for (double bx : {180.0, 780.0})  // the arrows at (180, 570) and (780, 570), 110 round
        EXPECT_FALSE(std::abs(places[a].x - bx) < half + 110 && places[a].y + half > 570 - 110)
            << k << " kinds, bin " << a + 1 << " lies under an arrow";
      for (size_t b = a + 1; b < places.size(); ++b)
        EXPECT_FALSE(std::abs(places[a].x - places[b].x) < 2 * half &&
                     std::abs(places[a].y - places[b].y) < 2 * half)
            << k << " kinds: bins " << a + 1 << " and " << b + 1 << " overlap";
    }
  }
}

TEST(CritterRules, QueuePutsOneClockAndOneBombInEverySixtyCards) {
  pk::Random random(3);
  for (int size : {20, 50, 60, 110, 120}) {
    const auto q = cr::buildQueue(random, size, 3, [](std::vector<int>&) {});
    ASSERT_EQ(q.size(), static_cast<size_t>(size));
    for (size_t i = 0; i < q.size(); ++i) {
      const int pos = static_cast<int>(i) + 1;
      const int block = (pos + 59) / 60;
      if (q[i] == cr::kClock) {
        EXPECT_GE(pos, 60 * block - 14);
        EXPECT_LE(pos, 60 * block - 9);
      } else if (q[i] == cr::kBomb) {
        EXPECT_GE(pos, 60 * block - 39);
        EXPECT_LE(pos, 60 * block - 34);
      } else {
        EXPECT_TRUE(q[i] >= 1 && q[i] <= 3) << "entry " << pos << " is " << q[i];
      }
    }
    EXPECT_EQ(std::count(q.begin(), q.end(), cr::kClock), size / 60);
    EXPECT_EQ(std::count(q.begin(), q.end(), cr::kBomb), size / 60);
  }
}

TEST_F(CritterTest, OpeningLayoutWaitsForTheFirstPress) {
  open();
  Critter& c = game();
  EXPECT_EQ(c.level(), 1);
  EXPECT_EQ(c.kinds(), 2);
  EXPECT_EQ(c.queueSize(), 20);
  EXPECT_EQ(c.queuePointer(), 12);
  ASSERT_EQ(c.column().size(), 12u);
  for (int code : c.queue()) EXPECT_TRUE(code == 1 || code == 2);
  // The first advance: streak 1 and one point, the front card at the front slot.
  EXPECT_EQ(c.streak(), 1);
  EXPECT_EQ(c.score(), 1);
  EXPECT_NEAR(c.column().front().group->y, 470, 0.5);
  EXPECT_NEAR(c.column()[11].group->y, 40, 0.5);
  // Frog on the left, whale on the right, at their places for a 16:9 screen (LEFT -160).
  ASSERT_EQ(c.bins().size(), 2u);
  EXPECT_NEAR(c.bins()[0]->x, 480 - 300 - 80, 0.01);
  EXPECT_NEAR(c.bins()[1]->x, 480 + 300 + 80, 0.01);
  EXPECT_NEAR(c.bins()[0]->y, 350, 0.01);
  EXPECT_EQ(c.timeText()->text(), "30");
  EXPECT_EQ(c.scoreText()->text(), "00001");
  EXPECT_FALSE(c.multiplierText()->visible);
  EXPECT_FALSE(c.endScreen()->visible);
  EXPECT_FALSE(c.clockRunning());
  EXPECT_FALSE(c.running());
  EXPECT_FLOAT_EQ(c.buttonLeft()->alpha, 1) << "a faint arrow reads as switched off";
  EXPECT_FALSE(c.scoreText()->visible) << "a score before the first press";
  EXPECT_FLOAT_EQ(c.buttonLeft()->rotation, 180);
  EXPECT_FLOAT_EQ(c.backdrop()->blur, 20);
  EXPECT_NEAR(c.backdrop()->yScale, 1.3, 1e-6);
  EXPECT_EQ(plays("mp3/popup4.mp3"), 1);
  // Time stands still until the child presses.
  advance(5000);
  EXPECT_EQ(c.timeLeft(), cr::kStartSeconds);
}

TEST_F(CritterTest, FirstPressStartsTheClockAndIsTakenAsASort) {
  open();
  const int side = frontSide();
  const size_t before = game().column().size();
  press(side);
  EXPECT_TRUE(game().running());
  EXPECT_TRUE(game().clockRunning());
  EXPECT_EQ(plays("mp3/power.mp3"), 1);
  EXPECT_EQ(game().column().size(), before - 1) << "the first press also sorted the card";
  EXPECT_EQ(game().streak(), 2);
  advance(1000);
  EXPECT_EQ(game().timeLeft(), 30);
  EXPECT_EQ(game().timeText()->text(), "30");
  advance(3000);
  EXPECT_EQ(game().timeLeft(), 27);
  EXPECT_EQ(game().timeText()->text(), "27");
  // Pressed while the gate is closed, a button only plays its sound.
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 2000));
  press(-frontSide());  // wrong: the gate stays closed for the wrong mark
  const size_t size = game().column().size();
  const int swipes = plays("mp3/swipe1.mp3") + plays("mp3/swipe2.mp3");
  press(-1);
  press(1);
  EXPECT_EQ(game().column().size(), size);
  EXPECT_EQ(plays("mp3/swipe1.mp3") + plays("mp3/swipe2.mp3"), swipes + 2);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 1);
}

TEST_F(CritterTest, PerfectFirstLevelScoresThirtyPlusTheTimeBonusAndLeadsToLevelTwo) {
  open();
  const int balance = app().wallet().balance();
  sortAll();
  ASSERT_TRUE(runUntil([&] { return game().won(); }, 2000));
  Critter& c = game();
  const int t = c.timeLeft();
  EXPECT_GT(t, 20);
  EXPECT_EQ(c.score(), 30 + 5 * t);
  EXPECT_EQ(c.paid(), c.score());
  EXPECT_FALSE(c.buttonLeft()->visible);
  EXPECT_TRUE(c.endScreen()->visible);
  EXPECT_EQ(c.endTitle()->text(), "Level1");
  EXPECT_EQ(c.endHeadline()->text(), "Complete!");
  EXPECT_EQ(c.endSecondLine()->text(), "Time Bonus");
  // 30 + 5T beats the first HighScore of 100, so the figure line tells the new record.
  EXPECT_EQ(c.endFigureLine()->text(), "New Highscore: " + std::to_string(c.score()));
  EXPECT_EQ(g().HighScore, c.score());
  EXPECT_EQ(stored().value("HighScore", 0), c.score());
  EXPECT_EQ(plays("mp3/win4.mp3"), 1);
  EXPECT_EQ(plays("mp3/estrellas.mp3"), 1);
  // The win stops every transition: no sparkle of the last sorts stays frozen on screen, and
  // the win's own bursts fly and go.
  ASSERT_TRUE(runUntil([&] { return c.effectsLayer()->numChildren() > 0; }, 1000));
  advance(3000);
  EXPECT_EQ(c.effectsLayer()->numChildren(), 0);
  EXPECT_EQ(g().PREMIO, c.score());
  // The celebration pays the score as hearts; the tap layer comes at 14 s.
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 6000));
  ASSERT_TRUE(runUntil([&] { return overlay().empty(); }, 9000));
  EXPECT_EQ(app().wallet().balance(), balance + c.score());
  EXPECT_EQ(storedBalance(), balance + c.score());
  EXPECT_FALSE(c.tapLayer()->visible);
  continueToNextLevel();
  EXPECT_EQ(c.level(), 2);
  EXPECT_EQ(c.queueSize(), 30);
  EXPECT_EQ(c.queue().size(), 30u);
  EXPECT_FALSE(c.endScreen()->visible);
  EXPECT_TRUE(c.buttonRight()->visible);
  EXPECT_FALSE(c.running());
  EXPECT_EQ(c.backgroundIndex(), 2);
}

TEST_F(CritterTest, WrongSortBreaksTheStreakAndShowsTheMarkOverTheCard) {
  open();
  for (int i = 0; i < 11; ++i) sort();
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 2000));
  EXPECT_EQ(game().streak(), 12);
  EXPECT_TRUE(game().multiplierText()->visible);
  EXPECT_EQ(game().multiplierText()->text(), "x2");
  const auto* front = game().column().front().group.get();
  const int score = game().score();
  press(-frontSide());
  EXPECT_EQ(game().streak(), 0);
  EXPECT_FALSE(game().multiplierText()->visible);
  EXPECT_EQ(plays("mp3/wrong.mp3"), 1);
  EXPECT_EQ(game().column().front().group.get(), front) << "the card stays at the front";
  EXPECT_EQ(game().score(), score);
  // The wrong mark springs in over two seconds and goes; only then may the child sort again.
  advance(2000);
  EXPECT_FALSE(game().gateOpen());
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 2600));
  sort();
  EXPECT_EQ(game().streak(), 1);
  EXPECT_EQ(game().score(), score + 1);
}

// A change of the screen's shape in the middle of a level: a card flying to its bin lands at
// once (its score counted once, the next card joined), the clock's next second comes when it
// would have, and a wrong mark plays out before the level is laid out again.
TEST_F(CritterTest, AResizeLandsAFlyingCardKeepsTheClockAndWaitsForAWrongMark) {
  open();
  for (int i = 0; i < 3; ++i) sort();
  const int seconds = game().timeLeft();
  ASSERT_TRUE(runUntil([&] { return game().timeLeft() != seconds; }, 1500));
  const double tickAt = now();
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 1000));
  advance(300);
  const size_t onShow = game().column().size();
  const int pointer = game().queuePointer();
  const int popups = plays("mp3/popup4.mp3");
  const int streak = game().streak();
  press(frontSide());
  const int score = game().score();
  ASSERT_FALSE(game().gateOpen()) << "the card is on its way";
  ASSERT_TRUE(engine().resize(1024, 768));
  EXPECT_FALSE(app().layoutPending()) << "built again at once";
  EXPECT_DOUBLE_EQ(g().LEFT, 0);
  EXPECT_TRUE(game().gateOpen()) << "the card has landed";
  EXPECT_EQ(game().queuePointer(), pointer + 1) << "and the next one joined the column";
  EXPECT_EQ(game().column().size(), onShow);
  EXPECT_EQ(game().score(), score);
  EXPECT_EQ(game().streak(), streak + 1);
  EXPECT_EQ(plays("mp3/popup4.mp3"), popups) << "no level start again";
  EXPECT_EQ(game().column().front().group->y, cr::slotY(0)) << "the column at rest in its slots";
  // The clock's next second, on time.
  ASSERT_TRUE(runUntil([&] { return game().timeLeft() != seconds - 1; }, 1500));
  EXPECT_NEAR(now() - tickAt, 1000, 20);
  EXPECT_EQ(game().timeLeft(), seconds - 2);
  // A wrong mark: the rebuild waits until the gate opens again.
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 1000));
  press(-frontSide());
  ASSERT_TRUE(engine().resize(2520, 1080));
  advance(1500);
  EXPECT_TRUE(app().layoutPending()) << "the mark plays out first";
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, 1500));
  EXPECT_TRUE(game().gateOpen());
  EXPECT_EQ(game().streak(), 0);
  EXPECT_EQ(game().effectsLayer()->numChildren(), 0) << "no mark left over the card";
  sort();
  EXPECT_EQ(game().streak(), 1);
}

struct GameOverCase {
  const char* name;
  int highScore;  // the record before the game
  bool beaten;
};
void PrintTo(const GameOverCase& c, std::ostream* os) {
  *os << c.name;
}

class CritterGameOver : public CritterTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(CritterGameOver, TimeRunsOutPaysThePointsAndKeepsTheRecordOnlyWhenBeaten) {
  start();
  g().HighScore = GetParam().highScore;
  app().records().setSettingsField(g().TablaSettings, "HighScore", GetParam().highScore);
  app().SalvaPrefs();
  openFromMenu(9, "critter");
  advance(1200);
  sort();
  sort();
  const int score = game().score();
  ASSERT_TRUE(runUntil([&] { return game().over(); }, 32000));
  Critter& c = game();
  EXPECT_EQ(c.timeLeft(), 0);
  EXPECT_FALSE(c.running());
  EXPECT_FALSE(c.won());
  EXPECT_EQ(g().PREMIO, score);
  EXPECT_EQ(c.endHeadline()->text(), "Time's Up!");
  EXPECT_EQ(c.endSecondLine()->text(), "Longest Streak: 3");
  EXPECT_EQ(plays("mp3/gameover.mp3"), 1);
  EXPECT_EQ(plays("mp3/timewarn.mp3"), 1);
  EXPECT_EQ(plays("mp3/timeup.mp3"), 1);
  if (GetParam().beaten) {
    EXPECT_EQ(c.endFigureLine()->text(), "New HighScore: " + std::to_string(score) + " !");
    EXPECT_EQ(g().HighScore, score);
    EXPECT_EQ(stored().value("HighScore", 0), score);
  } else {
    EXPECT_EQ(c.endFigureLine()->text(), "HighScore: 100");
    EXPECT_EQ(g().HighScore, 100);
    EXPECT_EQ(stored().value("HighScore", 0), 100);
  }
  // The celebration, then the tap layer leads to the menu.
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 6000));
  ASSERT_TRUE(
      runUntil([&] { return c.tapLayer()->visible && c.tapLayer()->alpha > 0.09f; }, 10000));
  tapOn(*c.tapLayer());
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Records, CritterGameOver,
                         ::testing::Values(GameOverCase{"record_kept", 100, false},
                                           GameOverCase{"record_beaten", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CritterTest, WinInTheLastSecondNeverAlsoEndsInGameOver) {
  open();
  sortAll(1);
  ASSERT_EQ(game().column().size(), 1u);
  ASSERT_TRUE(runUntil([&] { return game().timeLeft() == 1; }, 32000));
  EXPECT_EQ(plays("mp3/timewarn.mp3"), 1);
  EXPECT_TRUE(game().warningText()->visible);
  // The last card, a moment before the clock's last tick.
  ASSERT_TRUE(runUntil([&] { return game().gateOpen(); }, 1000));
  press(frontSide());
  EXPECT_FALSE(game().clockRunning()) << "the clock stops with the last card";
  EXPECT_FALSE(game().warningText()->visible);
  EXPECT_GE(stopsOfChannel(Critter::kWarnChannel), 1) << "the warning sound stops at the win";
  advance(3000);
  EXPECT_TRUE(game().won());
  EXPECT_FALSE(game().over());
  EXPECT_EQ(plays("mp3/gameover.mp3"), 0);
  EXPECT_EQ(game().endHeadline()->text(), "Complete!");
  EXPECT_EQ(game().endFigureLine()->text().rfind("1 x 5 = 5", 0), 0u)
      << game().endFigureLine()->text();
  int celebrations = 0;
  std::string last;
  runUntil(
      [&] {
        if (overlay() == "celebration" && last != "celebration") ++celebrations;
        last = overlay();
        return game().tapLayer()->visible;
      },
      15000);
  EXPECT_EQ(celebrations, 1);
}

TEST_F(CritterTest, StreakSoundsFollowTheMultiplierAndTwentyFivePopsLikeItsNeighbours) {
  open();
  sortAll();
  continueToNextLevel();  // level 2: 30 cards, streaks 1..30
  const double from = now();
  sortAll();
  // Advance steps of streaks 11..25 pop as x2, 26..30 as x3.
  EXPECT_EQ(playsSince("mp3/popup2.mp3", from), 15);
  EXPECT_EQ(playsSince("mp3/popup5.mp3", from), 5);
}

TEST_F(CritterTest, LevelFiveBombClearsEightCardsAndClockCardStopsTheWarning) {
  open();
  for (int level = 1; level < 5; ++level) {
    sortAll();
    continueToNextLevel();
    if (HasFatalFailure()) return;
  }
  Critter& c = game();
  ASSERT_EQ(c.level(), 5);
  ASSERT_EQ(c.kinds(), 3);
  ASSERT_EQ(c.queueSize(), 60);
  const auto& q = c.queue();
  const auto bombAt = std::find(q.begin(), q.end(), cr::kBomb) - q.begin();
  const auto clockAt = std::find(q.begin(), q.end(), cr::kClock) - q.begin();
  EXPECT_TRUE(bombAt >= 20 && bombAt <= 25) << bombAt;
  EXPECT_TRUE(clockAt >= 45 && clockAt <= 50) << clockAt;
  // Sort up to the bomb; it then clears itself and the seven cards behind it.
  for (long i = 0; i < bombAt; ++i) sort();
  ASSERT_EQ(c.column().front().fig, cr::kBomb);
  const int streak = c.streak();
  size_t most = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        most = std::max(most, c.column().size());
        return c.gateOpen();
      },
      5000));
  EXPECT_LE(most, 12u) << "the column never holds more than twelve cards";
  EXPECT_EQ(c.streak(), streak + 8);
  EXPECT_EQ(plays("mp3/explosion.mp3"), 1);
  EXPECT_EQ(c.queuePointer() - static_cast<int>(c.column().size()), static_cast<int>(bombAt) + 8);
  // Up to the card before the clock, then let the time fall into the warning.
  while (c.queuePointer() - static_cast<int>(c.column().size()) < clockAt - 1) sort();
  ASSERT_TRUE(runUntil([&] { return c.timeLeft() <= 9; }, 40000));
  EXPECT_TRUE(c.warningText()->visible);
  const int stops = stopsOfChannel(Critter::kWarnChannel);
  const int t = c.timeLeft();
  sort();
  ASSERT_TRUE(runUntil([&] { return c.gateOpen(); }, 3000));
  EXPECT_EQ(c.timeLeft(), t + 10 + 2 * 5);
  EXPECT_FALSE(c.warningText()->visible) << "the warning goes when the time rises above 10 s";
  EXPECT_GT(stopsOfChannel(Critter::kWarnChannel), stops);
  EXPECT_EQ(plays("mp3/time.mp3"), 1);
}

TEST_F(CritterTest, EveryEntryStartsANewGame) {
  open();
  sortAll();
  continueToNextLevel();
  ASSERT_EQ(game().level(), 2);
  goHome(*game().homeButton());
  EXPECT_EQ(plays("mp3/boton1.mp3"), 1);
  openFromMenu(9, "critter");
  advance(1200);
  EXPECT_EQ(game().level(), 1);
  EXPECT_EQ(game().score(), 1);
  EXPECT_EQ(game().queueSize(), 20);
}

}  // namespace
}  // namespace pimka::testing

namespace pimka::testing {
namespace {

// Relative luminance and contrast of two colours (the WCAG formulas).
double luminance(const pk::Color& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(const pk::Color& a, const pk::Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// `top` at its alpha over an opaque `under`.
pk::Color over(const pk::Color& top, const pk::Color& under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

// The end screen speaks the child's language, every line at 4.5:1 or more on its panel
// (over white, the lightest backdrop), and after the celebration one tap goes on.
TEST_F(CritterTest, TheEndScreenSpeaksTheLanguageReadsClearlyAndOneTapGoesOnAfterTheCelebration) {
  start();
  g().IDIOMA = 1;  // Spanish
  openFromMenu(9, "critter");
  advance(1600);
  sortAll();
  ASSERT_TRUE(runUntil([&] { return game().won(); }, 2000));
  Critter& c = game();
  EXPECT_EQ(c.endTitle()->text(), "Nivel 1");
  EXPECT_EQ(c.endHeadline()->text(), "¡Completado!");
  EXPECT_EQ(c.endSecondLine()->text(), "Bonus de tiempo");
  const pk::Color panel = over(c.endScreen()->child(0)->fill, {1, 1, 1, 1});
  for (const pk::EmbossedText* t : {c.endTitle(), c.endHeadline(), c.endSecondLine()})
    EXPECT_GE(contrast(t->fill, panel), 4.5) << t->text();

  // The celebration comes and goes; the tap layer is there the moment it has closed.
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 8000));
  ASSERT_TRUE(runUntil([&] { return overlay().empty() && settled(); }, 10000));
  advance(50);
  ASSERT_TRUE(c.tapLayer()->visible) << "a tap after the celebration would do nothing";
  advance(500);  // it has faded in
  tapOn(*c.tapLayer());
  advance(1200);
  EXPECT_FALSE(c.won()) << "one tap did not go on to the next level";
  EXPECT_FALSE(c.endScreen()->visible);
  // The early tap layer's timer is gone with it: nothing covers level 2 later.
  advance(Critter::kTapLayerAtMs);
  EXPECT_FALSE(c.tapLayer()->visible);
}

// The warning line counts the seconds in the child's language too.
TEST_F(CritterTest, TheTimeWarningSpeaksTheLanguage) {
  for (const auto& [idioma, line] : {std::pair{1, "9 segundos"}, std::pair{2, "9 seconds"},
                                     std::pair{6, "9 сек."}, std::pair{7, "9 Sekunden"}}) {
    start();
    g().IDIOMA = idioma;
    openFromMenu(9, "critter");
    advance(1600);
    sortAll(1);  // the clock runs from the first press
    ASSERT_TRUE(runUntil([&] { return game().timeLeft() == 9; }, 32000));
    EXPECT_TRUE(game().warningText()->visible);
    EXPECT_EQ(game().warningText()->text(), line) << "IDIOMA " << idioma;
  }
}

}  // namespace
}  // namespace pimka::testing
