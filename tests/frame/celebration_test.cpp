// The celebration overlay: payout and save when built, the order of the variants, the count-up,
// the closing time and what closing clears, the physics pile's counts on 4:3 and 16:9, pops,
// the makers' rates, blinking eyes and the sounds that play whatever the switch says.
#include <cmath>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/physics/physics.hpp"
#include "engine/store/preference_store.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/celebration_artwork.hpp"
#include "frame/falling_objects.hpp"
#include "frame/heart_counter.hpp"
#include "frame_fixture.hpp"

namespace pimka::testing {
namespace {

// Each case goes through openWith, which starts the app anew, and then untilAppeared. Checks made
// between the two see the overlay while it is built but still fading in; later checks measure from
// appearedAt. The variant, the counter and the pile are read only after untilAppeared.
class CelebrationTest : public FrameTest {
 protected:
  // A fresh app with `balance` in the profile, PREMIO hearts won and the variant before the
  // one wanted; returns once the overlay has been built (not yet appeared).
  void openWith(int balance, int premio, int variantWanted = 2, int width = 1280, int height = 720,
                double fadeMs = 300) {
    start(width, height);
    enter<BlankScene>("intro");  // a scene beneath, as a game would be
    // The record and the working copy start equal, so a test can tell which of them the payout
    // changed. They are set after start() because that call makes the app afresh.
    g().TablaSettings["numMonedas"] = balance;
    g().numMonedas = balance;
    g().PREMIO = premio;
    // The overlay shows the variant after the stored one and wraps from 10 to 1. To get variant 4
    // the store holds 3; to get variant 1 it holds 10, not 0.
    g().nCelebration = variantWanted == 1 ? 10 : variantWanted - 1;
    // Taken before the overlay is opened, so the fade-in counts towards times measured from here:
    // with a 300 ms fade the close is expected at openedAt + 6300.
    openedAt = now();
    openCelebration(fadeMs);
    ASSERT_NE(celebration(), nullptr);
  }
  // Runs until the overlay has appeared (its variant is chosen then).
  void untilAppeared() {
    // variant() stays 0 until the overlay has appeared, so it serves as the signal here. The limit
    // of 100 frames keeps an overlay that never appears from hanging the run; the assertion below
    // then reports it. The pointer is asked for afresh on each pass because it is null when no
    // celebration is open.
    for (int i = 0; i < 100 && celebration() && celebration()->variant() == 0; ++i) frames(1);
    ASSERT_TRUE(celebration() && celebration()->variant() != 0);
    // Read at the end of the frame in which the variant was first seen, so it can lie up to a
    // frame after the true moment. Tests that compare times with it allow for that.
    appearedAt = now();
  }
  nlohmann::json storedProfile() { return storedProfileIn(data_); }
  // Counts the direct children of the layer whose picture path begins with the prefix; nested
  // groups are not searched. Pictures already removed are left out.
  int countImages(const pk::Group& layer, const std::string& prefix) {
    int n = 0;
    for (const auto& c : layer.children()) {
      const std::string* p = c->imagePath();
      // A child without a picture gives a null path, so the pointer is tested before it is used.
      // rfind with position 0 can match only at the start of the path, which makes it a prefix
      // test.
      n += p && p->rfind(prefix, 0) == 0 && !c->removed();
    }
    return n;
  }
  double openedAt = 0, appearedAt = 0;
};

TEST_F(CelebrationTest, PaysPremioIntoTheRecordAndSavesWhenBuilt) {
  struct Case {
    int balance, premio;
  };
  // An ordinary win, a win of nothing and a first win on an empty balance. With 120 and 200 the
  // record reads 320 at once, while the working copy still reads 120 for the count-up to start
  // from.
  for (const Case c : {Case{120, 200}, Case{75, 0}, Case{0, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.balance << " + " << c.premio);
    openWith(c.balance, c.premio);
    EXPECT_EQ(g().TablaSettings["numMonedas"], c.balance + c.premio);
    EXPECT_EQ(g().numMonedas, c.balance);  // the working copy stays at the old balance
    EXPECT_EQ(storedProfile()["numMonedas"], c.balance + c.premio);
    EXPECT_EQ(celebration()->oldBalance(), c.balance);
    EXPECT_EQ(celebration()->newBalance(), c.balance + c.premio);
    // The background: the pink doubled and capped, fading in over 500 ms.
    const pk::Rect& bg = celebration()->background();
    EXPECT_FLOAT_EQ(bg.width, static_cast<float>(1.1 * g().ANCHOt));
    EXPECT_FLOAT_EQ(bg.height, 720);
    EXPECT_FLOAT_EQ(bg.fill.r, 1);
    EXPECT_FLOAT_EQ(bg.fill.g, 0.8f);
    EXPECT_FLOAT_EQ(bg.fill.b, 1);
    EXPECT_FLOAT_EQ(bg.alpha, 0);
    // 20 ms more than the 500 ms fade, so that the last step of the transition has surely been
    // applied.
    advance(520);
    EXPECT_FLOAT_EQ(celebration()->background().alpha, 1);
  }
}

// Never an empty pink screen: from the first frame of every variant a ring of sparkles
// shows on the screen, and it is gone once the variant's own effects are under way.
TEST_F(CelebrationTest, EveryVariantShowsSomethingFromItsFirstFrame) {
  for (int variant = 1; variant <= 10; ++variant) {
    SCOPED_TRACE(variant);
    openWith(100, 10, variant);
    auto burst = celebration()->view().find("openingBurst");
    ASSERT_NE(burst, nullptr);
    auto* group = dynamic_cast<pk::Group*>(burst.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->numChildren(), Celebration::kOpeningSparkles);
    // The overlay fades in over 300 ms; the ring is on it from the start.
    EXPECT_GT(group->alpha, 0.5f);
    // The fade-in lasts 300 ms here, so at this point the overlay has not appeared and no variant
    // is chosen yet: the ring alone has to fill the screen.
    engine().advance(100);
    EXPECT_TRUE(group->isShown());
    untilAppeared();
    EXPECT_EQ(celebration()->variant(), variant);
    engine().advance(500);
    const pk::Bounds b = group->contentBounds();
    EXPECT_GT(b.xMax - b.xMin, 300) << "the ring has opened";
    EXPECT_GT(b.xMin, g().LEFT);
    EXPECT_LT(b.xMax, g().RIGHT);
    // The ring's holding time plus 600 ms for it to go. By then it must have left the view, not
    // merely be transparent, since find looks it up by name.
    engine().advance(Celebration::kOpeningHoldMs + 600);
    EXPECT_EQ(celebration()->view().find("openingBurst"), nullptr);
  }
}

TEST_F(CelebrationTest, TwoWinsInARowShowConsecutiveVariants) {
  struct Case {
    int before, first, second;
  };
  // The three cases put the wrap from 10 to 1 on the second win, on the first win, and nowhere.
  for (const Case c : {Case{9, 10, 1}, Case{10, 1, 2}, Case{4, 5, 6}}) {
    SCOPED_TRACE(::testing::Message() << "nCelebration " << c.before);
    start();
    enter<BlankScene>("intro");
    g().nCelebration = c.before;
    openCelebration();
    untilAppeared();
    EXPECT_EQ(celebration()->variant(), c.first);
    EXPECT_EQ(g().nCelebration, c.first);
    // Longer than the 6000 ms the overlay stays plus its 500 ms fade-out, so it is gone before the
    // second one opens. The app is not restarted in between: the second variant follows from the
    // nCelebration the first one left behind.
    advance(7000);
    ASSERT_EQ(celebration(), nullptr);
    openCelebration(100);
    untilAppeared();
    EXPECT_EQ(celebration()->variant(), c.second);
    EXPECT_EQ(g().nCelebration, c.second);
  }
}

struct CountCase {
  int balance, premio;
  int at67;     // shown on the 67th frame
  bool hearts;  // a heart flies on each frame when the step is above 1
};

class CountUpTest : public CelebrationTest, public ::testing::WithParamInterface<CountCase> {};

// Samples the text after each frame of the count. The shown number is the old balance plus a fixed
// step per frame, cut to a whole number, until the 68th frame sets the exact total.
TEST_P(CountUpTest, CountsUpInSixtyEightFramesOvershootingOnTheSixtySeventh) {
  const CountCase c = GetParam();
  openWith(c.balance, c.premio);
  untilAppeared();
  Celebration& cel = *celebration();
  ASSERT_NE(cel.counter(), nullptr);
  EXPECT_EQ(cel.counter()->text().text(), HeartCounter::format(c.balance));
  // The counter comes in from scale 2 and transparent.
  EXPECT_FLOAT_EQ(cel.counter()->group()->xScale, 2);
  EXPECT_FLOAT_EQ(cel.counter()->group()->alpha, 0);
  while (!cel.counting() && now() < appearedAt + 600) frames(1);
  ASSERT_TRUE(cel.counting());
  EXPECT_NEAR(now() - appearedAt, 500, 17);
  EXPECT_FLOAT_EQ(cel.counter()->group()->xScale, 1);
  EXPECT_EQ(cel.counter()->text().text(), HeartCounter::format(c.balance));

  std::vector<std::string> shown;
  int flying = 0;
  // The limit of 80 ends the loop if the count never stops; the size check below then fails
  // instead of the test hanging.
  while (cel.counting() && shown.size() < 80) {
    frames(1);
    shown.push_back(cel.counter()->text().text());
    // Read on the 60th frame: with one heart added per frame and none gone yet, the layer holds
    // exactly 60.
    if (shown.size() == 60) flying = countImages(cel.counterEffectsLayer(), "images/corazons.png");
  }
  ASSERT_EQ(shown.size(), 68u);
  // A win of 200 gives a step of 3, so frame 67 shows 100 + 201 = 301, one above the total of 300,
  // and frame 68 puts it right.
  const double step = c.premio * 30.0 / 2000;
  // Frame k is stored at index k - 1. Cutting matters for fractional steps: from 100 with a step
  // of 0.75, frame 1 is 100.75 and shows 100, frame 2 is 101.5 and shows 101.
  for (int k = 1; k <= 66; ++k) {
    EXPECT_EQ(shown[static_cast<size_t>(k - 1)],
              HeartCounter::format(static_cast<int>(std::trunc(c.balance + step * k))))
        << "frame " << k;
  }
  EXPECT_EQ(shown[66], HeartCounter::format(c.at67));
  EXPECT_EQ(shown[67], HeartCounter::format(c.balance + c.premio));
  EXPECT_EQ(cel.countFrames(), 68);
  EXPECT_EQ(flying, c.hearts ? 60 : 0);
  frames(30);
  EXPECT_EQ(cel.counter()->text().text(), HeartCounter::format(c.balance + c.premio));
}

INSTANTIATE_TEST_SUITE_P(Amounts, CountUpTest,
                         ::testing::Values(CountCase{100, 200, 301, true},  // old + 201
                                           CountCase{0, 1000, 1005, true},
                                           CountCase{100, 50, 150, false},   // step 0.75
                                           CountCase{500, 0, 500, false}));  // a count of 0

// Unlike a balance of 500 with nothing won, which still runs its frames, zero with nothing won
// must leave countFrames at 0. The 5000 ms watched go well past the moment 500 ms after appearing
// when a count would begin.
TEST_F(CelebrationTest, ABalanceOfZeroWithNothingWonShowsZerosAndNeverCounts) {
  openWith(0, 0);
  untilAppeared();
  for (int i = 0; i < 5000 / 50; ++i) {
    advance(50);
    if (!celebration()) break;
    ASSERT_EQ(celebration()->counter()->text().text(), "00000");
    ASSERT_EQ(celebration()->countFrames(), 0);
  }
  EXPECT_EQ(storedProfile()["numMonedas"], 0);
}

TEST_F(CelebrationTest, HeartCounterIsTheMenusCounter) {
  // At 720 high these are a 4:3 and a 16:9 screen. The plate, heart and text are placed by offsets
  // from the visible left edge, so the same offsets must hold on both.
  for (int width : {960, 1280}) {
    openWith(42, 0, 2, width, 720);
    untilAppeared();
    // Past the 500 ms entrance. With nothing won the running count adds 0 per frame, so the text
    // stays at 00042 whenever it is read.
    advance(600);
    const HeartCounter& c = *celebration()->counter();
    const float left = static_cast<float>(g().LEFT);
    EXPECT_EQ(c.group()->x, 0);
    EXPECT_EQ(c.group()->y, 115);
    EXPECT_EQ(*c.plate().imagePath(), "images/marcador.png");
    EXPECT_EQ(c.plate().anchorX, 0);
    EXPECT_EQ(c.plate().x, left);
    EXPECT_EQ(*c.heart().imagePath(), "images/corazons.png");
    EXPECT_EQ(c.heart().x, left + 130);
    EXPECT_FLOAT_EQ(c.heart().xScale, 0.8f);
    EXPECT_EQ(c.text().x, left + 310);
    EXPECT_EQ(c.text().y, 2);
    EXPECT_EQ(c.text().size(), 62);
    EXPECT_EQ(c.text().font(), "frankfurter");
    EXPECT_FLOAT_EQ(c.text().fill.g, 0.4f);
    EXPECT_EQ(c.text().text(), "00042");
  }
}

TEST_F(CelebrationTest, ClosesSixSecondsAfterAppearingClearingPremioAndEveryTransition) {
  struct Case {
    double fadeMs;
  };
  for (const Case c : {Case{300}, Case{100}}) {
    SCOPED_TRACE(::testing::Message() << "opened with a " << c.fadeMs << " ms fade");
    openWith(10, 30, 3, 1280, 720, c.fadeMs);
    // A decoration of the game beneath, looping by a transition.
    auto deco =
        engine().display().newRect(engine().scenes().currentScene()->view(), 50, 50, 10, 10);
    // Zero iterations means endless, so this transition cannot finish by itself; if it is gone
    // later, the close has cancelled it.
    engine().tweens().to(deco, {.rotation = 360.0f}, {.time = 1000, .iterations = 0});
    untilAppeared();
    EXPECT_NEAR(appearedAt - openedAt, c.fadeMs, 17);
    // The payout was made from the 30 present at the opening and left PREMIO as it was, so the sum
    // reads 70 until the close sets it to 0.
    g().PREMIO += 40;  // hearts won while it is open are discarded
    advanceTo(openedAt + c.fadeMs + 6000 - 20);
    EXPECT_EQ(engine().scenes().overlayName(), "celebration");
    EXPECT_EQ(g().PREMIO, 70);
    EXPECT_EQ(engine().tweens().countOf(deco.get()), 1);
    advanceTo(openedAt + c.fadeMs + 6000 + 20);
    EXPECT_EQ(engine().scenes().overlayName(), "");  // closing
    EXPECT_EQ(g().PREMIO, 0);
    // The close empties the whole manager, the game's own transitions included. The overlay is
    // still fading out at this moment, so that fade is not among the manager's transitions.
    EXPECT_EQ(engine().tweens().count(), 0);
    EXPECT_GT(engine().stage().overlays().numChildren(), 0);  // still fading out
    advanceTo(openedAt + c.fadeMs + 6500 + 20);
    EXPECT_EQ(engine().stage().overlays().numChildren(), 0);
    EXPECT_EQ(celebration(), nullptr);
    // 10 + 30: the 40 hearts won while the overlay was open reach neither the record nor the saved
    // profile.
    EXPECT_EQ(g().TablaSettings["numMonedas"], 40);
    EXPECT_EQ(storedProfile()["numMonedas"], 40);
  }
}

TEST_F(CelebrationTest, TheOverlayIsModal) {
  openWith(0, 0);
  bool reached = false;
  auto under =
      engine().display().newRect(engine().scenes().currentScene()->view(), 480, 360, 960, 720);
  // Sets the flag and returns true, so a touch that got through would be both noticed and taken.
  // The rectangle is centred on the point tapped below.
  under->touchListener = [&reached](pk::TouchEvent&) { return reached = true; };
  untilAppeared();
  tap(480, 360);
  EXPECT_FALSE(reached);
}

// The number of objects depends on the variant and, for some variants, on the screen's width:
// variant 6 drops 60 at 960 and 100 at 1280, while variant 1 drops 70 on both.
struct PileCase {
  int variant;
  int width;  // screen pixels, 720 high
  int objects;
};

class PileTest : public CelebrationTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileTest, DropsItsCountOfObjectsBetweenThreeWalls) {
  const PileCase c = GetParam();
  openWith(0, 0, c.variant, c.width, 720);
  untilAppeared();
  const FallingObjects* pile = celebration()->pile();
  ASSERT_NE(pile, nullptr);
  ASSERT_EQ(static_cast<int>(pile->objects().size()), c.objects);
  const auto kind = FallingObjects::forVariant(c.variant);
  ASSERT_TRUE(kind);
  // Invisible at first; object i fades in after i x its delay, then has a body.
  const auto& objects = pile->objects();
  EXPECT_EQ(objects.front()->alpha, 0);
  EXPECT_EQ(objects.back()->alpha, 0);
  // Half way through the drop the first object is fully shown while the last is still waiting:
  // transparent and without a listener, so it cannot be popped before its turn.
  advanceTo(appearedAt + kind->delayPerObject * c.objects / 2);
  EXPECT_EQ(objects.front()->alpha, 1);
  EXPECT_EQ(objects.back()->alpha, 0);
  EXPECT_FALSE(objects.back()->touchListener);
  advanceTo(appearedAt + kind->delayPerObject * c.objects + 60);
  // The three extra bodies are the left wall, the right wall and the floor.
  EXPECT_EQ(engine().physics().bodyCount(), c.objects + 3);
  for (const auto& o : objects) {
    EXPECT_TRUE(engine().physics().bodyOf(o.get()).valid());
    EXPECT_TRUE(o->touchListener);
  }
  // The walls: invisible, at the visible edges and on the floor.
  const auto& walls = pile->walls();
  ASSERT_EQ(walls.size(), 3u);
  EXPECT_FALSE(walls[0]->visible);
  EXPECT_EQ(walls[0]->x, static_cast<float>(g().LEFT));
  EXPECT_EQ(walls[1]->x, static_cast<float>(g().ANCHOt + g().LEFT));
  EXPECT_EQ(walls[0]->height, static_cast<float>(g().ALTOt));
  EXPECT_EQ(walls[2]->y, static_cast<float>(g().BOTTOM));
  EXPECT_EQ(walls[2]->width, static_cast<float>(g().ANCHOt));
  EXPECT_EQ(engine().physics().scale(), 60);
  EXPECT_FLOAT_EQ(engine().physics().gravity().y, 9.8f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PileTest,
                         ::testing::Values(PileCase{1, 960, 70}, PileCase{1, 1280, 70},
                                           PileCase{5, 960, 70}, PileCase{6, 960, 60},
                                           PileCase{6, 1280, 100}, PileCase{7, 960, 30},
                                           PileCase{7, 1280, 46}, PileCase{8, 960, 30},
                                           PileCase{8, 1280, 70}),
                         [](const auto& info) {
                           // GoogleTest needs unique suffixes of letters, digits or underscores,
                           // so variant and width are joined, as in Variant6At1280.
                           return "Variant" + std::to_string(info.param.variant) + "At" +
                                  std::to_string(info.param.width);
                         });

TEST_F(CelebrationTest, ATouchEndingOnAnObjectPopsItAndThePileGoesBeforeTheClose) {
  struct Case {
    int variant;
    const char* sound;
    float popScale, endScale;
  };
  for (const Case c : {Case{1, "mp3/pop2.mp3", 5, 8}, Case{7, "mp3/toy.mp3", 0.05f, 0.1f}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant);
    openWith(0, 0, c.variant);
    // Set after openWith, which starts the app anew.
    g().SoundOn = false;  // the pops are heard all the same
    untilAppeared();
    advanceTo(appearedAt + 2500);
    // A copy of the list, not a reference to the pile's own, so the loop at the end can still go
    // through the objects once the pile has gone.
    const auto objects = celebration()->pile()->objects();
    auto target = objects[objects.size() / 2];
    ASSERT_TRUE(target->touchListener);
    const int bodies = engine().physics().bodyCount();
    // An Ended touch alone, with no Began before it, is enough to pop: the object answers to the
    // end of a touch. It is pushed at the object's current place because the pile is moving, and
    // the next frame delivers it.
    engine().input().pushTouch(pk::TouchPhase::Ended, target->x, target->y);
    frames(1);
    EXPECT_EQ(plays(c.sound), 1);
    // The listener is gone after the first pop, so a second touch cannot pop the same object
    // again.
    EXPECT_FALSE(target->touchListener);
    advance(320);
    EXPECT_FLOAT_EQ(target->alpha, 0);
    EXPECT_NEAR(target->xScale, c.popScale, 1e-4);
    EXPECT_EQ(engine().physics().bodyCount(), bodies);  // it keeps its body, unseen

    // The pile goes 5500 ms after appearing, half a second before the close. Its sound plays once
    // for the whole pile, not once per object.
    advanceTo(appearedAt + 5500 - 20);
    EXPECT_EQ(plays("mp3/pop3.mp3"), 0);
    advanceTo(appearedAt + 5500 + 220);
    const auto goes = playsOfPath("mp3/pop3.mp3");
    ASSERT_EQ(goes.size(), 1u);
    EXPECT_EQ(goes[0].channel, 10);
    // The popped object is in this list too: it goes on from its pop scale to the end scale, from
    // 5 to 8 in variant 1 and from 0.05 to 0.1 in variant 7.
    for (const auto& o : objects) {
      EXPECT_FLOAT_EQ(o->alpha, 0);
      EXPECT_NEAR(o->xScale, c.endScale, 1e-4);
    }
  }
}

struct MakerCase {
  int variant;
  // Pictures (by prefix) one call emits and how often, for each maker of the variant.
  struct Rate {
    const char* prefix;
    int perCall;
    double everyMs;
  };
  std::vector<Rate> rates;
};

class MakersTest : public CelebrationTest, public ::testing::WithParamInterface<MakerCase> {};

TEST_P(MakersTest, EmitAtTheirRatesIntoTheEffectsLayer) {
  const MakerCase c = GetParam();
  openWith(0, 0, c.variant);
  untilAppeared();
  // A time off the ticks of the makers' periods, so a small shift does not change the number of
  // calls: about 10 at 100 ms, 8 at 130 ms, 5 at 200 ms and 26 at 40 ms.
  advanceTo(appearedAt + 1050);
  const double elapsed = now() - appearedAt;
  for (const auto& r : c.rates) {
    SCOPED_TRACE(r.prefix);
    // The tiny addition keeps a time that rounding left just under a whole period from losing a
    // call. At 130 ms the 8 calls of 12 pictures make 96, all of which must still be in the layer.
    const int calls = static_cast<int>(std::floor((elapsed + 1e-6) / r.everyMs));
    EXPECT_EQ(countImages(celebration()->effectsLayer(), r.prefix), calls * r.perCall);
  }
  // Every effect timer has run out by 4000 ms.
  advanceTo(appearedAt + 4000);
  // Once the timers have run out nothing is added, so the number of children may stay or fall but
  // must not grow.
  const int at4000 = static_cast<int>(celebration()->effectsLayer().numChildren());
  advance(200);
  EXPECT_LE(static_cast<int>(celebration()->effectsLayer().numChildren()), at4000);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MakersTest,
    ::testing::Values(
        MakerCase{2, {{"brillo", 12, 100}, {"celebration/globo", 1, 100}}},
        MakerCase{3,
                  {{"brillo", 12, 100},
                   {"particle", 10, 100},
                   {"celebration/confeti1", 1, 200},
                   {"celebration/confeti4", 1, 200}}},
        MakerCase{4, {{"brillo", 12, 130}, {"celebration/pomp", 5, 200}}},
        MakerCase{9, {{"brillo", 12, 100}, {"celebration/globo", 1, 100}}},
        MakerCase{10,
                  {{"brillo", 12, 100}, {"celebration/pastelitos", 1, 40}, {"particle", 10, 100}}}),
    [](const auto& info) { return "Variant" + std::to_string(info.param.variant); });

TEST_F(CelebrationTest, EyesBlinkForATenthOfASecondAfterOneToTwoSeconds) {
  for (int variant : {1, 6, 7}) {
    SCOPED_TRACE(::testing::Message() << "variant " << variant);
    openWith(0, 0, variant);
    untilAppeared();
    const auto& eyes = celebration()->artwork()->eyes();
    ASSERT_NE(eyes, nullptr);
    EXPECT_FALSE(eyes->visible);
    std::vector<std::pair<double, double>> blinks;  // (from, to) in ms after appearing
    // Minus one means the eyes are not shown at present. A blink is recorded when they disappear
    // again, so one still under way when the loop ends is not counted.
    double openFrom = -1;
    // Stops 100 ms before the close, while the artwork that the eyes reference points into still
    // exists.
    while (now() < appearedAt + 5900) {
      frames(1);
      if (eyes->visible && openFrom < 0) openFrom = now();
      if (!eyes->visible && openFrom >= 0) {
        blinks.emplace_back(openFrom - appearedAt, now() - appearedAt);
        openFrom = -1;
      }
    }
    // Even with the longest pauses two blinks fit: 2000 + 100 + 2000 + 100 = 4200 ms, well inside
    // the 5900 watched.
    ASSERT_GE(blinks.size(), 2u);
    EXPECT_GE(blinks[0].first, 1000);
    EXPECT_LE(blinks[0].first, 2000 + 17);
    for (size_t i = 0; i < blinks.size(); ++i) {
      EXPECT_NEAR(blinks[i].second - blinks[i].first, 100, 17);
      if (i > 0) {
        // The pause runs from the end of one blink to the start of the next. Both ends are seen
        // only at frame ends, hence the allowance on either side.
        const double pause = blinks[i].first - blinks[i - 1].second;
        EXPECT_GE(pause, 1000 - 17);
        EXPECT_LE(pause, 2000 + 17);
      }
    }
  }
}

TEST_F(CelebrationTest, TheBubbleSceneShowsPimkaWholeOnEveryScreen) {
  struct Case {
    int width;
    bool atItsPlace;  // the scene's own place (400, 223) fits this screen
  };
  // The size is given before the overlay is built because her bounds, and so the place of the
  // scene, depend on it.
  assets_.png("celebration/zp10.png", 380, 340);  // her picture's size in the shipped art
  for (const Case c : {Case{1280, true}, Case{960, false}}) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.width << " x 720");
    openWith(0, 0, 4, c.width, 720);
    untilAppeared();
    const auto& scene = celebration()->artwork()->root();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->y, 223);
    EXPECT_FLOAT_EQ(scene->xScale, 1.3f);
    auto* her = scene->child(0);
    ASSERT_EQ(*her->imagePath(), "celebration/zp10.png");
    // The right edge of her picture must lie within the visible screen. On the narrow screen this
    // is reached by moving the scene left; its height and its scale of 1.3 stay the same.
    EXPECT_LE(her->contentBounds().xMax, static_cast<float>(g().RIGHT));
    if (c.atItsPlace) {
      EXPECT_EQ(scene->x, 400);
    } else {
      EXPECT_LT(scene->x, 400);
    }
  }
}

TEST_F(CelebrationTest, StartSoundsPlayWhateverTheSoundSwitchSays) {
  struct Case {
    int variant;
    const char* sound;  // "" for none
  };
  for (const Case c :
       {Case{2, "mp3/balloon_infla.mp3"}, Case{4, "mp3/pompas.mp3"}, Case{6, "mp3/toys1.mp3"},
        Case{8, "mp3/toys1.mp3"}, Case{9, "mp3/balloon_infla.mp3"}, Case{3, ""}, Case{10, ""}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant);
    openWith(0, 0, c.variant);
    // Switched off before the overlay appears, as the start sound belongs to the appearing.
    g().SoundOn = false;
    // Events up to here come from the start of the app and the opening; only plays after this
    // index are counted.
    const size_t before = engine().audio().allEvents().size();
    untilAppeared();
    int played = 0;
    const auto& all = engine().audio().allEvents();
    for (size_t i = before; i < all.size(); ++i)
      played += all[i].kind == pk::AudioEvent::Kind::Play;
    // The first character of an empty string is the terminating zero, so variants 3 and 10 expect
    // no play at all. For the others a total of one, together with the check by path below, means
    // that the right sound played and nothing else did.
    EXPECT_EQ(played, *c.sound ? 1 : 0);
    if (*c.sound) {
      EXPECT_EQ(plays(c.sound), 1);
    }
  }
}

}  // namespace
}  // namespace pimka::testing
