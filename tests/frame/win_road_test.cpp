// The whole road of a win on the test game: hearts awarded as the targets are found, the level
// marked done and saved, the celebration paying and saving, its closing stopping the game's
// decoration, and the game's own timer going on afterwards to the next round or the menu.
#include "engine/store/preference_store.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame_fixture.hpp"
#include "test_game.hpp"

namespace pimka::testing {
namespace {

class WinRoadTest : public FrameTest {
 protected:
  TestGame& play(bool toMenu) {
    start();
    engine().scenes().registerScene("testgame",
                                    [this] { return std::make_unique<TestGame>(app()); });
    g().TablaSettings["numMonedas"] = 40;
    g().numMonedas = 40;
    g().nEscena = 5;
    TestGame& game = enter<TestGame>("testgame");
    game.toMenuAfterWin = toMenu;
    return game;
  }
  nlohmann::json stored() {
    pk::PreferenceStore fresh(data_.path(), engine().console());
    return nlohmann::json::parse(fresh.getText("app", "myString").value_or("{}"));
  }
  void findAll() {
    for (float x : TestGame::kTargetX) {
      tap(x, TestGame::kTargetY);
      advance(200);
    }
  }
};

// A process killed between two writes keeps only what the last finished write held, so no
// write of the profile may hold the level done without its hearts paid.
TEST_F(WinRoadTest, EveryWriteThatMarksTheLevelDoneAlsoHoldsItsPrize) {
  play(false);
  struct Write {
    int mark, balance;
  };
  std::vector<Write> writes;
  engine().store().setSaveListener([&writes](const std::string& category, const std::string& text) {
    if (category != "app") return;
    const auto file = nlohmann::json::parse(text);
    if (!file.contains("myString")) return;
    const auto profile = nlohmann::json::parse(file["myString"].get<std::string>());
    writes.push_back({profile["VALORES2"][4].get<int>(), profile["numMonedas"].get<int>()});
  });
  findAll();
  advance(8000);
  engine().store().setSaveListener({});

  int marked = 0;
  for (const Write& w : writes) {
    if (w.mark != -1) continue;
    ++marked;
    EXPECT_EQ(w.balance, 70) << "a write with the level done but its 30 hearts unpaid";
  }
  EXPECT_GE(marked, 1) << "the mark never reached the disk";
  EXPECT_EQ(stored()["VALORES2"][4], -1);
  EXPECT_EQ(stored()["numMonedas"], 70);
}

TEST_F(WinRoadTest, HeartsLevelPayoutAndTheGamesTimer) {
  TestGame& game = play(false);
  ASSERT_EQ(game.rounds, 1);
  EXPECT_EQ(stored()["VALORES2"][4], 0);
  for (int i = 0; i < 2; ++i) {
    tap(TestGame::kTargetX[i], TestGame::kTargetY);
  }
  EXPECT_EQ(g().PREMIO, 20);
  EXPECT_EQ(engine().scenes().overlayName(), "");
  tap(TestGame::kTargetX[2], TestGame::kTargetY);
  const double wonAt = now();
  // The third find pays its hearts, marks the level and opens the celebration in one step.
  EXPECT_EQ(g().TablaSettings["VALORES2"][4], -1);
  EXPECT_EQ(stored()["VALORES2"][4], -1);
  EXPECT_EQ(engine().scenes().overlayName(), "celebration");
  EXPECT_EQ(g().TablaSettings["numMonedas"], 70);
  EXPECT_EQ(stored()["numMonedas"], 70);
  EXPECT_EQ(g().numMonedas, 40);
  EXPECT_EQ(game.toMenuAfterWin, false);

  // While it is open the game sees no touches (a fourth tap does nothing).
  advance(1000);
  const int premio = g().PREMIO;
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  EXPECT_EQ(g().PREMIO, premio);

  advanceTo(wonAt + 6850);
  EXPECT_EQ(celebration(), nullptr);
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(engine().tweens().countOf(game.star.get()), 0);  // the decoration was stopped
  EXPECT_EQ(game.continued, 0);
  advanceTo(wonAt + TestGame::kContinueMs + 20);
  EXPECT_EQ(game.continued, 1);
  EXPECT_EQ(game.rounds, 2);
  EXPECT_EQ(g().nivel, 2);
  EXPECT_EQ(engine().tweens().countOf(game.star.get()), 1);  // restarted by the new round
  EXPECT_EQ(engine().scenes().currentSceneName(), "testgame");

  // The second round's win shows the next variant and pays only its own hearts.
  const int variantBefore = g().nCelebration;
  findAll();
  advance(400);
  ASSERT_NE(celebration(), nullptr);
  EXPECT_EQ(celebration()->variant(), variantBefore % 10 + 1);
  EXPECT_EQ(stored()["numMonedas"], 100);
}

TEST_F(WinRoadTest, TheTimerTakesTheGameToTheMenuAfterTheOverlayHasGone) {
  TestGame& game = play(true);
  findAll();
  ASSERT_EQ(engine().scenes().overlayName(), "celebration");
  advance(TestGame::kContinueMs + 700);
  EXPECT_EQ(game.continued, 1);
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
  EXPECT_EQ(dynamic_cast<BlankScene*>(engine().scenes().currentScene())->showings, 1);
  EXPECT_EQ(stored()["numMonedas"], 70);
}

// Play time running out in the middle of a level never stops it: the child finishes, the
// celebration pays, and the break comes where the next round would have.
TEST_F(WinRoadTest, APlayTimeLimitReachedMidLevelBreaksAtTheLevelsEnd) {
  TestGame& game = play(false);
  app().children().setPlayTime(1, 15);
  advance(16 * 60000);
  ASSERT_TRUE(app().breakDue());
  EXPECT_EQ(engine().scenes().currentSceneName(), "testgame");
  EXPECT_EQ(game.rounds, 1);
  findAll();
  ASSERT_EQ(engine().scenes().overlayName(), "celebration");
  advance(TestGame::kContinueMs + 700);
  EXPECT_EQ(game.continued, 0);
  EXPECT_EQ(engine().scenes().currentSceneName(), "breakTime");
  EXPECT_EQ(stored()["numMonedas"], 70);  // the level's hearts were paid first
}

TEST_F(WinRoadTest, HomeBeforeTheWinPaysNothingAndLeavesTheLevelUndone) {
  TestGame& game = play(true);
  const auto balanceStored = stored()["numMonedas"];
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  EXPECT_EQ(g().PREMIO, 10);
  tap(static_cast<float>(g().LEFT + 42), 678);
  advance(600);
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
  EXPECT_EQ(stored()["numMonedas"], balanceStored);
  EXPECT_EQ(stored()["VALORES2"][4], 0);
  EXPECT_FALSE(game.hasView());
}

}  // namespace
}  // namespace pimka::testing
