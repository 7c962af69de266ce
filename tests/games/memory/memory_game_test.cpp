// The memory game played from its menu tile: the memorise screen in the player's language,
// rounds 1 to 4 with the celebration after the fourth win, the wrong card's cross, every
// sound loaded before it plays, the grid table, the home button clear of every card on every
// screen, the object count that stops where cards stay big enough for a finger, and the
// memorise screen and a won round kept across a change of the screen's shape.
#include "games/memory/memory_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/wallet.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "games/memory/memory_grid.hpp"
#include "games/play_fixture.hpp"

namespace pimka::testing {
namespace {

namespace tb = torbellino;

class MemoryGameTest : public PlayTest {
 protected:
  MemoryGame& game() { return need(sceneAs<MemoryGame>("torbellino"), "the memory game"); }
  void open(int width = 1280, int height = 720) {
    start(width, height);
    openFromMenu(8, "torbellino");
  }
  // Waits until the round's cards answer.
  void waitForInput() {
    ASSERT_TRUE(runUntil([&] { return game().inputOn(); }, 12000));
  }
  const MemoryGame::Card& newCard() {
    const auto& cards = game().cards();
    return *std::find_if(cards.begin(), cards.end(), [](const auto& c) { return c.id == 1; });
  }
  const MemoryGame::Card& oldCard() {
    const auto& cards = game().cards();
    return *std::find_if(cards.begin(), cards.end(), [](const auto& c) { return c.id == 0; });
  }
  // One round won: waits for the deal, taps the new object, waits for the tick.
  void winRound() {
    waitForInput();
    if (HasFatalFailure()) return;
    tapOn(*newCard().group);
    ASSERT_TRUE(runUntil([&] { return game().roundPending(); }, 3000));
  }
};

TEST(MemoryGameGrid, RowsColumnsAndScaleFollowTheTable) {
  struct Row {
    int from, to, r, k;
    double s;
  };
  const Row table[] = {{3, 4, 2, 2, 0.6245},   {5, 6, 2, 3, 0.5724},   {7, 8, 2, 4, 0.5204},
                       {9, 9, 3, 3, 0.5247},   {10, 12, 3, 4, 0.477},  {13, 15, 3, 5, 0.4293},
                       {16, 16, 3, 6, 0.3816}, {17, 20, 4, 5, 0.3903}, {21, 24, 4, 6, 0.3469},
                       {25, 25, 5, 5, 0.3513}};
  for (const Row& row : table)
    for (int c = row.from; c <= row.to; ++c) {
      const tb::Grid g = tb::gridFor(c, 0);
      EXPECT_EQ(g.rows, row.r) << c << " objects";
      EXPECT_EQ(g.cols, row.k) << c << " objects";
      EXPECT_NEAR(g.scale, row.s, 5e-5) << c << " objects";
    }
}

TEST(MemoryGameGrid, MemoriseRowWrapsBeforeCardsGetUnreadable) {
  for (double width : {960.0, 1280.0, 1680.0}) {
    for (int c = 2; c <= tb::kMaxObjects; ++c) {
      const tb::Row row = tb::memoriseRows(c, width, 0.8);
      EXPECT_GE(row.rows * row.perRow, c);
      EXPECT_LE(row.scale * tb::kCardSide * row.perRow, width) << c << " cards overlap";
      EXPECT_GE(row.scale * tb::kCardSide, 84) << c << " cards on a " << width << " wide screen";
    }
  }
  // A few objects keep the one row at 0.8.
  EXPECT_EQ(tb::memoriseRows(3, 1280, 0.8).rows, 1);
  EXPECT_DOUBLE_EQ(tb::memoriseRows(3, 1280, 0.8).scale, 0.8);
}

// Every language's instruction is a sentence, narrowed to the narrowest screen if it must be.
TEST_F(MemoryGameTest, TheInstructionReadsInEveryLanguageInsideTheScreen) {
  for (int idioma = 1; idioma <= 7; ++idioma) {
    EXPECT_GT(MemoryGame::instruction(idioma).size(), 10u) << idioma;
    start(1024, 768);
    g().IDIOMA = idioma;
    openFromMenu(8, "torbellino");
    ASSERT_TRUE(runUntil([&] { return game().memoriseLayer() != nullptr; }, 1000));
    const pk::DisplayObject* shown = nullptr;
    for (int i = 0; i < game().memoriseLayer()->numChildren(); ++i) {
      const std::string* text = game().memoriseLayer()->child(i)->textContent();
      if (text && *text == MemoryGame::instruction(idioma))
        shown = game().memoriseLayer()->child(i);
    }
    ASSERT_NE(shown, nullptr) << idioma;
    const pk::Bounds b = shown->contentBounds();
    EXPECT_GE(b.xMin, g().LEFT) << MemoryGame::instruction(idioma);
    EXPECT_LE(b.xMax, g().RIGHT) << MemoryGame::instruction(idioma);
    stop();
  }
}

TEST_F(MemoryGameTest, MemoriseScreenShowsTheObjectsInARowInThePlayersLanguage) {
  start();
  g().IDIOMA = 6;  // the player chose Russian; the device speaks English
  openFromMenu(8, "torbellino");
  ASSERT_TRUE(runUntil([&] { return game().memoriseLayer() != nullptr; }, 1000));
  MemoryGame& t = game();
  EXPECT_FALSE(t.inputOn());
  const auto& shown = t.memoriseCards();
  ASSERT_EQ(shown.size(), 2u);  // 2 x nivel on the first visit
  // Two cards stand together about the middle, a card's width and a half apart.
  const double pitch = tb::kCardSide * 0.8 * 1.5;
  EXPECT_NEAR(shown[0]->x, 480 - pitch / 2, 0.01);
  EXPECT_NEAR(shown[1]->x, 480 + pitch / 2, 0.01);
  EXPECT_NEAR(shown[0]->y, 360, 0.01);
  EXPECT_NEAR(shown[0]->xScale, 0.8, 1e-6);
  bool found = false;
  for (int i = 0; i < t.memoriseLayer()->numChildren(); ++i) {
    const std::string* text = t.memoriseLayer()->child(i)->textContent();
    if (text && *text == MemoryGame::instruction(6)) found = true;
  }
  EXPECT_TRUE(found) << "the instruction follows IDIOMA";
  // Six seconds later the first round deals three objects: the two, plus one never seen.
  std::set<int> memorised = {t.figures()[0], t.figures()[1]};
  ASSERT_TRUE(runUntil([&] { return !t.cards().empty(); }, 7000));
  EXPECT_EQ(t.objectCount(), 3);
  EXPECT_EQ(t.rows(), 2);
  EXPECT_EQ(t.cols(), 2);
  ASSERT_EQ(t.cards().size(), 3u);
  std::set<int> cells;
  for (const auto& c : t.cards()) {
    cells.insert(c.cell);
    if (c.id == 1) {
      EXPECT_EQ(memorised.count(c.figure), 0u);
    } else {
      EXPECT_EQ(memorised.count(c.figure), 1u);
    }
  }
  EXPECT_EQ(cells, (std::set<int>{1, 2, 3}));
  // No card answers before the last one has come in.
  EXPECT_FALSE(t.inputOn());
  ASSERT_TRUE(runUntil([&] { return t.inputOn(); }, 80 * 3 + 300 + 50));
}

TEST_F(MemoryGameTest, FourRoundsWonOpenTheCelebrationWhichPaysTwentyHearts) {
  open();
  const int balance = app().wallet().balance();
  for (int round = 1; round <= 3; ++round) {
    winRound();
    EXPECT_EQ(game().winCounter(), round + 1);
    EXPECT_EQ(g().PREMIO, 5 * round);
    advance(500);
    EXPECT_EQ(overlay(), "") << "no celebration after win " << round;
    ASSERT_TRUE(runUntil([&] { return game().objectCount() == 3 + round; }, 3000));
  }
  winRound();
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1000));
  EXPECT_EQ(app().wallet().balance(), balance + 20);
  EXPECT_EQ(g().nivel, 2);
  EXPECT_EQ(game().winCounter(), 1);
  // The next round comes after the celebration has gone, with one object more.
  ASSERT_TRUE(runUntil([&] { return overlay().empty(); }, 8000));
  ASSERT_TRUE(runUntil([&] { return game().objectCount() == 7; }, 2000));
  EXPECT_EQ(plays("mp3/positive1.mp3"), 4);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 4);
  int wins = 0;
  for (int k = 1; k <= 6; ++k) wins += plays("mp3/win" + std::to_string(k) + ".mp3");
  EXPECT_EQ(wins, 4) << "every win sound is loaded before it plays";
}

TEST_F(MemoryGameTest, WrongCardShowsACrossAnswersOnceAndTheRoundGoesOn) {
  open();
  waitForInput();
  const MemoryGame::Card& wrong = oldCard();
  const int children = wrong.group->numChildren();
  tapOn(*wrong.group);
  EXPECT_EQ(wrong.group->numChildren(), children + 1);
  const std::string* mark = wrong.group->child(children)->imagePath();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(*mark, "images/ok1.png");
  int wrongs = 0;
  for (int k = 3; k <= 7; ++k) wrongs += plays("mp3/wrong" + std::to_string(k) + ".mp3");
  EXPECT_EQ(wrongs, 1) << "the wrong sounds are loaded and heard";
  EXPECT_TRUE(game().inputOn());
  advance(500);
  tapOn(*wrong.group);  // a second tap on the same card does nothing
  EXPECT_EQ(wrong.group->numChildren(), children + 1);
  EXPECT_EQ(g().PREMIO, 0);
  tapOn(*newCard().group);
  EXPECT_EQ(g().PREMIO, 5);
}

// The pictures a memorise card or a round's card shows: its back, its figure and any mark.
std::vector<std::string> picturesOf(const pk::Group& card) {
  std::vector<std::string> paths;
  for (int i = 0; i < card.numChildren(); ++i)
    if (const std::string* p = card.child(i)->imagePath()) paths.push_back(*p);
  return paths;
}

TEST_F(MemoryGameTest, ANewScreenShapeOnTheMemoriseScreenKeepsTheObjectsAndTheTimeToLook) {
  start();
  openFromMenu(8, "torbellino");
  ASSERT_TRUE(runUntil([&] { return game().memoriseLayer() != nullptr; }, 1000));
  const double shownAt = now();
  MemoryGame& t = game();
  std::vector<std::vector<std::string>> shown;
  for (const auto& card : t.memoriseCards()) shown.push_back(picturesOf(*card));
  ASSERT_EQ(shown.size(), 2u);
  advance(2000);
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_FALSE(app().layoutPending()) << "laid out again at once";
  ASSERT_NE(t.memoriseLayer(), nullptr);
  std::vector<std::vector<std::string>> again;
  for (const auto& card : t.memoriseCards()) {
    again.push_back(picturesOf(*card));
    EXPECT_GE(card->contentBounds().xMin, g().LEFT);
    EXPECT_LE(card->contentBounds().xMax, g().RIGHT);
  }
  EXPECT_EQ(again, shown) << "the same objects on the same backs";
  // The countdown goes on from where it was: about a third drained.
  const pk::DisplayObject* countdown = nullptr;
  for (int i = 0; i < t.memoriseLayer()->numChildren(); ++i)
    if (t.memoriseLayer()->child(i)->name == "countdown") countdown = t.memoriseLayer()->child(i);
  ASSERT_NE(countdown, nullptr);
  const auto* bar = dynamic_cast<const pk::Group*>(countdown);
  ASSERT_NE(bar, nullptr);
  const double elapsed = (now() - shownAt) / MemoryGame::kMemoriseMs;
  EXPECT_NEAR(bar->child(1)->xScale, 1 - 0.98 * elapsed, 0.02);
  EXPECT_FALSE(t.inputOn());
  // The deal comes when it would have come: the look's six seconds and the 300 ms fade.
  ASSERT_TRUE(runUntil([&] { return !t.cards().empty(); }, 5000));
  EXPECT_NEAR(now() - shownAt, MemoryGame::kMemoriseMs + 300, 50);
  EXPECT_EQ(t.objectCount(), 3);
  waitForInput();
  tapOn(*newCard().group);
  EXPECT_EQ(g().PREMIO, MemoryGame::kHeartsPerWin);
}

TEST_F(MemoryGameTest, ANewScreenShapeAfterAWonRoundKeepsItsTickAndTheNextRoundComesOnTime) {
  open();
  winRound();
  const double wonAt = now();
  const int premio = g().PREMIO;
  const int figure = newCard().figure;
  ASSERT_TRUE(engine().resize(2520, 1080));
  ASSERT_FALSE(app().layoutPending()) << "laid out again at once";
  EXPECT_TRUE(game().roundPending());
  EXPECT_EQ(newCard().figure, figure);
  const std::vector<std::string> pictures = picturesOf(*newCard().group);
  EXPECT_EQ(std::count(pictures.begin(), pictures.end(), "images/ok2.png"), 1) << "its tick";
  // The won round takes no taps.
  EXPECT_FALSE(game().inputOn());
  tapOn(*oldCard().group);
  EXPECT_EQ(g().PREMIO, premio);
  ASSERT_TRUE(runUntil([&] { return game().objectCount() == 4; }, 3000));
  EXPECT_NEAR(now() - wonAt, MemoryGame::kNextRoundMs, 50) << "the next round on time";
  winRound();
  EXPECT_EQ(g().PREMIO, premio + MemoryGame::kHeartsPerWin);
}

// On every screen shape and at every count up to the last, the home button leaves every card
// free and every card is inside the screen; the count stops at the most a screen shows.
class MemoryGameScreens : public MemoryGameTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(MemoryGameScreens, HomeButtonNeverCoversACardAndTheCountStopsAtThirty) {
  open(GetParam().width, GetParam().height);
  const pk::Bounds home = game().homeButton()->contentBounds();
  std::set<int> before;
  for (int round = 1; round <= tb::kMaxObjects + 3; ++round) {
    waitForInput();
    if (HasFatalFailure()) return;
    MemoryGame& t = game();
    EXPECT_LE(t.objectCount(), tb::kMaxObjects);
    // The round's grid is the table's (on 4:3, LEFT 0, exactly the scales listed there); a
    // screen wider than 16:9 keeps a 16:9 screen's grid, so the cards are no smaller there.
    const tb::Grid grid = tb::gridFor(t.objectCount(), std::max(g().LEFT, -160.0));
    EXPECT_EQ(t.rows(), grid.rows);
    EXPECT_EQ(t.cols(), grid.cols);
    EXPECT_DOUBLE_EQ(t.cardScale(), grid.scale);
    EXPECT_NEAR(t.cards().front().group->xScale, grid.scale, 1e-4);
    for (const auto& card : t.cards()) EXPECT_LE(card.cell, t.objectCount());
    for (const auto& card : t.cards()) {
      const pk::Bounds b = card.group->contentBounds();
      const bool overlaps =
          b.xMin < home.xMax && b.xMax > home.xMin && b.yMin < home.yMax && b.yMax > home.yMin;
      EXPECT_FALSE(overlaps) << t.objectCount() << " objects: the card in cell " << card.cell;
      EXPECT_GE(b.xMin, g().LEFT - 1);
      EXPECT_LE(b.xMax, g().RIGHT + 1);
      EXPECT_GE(b.xMax - b.xMin, 70) << "cards stay big enough for a finger";
    }
    // Every object of the round is different, and the new one was not in the last round.
    std::set<int> figures;
    for (const auto& card : t.cards()) figures.insert(card.figure);
    EXPECT_EQ(figures.size(), t.cards().size());
    if (!before.empty()) {
      EXPECT_EQ(before.count(t.newFigure()), 0u) << "round " << round;
      for (const auto& card : t.cards()) {
        if (card.id == 0) {
          EXPECT_EQ(before.count(card.figure), 1u) << "round " << round;
        }
      }
    }
    before = figures;
    tapOn(*newCard().group);
    ASSERT_TRUE(runUntil([&] { return t.roundPending(); }, 3000));
    ASSERT_TRUE(runUntil([&] { return !t.roundPending(); }, 9000));
  }
  EXPECT_EQ(game().objectCount(), tb::kMaxObjects);
  // A later visit memorises all thirty, wrapped into rows that keep clear of the home button.
  goHome(*game().homeButton());
  openFromMenu(8, "torbellino");
  ASSERT_TRUE(runUntil([&] { return game().memoriseLayer() != nullptr; }, 1000));
  advance(100);
  ASSERT_EQ(game().memoriseCards().size(), static_cast<size_t>(tb::kMaxObjects));
  const pk::Bounds homeNow = game().homeButton()->contentBounds();
  for (const auto& card : game().memoriseCards()) {
    const pk::Bounds b = card->contentBounds();
    EXPECT_FALSE(b.xMin < homeNow.xMax && b.xMax > homeNow.xMin && b.yMin < homeNow.yMax &&
                 b.yMax > homeNow.yMin)
        << "a memorised card lies under the home button";
    EXPECT_GE(b.xMax - b.xMin, 84) << "memorised cards stay readable";
    EXPECT_GE(b.xMin, g().LEFT - 1);
    EXPECT_LE(b.xMax, g().RIGHT + 1);
    EXPECT_GE(b.yMin, 150) << "below the instruction";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MemoryGameScreens,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine),
                         [](const auto& info) {
                           return "screen_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(MemoryGameTest, LaterVisitMemorisesEveryObjectReachedAndGoesOnFromThere) {
  open();
  winRound();
  ASSERT_TRUE(runUntil([&] { return game().objectCount() == 4; }, 3000));
  goHome(*game().homeButton());
  openFromMenu(8, "torbellino");
  ASSERT_TRUE(runUntil([&] { return game().memoriseLayer() != nullptr; }, 1000));
  EXPECT_EQ(game().memoriseCards().size(), 4u);
  EXPECT_NEAR(game().memoriseCards()[0]->y, 360, 0.01) << "a few objects keep the one row";
  ASSERT_TRUE(runUntil([&] { return !game().cards().empty(); }, 7000));
  EXPECT_EQ(game().objectCount(), 5);
}

}  // namespace
}  // namespace pimka::testing
