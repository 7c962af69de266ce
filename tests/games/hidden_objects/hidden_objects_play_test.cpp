// The hidden-object search played on the headless runtime from the spot table: the whole road
// of a win from the menu's level page back to the menu (a wrong tap and its hints, a scroll
// that does not count, the win at N - 5), the pops of the first visit, taps during a refill,
// the place listed twice in level 10, hints kept in sight, the home button, the layout on three
// screen shapes and the level kept across a change of the screen's shape.
#include <algorithm>
#include <cmath>

#include "engine/display/circle.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "games/game_scenario.hpp"
#include "games/hidden_objects/hidden_object_spots.hpp"
#include "games/hidden_objects/hidden_objects.hpp"

namespace pimka::testing {
namespace {

class HiddenObjectsTest : public GameScenario<HiddenObjects> {
 protected:
  static bool ready(HiddenObjects& f) { return f.input(); }
  HiddenObjects& openFromMenu(int level) {
    return GameScenario::openFromMenu("findit", 1, 1, level, ready);
  }
  HiddenObjects& open(int level) {
    HiddenObjects& f = openLevel("findit", 1, level, ready);
    advance(HiddenObjects::kPanMs + 100);  // the opening pan is over
    return f;
  }
  HiddenObjects& f() { return game("findit"); }

  // Scrolls at once so that spot `id` is in the middle of the window.
  void bringIntoView(int id) {
    pk::ScrollView* w = f().window();
    w->scrollToPosition(-(f().spot(id).x - w->width / 2), std::nullopt, 0);
    engine().step();
  }
  bool visible(int id) {
    const pk::Vec2 at = f().spotOnScreen(id);
    return at.x > f().windowLeft() + 10 && at.x < f().windowRight() - 10;
  }
  void tapSpot(int id) {
    bringIntoView(id);
    tap(f().spotOnScreen(id));
  }
  // A spot the bar does not ask for and that is not found.
  int spotNotAskedFor() {
    for (int id = 1; id <= f().spotCount(); ++id)
      if (!f().inBar(id) && !f().discFound(id)) return id;
    return 0;
  }
};

TEST_F(HiddenObjectsTest, ALevelPlayedThroughWinsWhenFiveAreLeftAndReturnsToTheMenu) {
  constexpr int kLevel = 4;  // 44 spots: 39 finds
  start();
  const double entered = now();
  HiddenObjects& fi = openFromMenu(kLevel);
  const double inGame = now() - 20;  // the scene has just appeared
  const int n = fi.spotCount();
  ASSERT_EQ(n, 44);
  const int balance = stored().value("numMonedas", -1);
  ASSERT_GE(balance, 0);
  // The first visit's pops are heard: the bar fills once the scene has appeared.
  EXPECT_EQ(playsSince("mp3/pop2.mp3", entered), HiddenObjects::kSlots);
  EXPECT_EQ(fi.bar().size(), static_cast<size_t>(HiddenObjects::kSlots));
  advance(HiddenObjects::kPanMs + 100);

  // A wrong tap: the wrong sound, and hints every 9 s from then on.
  const int wrong = spotNotAskedFor();
  tapSpot(wrong);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 1);
  EXPECT_EQ(fi.foundCount(), 0);
  EXPECT_TRUE(fi.hintPending());
  advance(8900);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 0);
  advance(200);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 1);
  advance(9000);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 2);

  // A scroll that starts on an asked-for spot is never a find.
  const int asked = fi.bar().front().id;
  bringIntoView(asked);
  const float offsetBefore = fi.window()->contentPosition().x;
  const pk::Vec2 at = fi.spotOnScreen(asked);
  const float way = offsetBefore < 0 ? 60.0f : -60.0f;  // towards where the window can go
  dragSteps(at, {at.x + way, at.y}, 8);
  EXPECT_EQ(fi.foundCount(), 0);
  EXPECT_FALSE(fi.discFound(asked));
  EXPECT_NE(fi.window()->contentPosition().x, offsetBefore);

  // Every find from the bar until five are left; the first find stops the hints.
  int finds = 0;
  while (!fi.won()) {
    ASSERT_LT(finds, n) << "the level never ended";
    const int id = fi.bar()[static_cast<size_t>(finds) % fi.bar().size()].id;
    tapSpot(id);
    ++finds;
    EXPECT_EQ(fi.foundCount(), finds);
    EXPECT_TRUE(fi.discFound(id));
    EXPECT_FALSE(fi.hintPending());
    if (!fi.won()) {
      EXPECT_FALSE(fi.input());  // the refill
      ASSERT_TRUE(runUntil([&] { return fi.input(); }, 900));
    }
  }
  EXPECT_EQ(finds, n - 5);
  EXPECT_EQ(g().PREMIO, 10 * (n - 5));
  EXPECT_EQ(plays("mp3/win3.mp3"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(stored()["VALORES1"][kLevel - 1], -1);
  EXPECT_EQ(stored()["VALORES1"][kLevel], 0);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 400));
  const double openedAt = now();
  EXPECT_EQ(stored()["numMonedas"], balance + 10 * (n - 5));

  // Every effect the game played was one it had loaded (the wrong-tap sound included).
  for (const pk::AudioEvent& e : engine().audio().allEvents()) {
    if (e.kind != pk::AudioEvent::Kind::Play || e.t < inGame || e.path.rfind("mp3/musica", 0) == 0)
      continue;
    EXPECT_TRUE(fi.effectLoaded(e.path)) << e.path;
  }

  // The refill behind the overlay takes the last of the queue: the five never asked for.
  advance(1000);
  EXPECT_EQ(fi.queuePosition(), n);
  for (const HiddenObjects::CloseUp& c : fi.bar()) EXPECT_FALSE(fi.discFound(c.id));
  // No tap counts after the win, also once the celebration has gone.
  advance(6500);
  EXPECT_EQ(overlay(), "");
  tapSpot(fi.bar().front().id);
  EXPECT_EQ(fi.foundCount(), n - 5);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 8000 - (now() - openedAt) + 700));
}

TEST_F(HiddenObjectsTest, TapsDuringARefillDoNothingButADragStillScrolls) {
  start();
  HiddenObjects& fi = open(2);
  tapSpot(fi.bar().front().id);
  ASSERT_EQ(fi.foundCount(), 1);
  ASSERT_FALSE(fi.input());
  const int next = fi.bar().back().id;
  tapSpot(next);
  EXPECT_EQ(fi.foundCount(), 1);
  EXPECT_FALSE(fi.discFound(next));
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 0);
  const float before = fi.window()->contentPosition().x;
  const pk::Vec2 at = fi.spotOnScreen(next);
  dragSteps(at, {at.x + (before < 0 ? 80.0f : -80.0f), at.y}, 8);
  EXPECT_NE(fi.window()->contentPosition().x, before);
}

TEST_F(HiddenObjectsTest, AFingerThatWobblesALittleStillTapsAndOneThatMovesScrolls) {
  start();
  HiddenObjects& fi = open(7);
  const int id = fi.bar().front().id;
  bringIntoView(id);
  const pk::Vec2 at = fi.spotOnScreen(id);
  // More than the slop: a scroll, whatever the finger ends on.
  touch(pk::TouchPhase::Began, at.x, at.y);
  touch(pk::TouchPhase::Moved, at.x + HiddenObjects::kScrollSlop + 2, at.y);
  touch(pk::TouchPhase::Moved, at.x, at.y);
  touch(pk::TouchPhase::Ended, at.x, at.y);
  EXPECT_EQ(fi.foundCount(), 0);
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 0);
  // Within it: judged on release, where the finger came down.
  const pk::Vec2 here = fi.spotOnScreen(id);
  touch(pk::TouchPhase::Began, here.x, here.y);
  touch(pk::TouchPhase::Moved, here.x + 3, here.y - 2);
  EXPECT_EQ(fi.foundCount(), 0);  // nothing is judged before the finger lifts
  touch(pk::TouchPhase::Ended, here.x + 3, here.y - 2);
  EXPECT_EQ(fi.foundCount(), 1);
  EXPECT_TRUE(fi.discFound(id));
}

TEST_F(HiddenObjectsTest, NoHintRunsBeforeTheFirstWrongTap) {
  start();
  HiddenObjects& fi = open(3);
  advance(30000);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 0);
  // A tap where no spot lies does nothing at all.
  const int wrongBefore = plays("mp3/wrong3.mp3");
  for (float y : {30.0f, 360.0f, 700.0f}) {
    bool onSpot = false;
    const pk::Vec2 p =
        fi.window()->content().contentToLocal({static_cast<float>(fi.windowLeft() + 20), y});
    for (int id = 1; id <= fi.spotCount(); ++id)
      onSpot = onSpot || std::hypot(fi.spot(id).x - p.x, fi.spot(id).y - p.y) < 50;
    if (onSpot) continue;
    tap(static_cast<float>(fi.windowLeft() + 20), y);
  }
  EXPECT_EQ(plays("mp3/wrong3.mp3"), wrongBefore);
  EXPECT_FALSE(fi.hintPending());
}

TEST_F(HiddenObjectsTest, APlaceListedTwiceCanBeFoundWhicheverListingIsAskedFor) {
  // Level 10 lists one place twice; the disc listed later lies on top. Whichever listing the
  // bar asks for, a tap there finds it.
  const auto spots = hidden_objects::kSpots[9];
  int first = 0, second = 0;
  for (size_t i = 0; i < spots.size(); ++i) {
    if (spots[i].x != 1816 || spots[i].y != 191) continue;
    (first == 0 ? first : second) = static_cast<int>(i) + 1;
  }
  ASSERT_GT(second, first);
  start(1280, 720, 11);
  HiddenObjects& fi = open(10);
  bool triedUnderneath = false;
  while (!fi.won() && !(fi.discFound(first) && fi.discFound(second))) {
    const bool firstAsked = fi.inBar(first) && !fi.discFound(first);
    const bool secondAsked = fi.inBar(second) && !fi.discFound(second);
    int id = fi.bar().front().id;
    if (firstAsked && !fi.discFound(second) && !secondAsked) {
      id = first;  // asked for the one underneath, while the top one is not
      triedUnderneath = true;
    } else if (secondAsked) {
      id = second;
    }
    tapSpot(id);
    EXPECT_TRUE(fi.discFound(id)) << "spot " << id;
    ASSERT_TRUE(runUntil([&] { return fi.input() || fi.won(); }, 900));
  }
  EXPECT_TRUE(triedUnderneath) << "the seed never asked for the spot underneath first";
  EXPECT_EQ(plays("mp3/wrong3.mp3"), 0);
}

TEST_F(HiddenObjectsTest, AHintForASpotOutOfTheWindowShowsAtItsEdge) {
  start(1024, 768);  // the narrowest window
  HiddenObjects& fi = open(6);
  fi.window()->scrollTo(pk::ScrollEdge::Left, 0);
  engine().step();
  int outside = 0;
  for (const HiddenObjects::CloseUp& c : fi.bar()) outside += !visible(c.id);
  ASSERT_GT(outside, 0);
  const int wrong = spotNotAskedFor();
  tapSpot(wrong);
  fi.window()->scrollTo(pk::ScrollEdge::Left, 0);
  engine().step();
  for (int k = 0; k < 8; ++k) {
    advance(9000);
    ASSERT_TRUE(fi.lastHintAt().has_value());
    EXPECT_GE(fi.lastHintAt()->x, fi.windowLeft());
    EXPECT_LE(fi.lastHintAt()->x, fi.windowRight());
  }
  EXPECT_EQ(plays("mp3/pista2.mp3"), 8);
}

TEST_F(HiddenObjectsTest, TheHomeButtonLeavesTheLevelUndoneAndItsHeartsUnpaid) {
  start();
  HiddenObjects& fi = open(1);
  const int balance = stored().value("numMonedas", -1);
  tapSpot(fi.bar().front().id);
  expectHomeLeavesLevelUnpaid(*fi.homeButton(), "VALORES1", 0, balance);
}

TEST_F(HiddenObjectsTest, ALevelOutsideTheTablePlaysLevelOneAndSaysSo) {
  start();
  HiddenObjects& fi = open(0);
  EXPECT_EQ(fi.level(), 1);
  EXPECT_EQ(fi.spotCount(), 52);
  EXPECT_EQ(lines("findit: there is no level 0; playing level 1"), 1);
}

TEST_F(HiddenObjectsTest, TheMusicStepsThroughTheTracksFromOneVisitToTheNext) {
  start();
  HiddenObjects& fi = open(1);
  const int firstTrack = fi.musicTrack();
  EXPECT_GE(firstTrack, 2);
  EXPECT_LE(firstTrack, 5);
  tapAt(*fi.homeButton());
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 1500));
  advance(1000);
  HiddenObjects& again = open(2);
  EXPECT_EQ(again.musicTrack(), firstTrack % 5 + 1);
}

TEST_F(HiddenObjectsTest, ANewScreenShapeWaitsForAFindThenKeepsTheLevelItsScrollAndItsHints) {
  start();
  HiddenObjects& fi = open(4);
  const int track = fi.musicTrack();
  // A find plays out: the rebuild waits until its close-up has left and the next is drawn.
  const int first = fi.bar().front().id;
  tapSpot(first);
  ASSERT_FALSE(fi.input());
  ASSERT_TRUE(engine().resize(1024, 768));
  advance(HiddenObjects::kSlideMs / 2);
  EXPECT_TRUE(app().layoutPending()) << "not in the middle of a find";
  ASSERT_TRUE(runUntil([&] { return !app().layoutPending(); }, HiddenObjects::kSlideMs));
  EXPECT_TRUE(fi.input());
  EXPECT_EQ(fi.foundCount(), 1);
  EXPECT_TRUE(fi.discFound(first));
  EXPECT_FALSE(fi.inBar(first));
  EXPECT_EQ(fi.bar().size(), static_cast<size_t>(HiddenObjects::kSlots));
  EXPECT_EQ(fi.queuePosition(), HiddenObjects::kSlots + 1);
  EXPECT_EQ(fi.musicTrack(), track);

  // A wrong tap starts the hints; a rebuild 4 s later keeps their time and the scroll.
  advance(HiddenObjects::kSlideMs);
  tapSpot(spotNotAskedFor());
  const double wrongAt = now();
  ASSERT_TRUE(fi.hintPending());
  advance(4000);
  const float scrolled = fi.window()->contentPosition().x;
  ASSERT_LT(scrolled, 0);
  ASSERT_TRUE(engine().resize(2520, 1080));
  ASSERT_FALSE(app().layoutPending());
  const float widest = -(hidden_objects::kPanoramaWidth - fi.window()->width);
  EXPECT_FLOAT_EQ(fi.window()->contentPosition().x, std::max(scrolled, widest));
  EXPECT_TRUE(fi.hintPending());
  EXPECT_EQ(plays("mp3/pista2.mp3"), 0);
  ASSERT_TRUE(runUntil([&] { return plays("mp3/pista2.mp3") == 1; }, 6000));
  EXPECT_NEAR(now() - wrongAt, 9000, 50) << "the hint comes when it would have come";
  advance(9000 + 20);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 2) << "and again every 9 s";
}

TEST_F(HiddenObjectsTest, ANewScreenShapeDuringTheOpeningPanShowsThePanoramaAtItsLeftEnd) {
  start();
  HiddenObjects& fi = openLevel("findit", 1, 2, ready);
  advance(HiddenObjects::kPanMs / 2);
  ASSERT_LT(fi.window()->contentPosition().x, 0) << "the pan is under way";
  ASSERT_TRUE(engine().resize(1024, 768));
  ASSERT_FALSE(app().layoutPending());
  EXPECT_FLOAT_EQ(fi.window()->contentPosition().x, 0);
  EXPECT_FALSE(fi.window()->isScrolling());
  EXPECT_EQ(fi.bar().size(), static_cast<size_t>(HiddenObjects::kSlots));
  // The level plays on from there.
  const int id = fi.bar().front().id;
  tapSpot(id);
  EXPECT_EQ(fi.foundCount(), 1);
}

class HiddenObjectsLayoutOnScreen : public HiddenObjectsTest,
                                    public ::testing::WithParamInterface<Screen> {};

TEST_P(HiddenObjectsLayoutOnScreen,
       TheWindowFillsTheScreenRightOfTheBarAndTheCloseUpsSitInTheirRings) {
  start(GetParam().width, GetParam().height);
  HiddenObjects& fi = open(5);
  const pk::Bounds window = fi.window()->contentBounds();
  EXPECT_NEAR(window.xMin, g().LEFT + HiddenObjects::kWindowInset, 0.5);
  EXPECT_NEAR(window.xMax, g().RIGHT, 0.5);
  advance(HiddenObjects::kSlideMs);
  for (const HiddenObjects::CloseUp& c : fi.bar()) {
    const pk::Vec2 at = c.group->localToContent({0, 0});
    EXPECT_NEAR(at.x, g().LEFT + 78, 0.5);
    EXPECT_NEAR(at.y, c.pos * 112 - 20, 0.5);
  }
  const pk::Bounds home = fi.homeButton()->contentBounds();
  EXPECT_LT(home.xMax, window.xMin);
  EXPECT_GE(home.xMin, g().LEFT);
}

INSTANTIATE_TEST_SUITE_P(Screens, HiddenObjectsLayoutOnScreen,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.replace(name.find(':'), 1, "by");
                         });

}  // namespace
}  // namespace pimka::testing
