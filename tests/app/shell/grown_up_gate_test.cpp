// The grown-ups' gate before the rating, more games and quitting on a phone: passed, the action
// runs; failed, closed or backed out of, nothing happens and the child is where they were;
// switched off, the action runs at once. And its question in the seven languages.
#include "app/grown_up_gate.hpp"

#include <functional>
#include <string>

#include "app/options/options_overlay.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/device/device.hpp"
#include "engine/display/image_button.hpp"

namespace pimka::testing {
namespace {

struct Guarded {
  const char* name;
  const char* platform;
  std::function<const pk::DisplayObject*(OptionsOverlay&)> button;
  // Whether the guarded action has happened.
  std::function<bool(App&)> happened;
};

enum class Outcome { Passed, WrongNumber, CloseButton, BackKey };

struct GateCase {
  Guarded action;
  Outcome outcome;
};

void PrintTo(const GateCase& c, std::ostream* os) {
  static const char* kOutcomes[] = {"passed", "wrong number", "close button", "back key"};
  *os << c.action.name << ", " << kOutcomes[static_cast<int>(c.outcome)];
}

const Guarded kRate{"rate", "", [](OptionsOverlay& o) { return o.rateButton(); },
                    [](App& a) { return !a.engine().device().openedUrls().empty(); }};
const Guarded kMoreGames{"more games", "", [](OptionsOverlay& o) { return o.moreGamesButton(); },
                         [](App& a) { return !a.engine().device().openedUrls().empty(); }};
const Guarded kQuitOnAPhone{"quit on a phone", "Android",
                            [](OptionsOverlay& o) { return o.quitButton(); },
                            [](App& a) { return a.engine().quitRequested(); }};

class GateTest : public ShellTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, OnlyARightAnswerLetsTheActionThrough) {
  const GateCase& c = GetParam();
  start(kSixteenByNine, "en_US", c.action.platform);
  toMenu();
  openOptions();
  tapOn(*c.action.button(*options()));
  ASSERT_TRUE(app().gate().isOpen());
  EXPECT_FALSE(c.action.happened(app()));
  // While the gate is open nothing beneath it takes a touch.
  tapOn(*options()->rateButton());
  EXPECT_FALSE(c.action.happened(app()));

  switch (c.outcome) {
    case Outcome::Passed:
      answerGate(true);
      break;
    case Outcome::WrongNumber:
      answerGate(false);
      break;
    case Outcome::CloseButton:
      tapNamed("gateClose");
      break;
    case Outcome::BackKey:
      pressBack(app());
      break;
  }
  EXPECT_FALSE(app().gate().isOpen());
  const bool passed = c.outcome == Outcome::Passed;
  engine().advance(500);
  EXPECT_EQ(c.action.happened(app()), passed);
  // A gate not passed leaves the child in the options, where they were.
  if (!passed) {
    EXPECT_EQ(overlayName(), "options");
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, GateTest,
                         ::testing::Values(GateCase{kRate, Outcome::Passed},
                                           GateCase{kRate, Outcome::WrongNumber},
                                           GateCase{kRate, Outcome::CloseButton},
                                           GateCase{kRate, Outcome::BackKey},
                                           GateCase{kMoreGames, Outcome::Passed},
                                           GateCase{kMoreGames, Outcome::WrongNumber},
                                           GateCase{kMoreGames, Outcome::BackKey},
                                           GateCase{kQuitOnAPhone, Outcome::Passed},
                                           GateCase{kQuitOnAPhone, Outcome::WrongNumber},
                                           GateCase{kQuitOnAPhone, Outcome::CloseButton}));

TEST_F(ShellTest, TheRatingAlertsRateAsksTheGateToo) {
  start();
  toMenu();
  int answered = 0;
  app().gate().ask([&] { ++answered; });
  ASSERT_TRUE(app().gate().isOpen());
  // A second ask while open keeps the question and takes the newer action.
  const int target = app().gate().target();
  app().gate().ask([&] { answered += 10; });
  EXPECT_EQ(app().gate().target(), target);
  answerGate(true);
  EXPECT_EQ(answered, 10);
  EXPECT_EQ(lines("gate: passed"), 1);
}

TEST_F(ShellTest, WithoutTheGateTheActionRunsAtOnce) {
  AppOptions o = options(kSixteenByNine);
  o.grownUpGate = false;
  start(o);
  toMenu();
  openOptions();
  tapOn(*options()->rateButton());
  EXPECT_FALSE(app().gate().isOpen());
  EXPECT_EQ(engine().device().openedUrls().size(), 1u);
}

TEST(GrownUpGateTexts, EveryLanguageAsksForItsOwnWordForTheNumber) {
  const char* seven[] = {"SIETE", "SEVEN", "SEPT", "SETTE", "SETE", "СЕМЬ", "SIEBEN"};
  for (int idioma = 1; idioma <= 7; ++idioma) {
    const std::string q = GrownUpGate::question(idioma, 7);
    EXPECT_NE(q.find(seven[idioma - 1]), std::string::npos) << q;
    EXPECT_EQ(q.find('7'), std::string::npos) << "the digit would give it away: " << q;
    EXPECT_FALSE(GrownUpGate::title(idioma).empty());
  }
  EXPECT_EQ(GrownUpGate::question(99, 3), GrownUpGate::question(2, 3));
}

}  // namespace
}  // namespace pimka::testing
