// The daily gift: when it opens (once per day of the month, never on a first start), its three
// boxes and their shuffled amounts, the one pick that pays and saves, the burst, the close
// about 3.8 s after the pick with the menu's counter bouncing to the new balance, its texts in
// every language, and the sound switch.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/records.hpp"
#include "engine/core/random.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/text.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

constexpr double kFrame = 1000.0 / 60;

class GiftTest : public MenuTest {
 protected:
  // A first start on the 17th, then the device's date turns to the 18th before the menu
  // appears: the menu opens the gift. Returns when it is fully open.
  void openGiftNextDay() {
    start("2024-05-17");
    engine().step();
    engine().clock().setDate({2024, 5, 18});
    untilMenuAppears();
    ASSERT_TRUE(untilGiftOpen()) << "the gift did not open";
  }
  bool untilGiftOpen(double maxMs = 3000) {
    return runUntil(
        [&] {
          return engine().scenes().overlayName() == "gift" && !engine().scenes().transitioning();
        },
        maxMs);
  }
  // Opens the gift straight away over the menu (its building is what a test looks at).
  void openGiftNow() {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = 1000;
    o.isModal = true;
    engine().scenes().showOverlay("gift", o);
    ASSERT_TRUE(untilGiftOpen());
  }
  void closeGiftNow() {
    engine().scenes().hideOverlay();
    runUntil([&] { return engine().scenes().overlay() == nullptr; }, 1000);
  }
  pk::Vec2 boxAt(int i) { return gift()->box(i)->localToContent({0, 0}); }
  int imagesIn(const pk::Group& group, const std::string& path) {
    int n = 0;
    for (const auto& child : group.children()) {
      const std::string* p = child->imagePath();
      n += p && *p == path ? 1 : 0;
    }
    return n;
  }
};

TEST_F(GiftTest, OpensOnANewDayOnceTheCounterHasAppearedAfterStoringTheDay) {
  start("2024-05-17");
  engine().step();
  engine().clock().setDate({2024, 5, 18});
  const double appeared = untilMenuAppears();
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlayName() == "gift"; }, 3000));
  EXPECT_NEAR(now() - appeared, 1000, 2 * kFrame) << "500 ms delay + 500 ms bounce";
  EXPECT_EQ(storedGiftDay(), 18) << "the day is stored before the gift opens";
  ASSERT_TRUE(untilGiftOpen());
  EXPECT_EQ(plays("mp3/ui_menu_popup_message_06.mp3"), 1);
  EXPECT_EQ(lines("IDIOMA 2"), 1);
  EXPECT_EQ(gift()->pickedBox(), 0) << "it waits for a pick";
  engine().advance(60000);
  EXPECT_EQ(engine().scenes().overlayName(), "gift") << "for as long as it takes";
}

// --- when the gift opens: runs on one device, one after the other ---

struct DayRun {
  const char* date;
  bool gift;
};
struct DaysCase {
  const char* name;
  std::vector<DayRun> runs;
};

class GiftDays : public GiftTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(GiftDays, OpensOnlyWhenTheDayOfTheMonthDiffers) {
  int i = 0;
  for (const DayRun& run : GetParam().runs) {
    ++i;
    start(run.date);
    untilMenuAppears();
    engine().advance(1500);
    EXPECT_EQ(engine().scenes().overlayName() == "gift", run.gift)
        << "run " << i << " on " << run.date;
    // A second showing on the same day never opens it again.
    engine().scenes().hideOverlay();
    engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
    engine().advance(800);
    engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
    untilMenuAppears();
    engine().advance(1500);
    EXPECT_EQ(engine().scenes().overlayName(), "") << "run " << i << ", second showing";
    stop();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, GiftDays,
    ::testing::Values(
        DaysCase{"FirstStart", {{"2024-05-17", false}}},
        DaysCase{"SameDayAgain", {{"2024-05-17", false}, {"2024-05-17", false}}},
        DaysCase{"NextDayThenSameDay",
                 {{"2024-05-17", false}, {"2024-05-18", true}, {"2024-05-18", false}}},
        DaysCase{"SameDayOneMonthLater", {{"2024-05-17", false}, {"2024-06-17", false}}},
        DaysCase{"OtherDayOneYearLater", {{"2024-05-17", false}, {"2025-05-16", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the boxes ---

TEST_F(GiftTest, BoxesHoldThreeDifferentAmountsEachAboutAThirdOfTheTime) {
  start();
  toSettledMenu();
  constexpr int kOpenings = 600;
  std::map<std::pair<int, int>, int> seen;  // (box, amount) -> count
  for (int s = 1; s <= kOpenings; ++s) {
    engine().random().seed(static_cast<uint64_t>(s) * 7919);
    openGiftNow();
    std::set<int> amounts;
    for (int b = 1; b <= 3; ++b) {
      amounts.insert(gift()->amount(b));
      ++seen[{b, gift()->amount(b)}];
    }
    ASSERT_EQ(amounts, (std::set<int>{100, 200, 500})) << "seed " << s;
    closeGiftNow();
  }
  for (int b = 1; b <= 3; ++b) {
    for (int a : {100, 200, 500}) {
      // 1/3 of 600 is 200; four standard deviations (11.5 each) either side.
      const int count = seen[std::pair{b, a}];
      EXPECT_NEAR(count, 200, 46) << "box " << b << " holding " << a;
    }
  }
}

TEST_F(GiftTest, BoxesStandInARowWithTheirRaysTurning) {
  openGiftNextDay();
  const float xs[3] = {180, 480, 780};
  for (int b = 1; b <= 3; ++b) {
    EXPECT_FLOAT_EQ(boxAt(b).x, xs[b - 1]);
    EXPECT_FLOAT_EQ(boxAt(b).y, 450);
    EXPECT_FLOAT_EQ(gift()->openBox(b)->alpha, 0) << "the open box waits unseen";
  }
  const float before = gift()->box(1)->child(0)->rotation;
  engine().advance(1000);
  EXPECT_NEAR(gift()->box(1)->child(0)->rotation - before, 5.4, 0.1)
      << "about 5.4 degrees a second";
}

// The box a child taps is the box that opens, whichever way the rays have turned: taps near
// the inner edges of the outer boxes, each on a new gift after the rays have turned a while.
TEST_F(GiftTest, TheTappedBoxOpensWhereverTheRaysHaveTurned) {
  openGiftNextDay();
  closeGiftNow();
  struct Tap {
    int box;
    float side;  // where across the box picture, -1 left edge .. 1 right edge
  };
  const Tap taps[] = {{1, 0.85f}, {3, -0.85f}, {2, 0.85f}, {2, -0.85f}};
  for (double waited : {0.0, 2500.0, 5000.0, 8300.0, 11700.0}) {
    for (const Tap& t : taps) {
      openGiftNow();
      engine().advance(waited);  // the rays turn about 5.4 degrees a second
      const pk::Bounds b = gift()->box(t.box)->child(1)->contentBounds();
      const float x = (b.xMin + b.xMax) / 2 + t.side * (b.xMax - b.xMin) / 2;
      tap(x, (b.yMin + b.yMax) / 2);
      EXPECT_EQ(gift()->pickedBox(), t.box)
          << "box " << t.box << " at " << t.side << " after " << waited << " ms";
      closeGiftNow();
    }
  }
}

// The rays are not part of the box: a tap on them beside the boxes picks nothing.
TEST_F(GiftTest, ATapOnTheRaysAloneOpensNothing) {
  openGiftNextDay();
  const pk::Bounds box = gift()->box(1)->child(1)->contentBounds();
  const pk::Bounds rays = gift()->box(1)->child(0)->contentBounds();
  ASSERT_LT(rays.xMin, box.xMin - 20) << "the rays reach beyond the box";
  tap((rays.xMin + box.xMin) / 2, (box.yMin + box.yMax) / 2);
  EXPECT_EQ(gift()->pickedBox(), 0);
}

TEST_F(GiftTest, OnePickPaysItsAmountOnceWhateverElseIsTouched) {
  openGiftNextDay();
  const int balance = g().numMonedas;
  ASSERT_EQ(storedBalance(), balance);
  const pk::Vec2 second = boxAt(2);
  tap(second.x, second.y);
  const int amount = gift()->amount(2);
  EXPECT_EQ(gift()->pickedBox(), 2);
  // A child keeps tapping: the same box, the others, while it opens.
  for (int i = 0; i < 3; ++i) {
    for (int b = 1; b <= 3; ++b) {
      const pk::Vec2 at = boxAt(b);
      tap(at.x, at.y);
    }
    engine().advance(100);
  }
  engine().advance(200);  // past the 400 ms move: the burst has paid
  EXPECT_EQ(g().numMonedas, balance + amount);
  EXPECT_EQ(g().TablaSettings["numMonedas"].get<int>(), balance + amount);
  EXPECT_EQ(storedBalance(), balance + amount) << "saved at the burst, before the close";
  EXPECT_EQ(g().PREMIO, amount);
  EXPECT_EQ(plays("mp3/jackpot.mp3"), 1);
  EXPECT_EQ(lines("object 2 was touched"), 1);
  EXPECT_EQ(lines("monedas " + std::to_string(amount)), 1);
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlay() == nullptr; }, 5000));
  EXPECT_EQ(storedBalance(), balance + amount);
  EXPECT_EQ(g().numMonedas, balance + amount);
}

TEST_F(GiftTest, PickedBoxMovesToTheMiddleOpensAndBursts) {
  openGiftNextDay();
  const pk::Vec2 third = boxAt(3);
  tap(third.x, third.y);
  const int amount = gift()->amount(3);
  engine().advance(200);
  EXPECT_LT(gift()->box(1)->alpha, 1) << "the other boxes fade";
  EXPECT_EQ(gift()->badge(), nullptr) << "no burst before the box arrives";
  ASSERT_TRUE(runUntil([&] { return gift()->badge() != nullptr; }, 400));
  EXPECT_FLOAT_EQ(boxAt(3).x, 480);
  EXPECT_FLOAT_EQ(gift()->openBox(3)->alpha, 1);
  const pk::Group& view = gift()->view();
  for (const char* image : {"brillo3.png", "images/corazonb.png", "images/hearts.png"}) {
    EXPECT_EQ(imagesIn(view, image), 20) << image;
  }
  pk::Group& badge = *gift()->badge();
  EXPECT_FLOAT_EQ(badge.x, 480);
  EXPECT_FLOAT_EQ(badge.y, 450);
  EXPECT_EQ(imagesIn(badge, "images/corazongr.png"), 1);
  int labels = 0;
  for (const auto& child : badge.children()) {
    if (const std::string* t = child->textContent()) labels += *t == "+" + std::to_string(amount);
  }
  EXPECT_EQ(labels, 2) << "the shadow and the white text";
  EXPECT_NEAR(badge.xScale, 0.1, 0.05);
  engine().advance(1500);
  EXPECT_NEAR(badge.xScale, 1.3, 1e-3);
  engine().advance(1250);
  EXPECT_TRUE(badge.removed()) << "faded at 2500 ms and removed";
}

TEST_F(GiftTest, ClosesAbout3800MsAfterThePickAndTheCounterBouncesToTheNewBalance) {
  openGiftNextDay();
  const int balance = g().numMonedas;
  const pk::Vec2 first = boxAt(1);
  touch(pk::TouchPhase::Began, first.x, first.y);
  const double picked = now();
  const int amount = gift()->amount(1);
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlayName() != "gift"; }, 5000));
  EXPECT_NEAR(now() - picked, 3800, 3 * kFrame);
  const HeartCounter& counter = *menu()->counter();
  EXPECT_EQ(counter.text().text(), HeartCounter::format(balance + amount));
  EXPECT_FLOAT_EQ(counter.group()->xScale, 1.5f) << "ActuaMarcador: in from scale 1.5";
  EXPECT_FLOAT_EQ(counter.group()->alpha, 0);
  ASSERT_TRUE(runUntil([&] { return !engine().scenes().transitioning(); }, 400));
  EXPECT_NEAR(now() - picked, 4000, 3 * kFrame) << "with a 200 ms fade";
  engine().advance(1400);
  EXPECT_FLOAT_EQ(counter.group()->xScale, 1);
  EXPECT_FLOAT_EQ(counter.group()->alpha, 1);
  EXPECT_EQ(g().PREMIO, amount) << "kept until the menu hides";
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
  engine().advance(400);
  EXPECT_EQ(g().PREMIO, 0) << "and never paid a second time";
}

TEST_F(GiftTest, APickClosedBeforeTheBoxOpenedStillPaysOnce) {
  openGiftNextDay();
  const int balance = g().numMonedas;
  const pk::Vec2 first = boxAt(1);
  tap(first.x, first.y);
  const int amount = gift()->amount(1);
  // The back key opens the options in the gift's place before the box has arrived.
  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = 200;
  o.isModal = true;
  engine().scenes().showOverlay("options", o);
  engine().advance(1000);
  EXPECT_EQ(engine().scenes().overlayName(), "options");
  EXPECT_EQ(storedBalance(), balance + amount);
  EXPECT_EQ(g().numMonedas, balance + amount);
  EXPECT_EQ(lines("monedas " + std::to_string(amount)), 1);
}

// --- texts ---

struct TextCase {
  int idioma;
  const char* title;
  const char* line;
};

class GiftLanguages : public GiftTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(GiftLanguages, ShowInTheirLanguageAndFitTheirPlaces) {
  const TextCase c = GetParam();
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}}) {
    start(menuOptions(data_.path(), kFirstDay, w, h));
    toSettledMenu();
    g().IDIOMA = c.idioma;
    openGiftNow();
    const pk::Text& title = *gift()->title();
    const pk::Text& line = *gift()->line();
    EXPECT_EQ(title.text(), c.title);
    EXPECT_EQ(line.text(), c.line);
    EXPECT_FLOAT_EQ(title.x, 480);
    EXPECT_FLOAT_EQ(title.y, 120);
    EXPECT_FLOAT_EQ(line.y, 200);
    EXPECT_LE(title.size(), 70);
    for (const pk::Text* t : {&title, &line}) {
      const pk::Bounds b = t->contentBounds();
      EXPECT_GE(b.xMin, 70) << t->text() << " stays inside the frame";
      EXPECT_LE(b.xMax, 890) << t->text();
    }
    const pk::Bounds tb = title.contentBounds(), lb = line.contentBounds();
    EXPECT_LT(tb.yMax, lb.yMin) << "the title and the line do not overlap";
    EXPECT_LT(lb.yMax, 450 - 150) << "the line stays above the boxes";
    stop();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GiftLanguages,
    ::testing::Values(TextCase{1, "REGALO DIARIO", "ESCOGE UNA CAJA PARA ABRIR"},
                      TextCase{2, "YOUR DAILY GIFT IS HERE", "PICK A BOX TO OPEN"},
                      TextCase{3, "TON CADEAU DU JOUR", "CHOISIS UNE BOÎTE À OUVRIR"},
                      TextCase{4, "IL REGALO DEL GIORNO", "SCEGLI UNA SCATOLA DA APRIRE"},
                      TextCase{5, "PRESENTE DO DIA", "ESCOLHA UMA CAIXA PARA ABRIR"},
                      TextCase{6, "ПОДАРОК ДНЯ", "ВЫБЕРИ КОРОБКУ, ЧТОБЫ ОТКРЫТЬ"},
                      TextCase{7, "DEIN GESCHENK FÜR HEUTE", "WÄHLE EIN PÄCKCHEN ZUM ÖFFNEN"},
                      TextCase{0, "YOUR DAILY GIFT IS HERE", "PICK A BOX TO OPEN"},
                      TextCase{8, "YOUR DAILY GIFT IS HERE", "PICK A BOX TO OPEN"}),
    [](const auto& info) { return "Idioma" + std::to_string(info.param.idioma); });

}  // namespace
}  // namespace pimka::testing
