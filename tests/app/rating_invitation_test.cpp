// The rating invitation across runs on one data folder: the stored counter rises once per
// run that reaches a second menu showing, the alert comes on the fourth such run and never
// again, and each answer does what it says.
#include "app/records.hpp"
#include "app_fixture.hpp"
#include "engine/device/device.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka::testing {
namespace {

class RatingInvitationTest : public AppTest {
 protected:
  // The profile's counter as the store holds it on disk.
  int storedCounter() {
    pk::Console console;
    console.setEcho(false);
    pk::PreferenceStore store(data_.path(), console);
    const auto text = store.getText(Records::kCategory, Records::kSettingsKey);
    if (!text) return -1;
    return nlohmann::json::parse(*text).value("NumInvitados", -1);
  }

  // Starts a run and shows the menu once (start-up's own way there).
  App& startToMenu() {
    App& app = start();
    app.engine().advance(kToMenuMs);
    EXPECT_TRUE(app.globals().MainMenu);
    return app;
  }

  // Leaves the menu for a game and comes back with the back key: one more showing.
  void showMenuAgain(App& app) {
    app.engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 500);
    app.engine().advance(600);
    ASSERT_FALSE(app.globals().MainMenu);
    ASSERT_TRUE(pressBack(app));
    app.engine().advance(400);
    ASSERT_TRUE(app.globals().MainMenu);
  }

  // One whole run with `showings` menu showings; returns whether the alert opened.
  bool run(int showings) {
    App& app = startToMenu();
    bool alerted = app.engine().device().alertOpen();
    for (int i = 1; i < showings; ++i) {
      showMenuAgain(app);
      alerted = alerted || app.engine().device().alertOpen();
      if (app.engine().device().alertOpen()) app.engine().device().pressAlertButton(2);
    }
    stop();
    return alerted;
  }
};

TEST_F(RatingInvitationTest, AlertOnTheFourthRunThatShowsTheMenuTwiceAndNeverAgain) {
  struct RunCase {
    int showings;
    bool alert;
    int storedAfter;
  };
  const RunCase runs[] = {
      {1, false, 0},  // a run with one showing does not count
      {2, false, 1},
      {3, false, 2},  // one invitation per run, however often the menu shows
      {1, false, 2},
      {2, false, 3},
      {2, true, 4},  // answered: 5 in memory, stored with the next
                     // save of the profile
      {2, false, 5},
      {2, false, 6},
      {1, false, 6},
      {3, false, 7},
  };
  for (size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    EXPECT_EQ(run(runs[i].showings), runs[i].alert);
    EXPECT_EQ(storedCounter(), runs[i].storedAfter);
  }
}

TEST_F(RatingInvitationTest, FirstShowingAdvancesTheCounterWithoutFiring) {
  App& app = startToMenu();
  EXPECT_EQ(app.globals().NumInvitados, -1);  // the profile's 0 minus 2, plus 1
  EXPECT_FALSE(hasLine(app.engine().console(), "invi"));
  showMenuAgain(app);
  EXPECT_EQ(countLine(app.engine().console(), "invi"), 1);
  EXPECT_EQ(app.globals().NumInvitados, 10);
  showMenuAgain(app);
  EXPECT_EQ(countLine(app.engine().console(), "invi"), 1);
}

TEST_F(RatingInvitationTest, AlertTextsAndTheProfileSavedWhileItIsOpen) {
  for (int i = 0; i < 3; ++i) run(2);
  ASSERT_EQ(storedCounter(), 3);
  App& app = startToMenu();
  EXPECT_FALSE(app.engine().device().alertOpen());
  showMenuAgain(app);
  const pk::Device& device = app.engine().device();
  ASSERT_TRUE(device.alertOpen());
  EXPECT_EQ(device.alertTitle(), "RATE OUR APP");
  EXPECT_EQ(device.alertMessage(),
            "If you love our app, please take a moment to rate it in the Store");
  EXPECT_EQ(device.alertButtons(), (std::vector<std::string>{"Rate", "No Thanks"}));
  EXPECT_EQ(storedCounter(), 4);
}

struct Answer {
  const char* name;
  int button;
  bool rates;
};

class RatingAnswerTest : public RatingInvitationTest,
                         public ::testing::WithParamInterface<Answer> {};

TEST_P(RatingAnswerTest, AnswerSetsTheCounterToFive) {
  const Answer& answer = GetParam();
  for (int i = 0; i < 3; ++i) run(2);
  App& app = startToMenu();
  showMenuAgain(app);
  pk::Device& device = app.engine().device();
  ASSERT_TRUE(device.alertOpen());
  const int clicksBefore = playsOf(app, "mp3/click1.mp3");
  ASSERT_TRUE(device.pressAlertButton(answer.button));
  EXPECT_FALSE(device.alertOpen());
  EXPECT_EQ(app.gate().isOpen(), answer.rates);
  if (answer.rates) answerGate();
  EXPECT_EQ(app.globals().TablaSettings["NumInvitados"], 5);
  // In memory only until the next save of the profile.
  EXPECT_EQ(storedCounter(), 4);
  EXPECT_EQ(hasLine(app.engine().console(), "puntuando market"), answer.rates);
  EXPECT_EQ(playsOf(app, "mp3/click1.mp3") - clicksBefore, answer.rates ? 1 : 0);
  EXPECT_EQ(device.openedUrls(), answer.rates
                                     ? std::vector<std::string>{"https://rate.example/pimka"}
                                     : std::vector<std::string>{});
  app.SalvaPrefs();
  EXPECT_EQ(storedCounter(), 5);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RatingAnswerTest,
                         ::testing::Values(Answer{"Rate", 1, true}, Answer{"NoThanks", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The back key under the open alert answers it as "No Thanks" and opens nothing beneath it:
// the options stay closed, no grown-ups' gate, no store.
TEST_F(RatingInvitationTest, BackUnderTheAlertDeclinesItAndOpensNothingElse) {
  for (int i = 0; i < 3; ++i) run(2);
  App& app = startToMenu();
  showMenuAgain(app);
  pk::Device& device = app.engine().device();
  ASSERT_TRUE(device.alertOpen());
  ASSERT_TRUE(pressBack(app));
  app.engine().advance(600);
  EXPECT_FALSE(device.alertOpen());
  EXPECT_EQ(app.engine().scenes().overlayName(), "") << "the options did not open";
  EXPECT_FALSE(app.gate().isOpen());
  EXPECT_TRUE(device.openedUrls().empty());
  EXPECT_EQ(app.globals().TablaSettings["NumInvitados"], 5) << "answered: never again";
  // The next back is the menu's own again.
  ASSERT_TRUE(pressBack(app));
  app.engine().advance(600);
  EXPECT_EQ(app.engine().scenes().overlayName(), "options");
}

TEST_F(RatingInvitationTest, RateIsSilentWithSoundOff) {
  for (int i = 0; i < 3; ++i) run(2);
  App& app = startToMenu();
  app.globals().SoundOn = false;
  showMenuAgain(app);
  ASSERT_TRUE(app.engine().device().alertOpen());
  const int clicksBefore = playsOf(app, "mp3/click1.mp3");
  app.engine().device().pressAlertButton(1);
  answerGate();
  EXPECT_EQ(playsOf(app, "mp3/click1.mp3"), clicksBefore);
  EXPECT_TRUE(hasLine(app.engine().console(), "puntuando market"));
}

}  // namespace
}  // namespace pimka::testing
