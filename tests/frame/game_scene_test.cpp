// The game-scene base on the test game: the heart award burst and its per-game variants,
// sparkles, level music, sound effects under the sound switch, the home button, the
// background fill and the clean-up when a game hides.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/display/display.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/input.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame_fixture.hpp"
#include "test_game.hpp"

namespace pimka::testing {
namespace {

// Plays a test game in a headless app and judges the game-scene base by what it leaves behind:
// objects in the display tree, the audio event log, console lines and the stored profile. Most
// tests call startGame first, since it makes the app whose globals and engine the rest of the test
// reads, and then change a switch or call the game. Audio and console logs run on from start-up,
// so many checks take a count before the action and compare afterwards. Time-based effects are
// looked at just before and just after the moment they should end.
class GameSceneTest : public FrameTest {
 protected:
  // Registration comes after start() because the scene goes into the engine of the app just
  // started. Calling this again inside a loop gives each case its own app, so switches must be set
  // after the call, not before.
  TestGame& startGame(int width = 1280, int height = 720) {
    start(width, height);
    engine().scenes().registerScene("testgame",
                                    [this] { return std::make_unique<TestGame>(app()); });
    return enter<TestGame>("testgame");
  }
  // Looks at direct children only, so the heart inside a badge group is not counted with the
  // flying ones. The test rfind(prefix, 0) == 0 means "starts with". The cast is unchecked: the
  // prefix must match nothing but plain pk::Image objects. The pointers own nothing and are good
  // only while the objects live.
  static std::vector<pk::Image*> imagesIn(const pk::Group& layer, const std::string& prefix) {
    std::vector<pk::Image*> out;
    for (const auto& child : layer.children()) {
      const std::string* path = child->imagePath();
      if (path && path->rfind(prefix, 0) == 0 && !child->removed())
        out.push_back(static_cast<pk::Image*>(child.get()));
    }
    return out;
  }
  int consoleCount(const std::string& line) { return countLine(engine().console(), line); }
  // Holds everything since the app started; take its size before an action to find the events that
  // action adds.
  std::vector<pk::AudioEvent> events() { return engine().audio().allEvents(); }
};

// The common form and each game's row of differences.
struct AwardCase {
  const char* name;
  // Added to PREMIO and, unless the style fixes a count, also the number of hearts: 25 gives 25,
  // while the row of 50 with a fixed count gives 30.
  int amount;
  HeartAward style;
  // A flag rather than a pointer in the style, because the layer cannot exist until the test has
  // started its game.
  bool ownLayer;     // particles and badge into a layer of the game
  int particles;     // hearts that fly
  float badgeScale;  // the badge's scale when grown
  // The growth time of the style. The badge must have its full scale at this moment and be gone 40
  // ms later, so the fade has to end at about the same time.
  double grownAt;    // ms
  double fadeFrom;   // ms
  float heartAlpha;
};

class HeartAwardTest : public GameSceneTest, public ::testing::WithParamInterface<AwardCase> {};

// Runs once for each row. All counts and starting values are read before any time passes, as the
// hearts and the badge are removed when their transitions end.
TEST_P(HeartAwardTest, PaysIntoPremioAndShowsTheBurst) {
  const AwardCase& c = GetParam();
  TestGame& game = startGame();
  auto layer = engine().display().newGroup(game.view());
  // The row is const and shared, so the layer pointers go into a copy.
  HeartAward style = c.style;
  if (c.ownLayer) style.particleLayer = style.badgeLayer = layer.get();
  pk::Group& where = c.ownLayer ? *layer : game.view();
  // A starting sum other than zero tells adding from overwriting: the first row must end at 15,
  // not 10.
  g().PREMIO = 5;

  auto badge = game.heartAward(c.amount, 400, 300, style);
  EXPECT_EQ(g().PREMIO, 5 + c.amount);
  EXPECT_TRUE(hasLine(engine().console(), "monedas " + std::to_string(c.amount)));
  EXPECT_EQ(static_cast<int>(imagesIn(where, "images/hearts.png").size()), c.particles);
  ASSERT_EQ(badge->parent(), &where);
  EXPECT_EQ(badge->x, 400);
  EXPECT_EQ(badge->y, 300);

  // The badge: the heart, the shadow text and the white text on top.
  ASSERT_EQ(badge->numChildren(), 3);
  auto* heart = dynamic_cast<pk::Image*>(badge->child(0));
  auto* shadow = dynamic_cast<pk::Text*>(badge->child(1));
  auto* label = dynamic_cast<pk::Text*>(badge->child(2));
  ASSERT_TRUE(heart && shadow && label);
  EXPECT_EQ(*heart->imagePath(), "images/heart.png");
  EXPECT_FLOAT_EQ(heart->xScale, 2.3f);
  EXPECT_FLOAT_EQ(heart->alpha, c.heartAlpha);
  const std::string plus = "+" + std::to_string(c.amount);
  EXPECT_EQ(shadow->text(), plus);
  EXPECT_EQ(label->text(), plus);
  EXPECT_EQ(shadow->font(), "bradbunr");
  EXPECT_EQ(shadow->size(), 130);
  EXPECT_EQ(label->size(), 132);
  EXPECT_EQ(shadow->x, 0);
  EXPECT_EQ(shadow->y, -8);
  // The white text lies 2 to the left of and 2 above the shadow and is 2 larger, which leaves the
  // dark rim showing at the lower right.
  EXPECT_EQ(label->x, -2);
  EXPECT_EQ(label->y, -10);
  EXPECT_FLOAT_EQ(shadow->fill.r, 0);
  EXPECT_FLOAT_EQ(shadow->alpha, 0.9f);
  EXPECT_FLOAT_EQ(label->fill.r, 1);

  EXPECT_FLOAT_EQ(badge->xScale, 0.1f);
  // The steps add up to exact moments: in the common form 480 ms, still opaque, then 120 more to
  // 600, fully grown, then 40 more to 640, removed.
  advance(c.fadeFrom - 20);
  EXPECT_FLOAT_EQ(badge->alpha, 1);  // not fading yet
  advance(c.grownAt - c.fadeFrom + 20);
  EXPECT_NEAR(badge->xScale, c.badgeScale, 1e-4);
  advance(40);
  // The badge is read after it has left the tree, so the returned handle has to keep the object
  // alive.
  EXPECT_TRUE(badge->removed());
  EXPECT_EQ(badge->alpha, 0);
}

HeartAward commonForm() {
  return {};
}
// Changes the heart picture alone; the shadow text must keep its 0.9 in every row.
HeartAward withOpacity(double a) {
  HeartAward h;
  h.heartOpacity = a;
  return h;
}
// Sets the final scale of the whole badge group. The heart keeps its own 2.3 inside it, so with
// 0.7 it is drawn at 2.3 * 0.7 = 1.61.
HeartAward withBadge(double scale) {
  HeartAward h;
  h.badgeScale = scale;
  return h;
}
// Sets the count, the reach and the times apart from the amount. Its row repeats the results by
// hand (30 hearts, scale 2, grown at 800, fading from 700), so a change here needs the same change
// there.
HeartAward maze() {
  HeartAward h;
  h.particleCount = 30;
  h.radiusRange = 300;
  h.particleDuration = 3000;
  h.badgeScale = 2;
  h.growMs = 800;
  h.fadeAtMs = 700;
  return h;
}

// The name of a row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeartAwardTest,
    ::testing::Values(AwardCase{"Common", 10, commonForm(), false, 10, 0.6f, 600, 500, 0.9f},
                      AwardCase{"LayerAndBigBadge", 25, withBadge(0.7), true, 25, 0.7f, 600, 500,
                                0.9f},
                      AwardCase{"SoftHeart", 3, withOpacity(0.8), true, 3, 0.6f, 600, 500, 0.8f},
                      AwardCase{"FixedThirty", 50, maze(), true, 30, 2.0f, 800, 700, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, HeartsSpreadAsFarAsTheRadiusAndFlyForTheDuration) {
  TestGame& game = startGame();
  HeartAward wide;
  wide.radiusRange = 150 + 2 * 40;  // a radius that grows with the amount
  wide.particleDuration = 2000;
  game.heartAward(40, 480, 360, wide);
  std::vector<pk::Image*> hearts = imagesIn(game.view(), "images/hearts.png");
  // Shared ownership keeps the hearts readable after they leave the tree; the raw pointers alone
  // could dangle once the flight is over.
  std::vector<std::shared_ptr<pk::DisplayObject>> kept;
  for (pk::Image* h : hearts) kept.push_back(h->shared_from_this());
  // The flight lasts 2000 ms: at 1900 every heart must still be there, at 2050 none.
  advance(1900);
  EXPECT_EQ(imagesIn(game.view(), "images/hearts.png").size(), hearts.size());
  advance(150);
  EXPECT_TRUE(imagesIn(game.view(), "images/hearts.png").empty());
  float farthest = 0;
  for (const auto& h : kept) {
    // The radius limits each axis by itself, so hearts fill a square of 230 each way, not a
    // circle.
    EXPECT_LE(std::fabs(h->x - 480), 230);
    EXPECT_LE(std::fabs(h->y - 360), 230);
    // One heart may well land near the centre, so the reach is judged by the largest of 80
    // offsets, two for each of the 40 hearts.
    farthest = std::max({farthest, std::fabs(h->x - 480), std::fabs(h->y - 360)});
    EXPECT_FLOAT_EQ(h->xScale, 0.1f);
    EXPECT_FLOAT_EQ(h->alpha, 0);
    EXPECT_GE(h->rotation, 1);
    EXPECT_LE(h->rotation, 30);
  }
  EXPECT_GT(farthest, 150);  // the wide radius was used, not the common 100
}

TEST_F(GameSceneTest, SoundFirstAndSaveAfterAddingWhenTheGameAsks) {
  TestGame& game = startGame();
  // Saves made before the award do not matter, as only the increase from here is checked.
  const int saves = consoleCount("saving Preferencias App");
  HeartAward style;
  style.soundFirst = "mp3/estrellas2.mp3";
  style.saveAfterAdding = true;
  game.heartAward(7, 300, 300, style);
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  EXPECT_EQ(consoleCount("saving Preferencias App"), saves + 1);
  game.heartAward(7, 300, 300);  // the common form neither plays nor saves
  EXPECT_EQ(plays("mp3/estrellas2.mp3"), 1);
  EXPECT_EQ(consoleCount("saving Preferencias App"), saves + 1);
}

TEST_F(GameSceneTest, SparkleBurstEmitsTheGamesCountOfItsImages) {
  TestGame& game = startGame();
  SparkleBurst hints;
  hints.count = 20;
  hints.prefix = "particle";
  hints.kFrom = 0;
  // Both ends of the range count, so five different pictures can appear.
  hints.kTo = 4;
  hints.radiusRange = 50;
  hints.particleDuration = 950;
  auto layer = engine().display().newGroup(game.view());
  hints.layer = layer.get();
  game.sparkleBurst(100, 100, hints);
  std::vector<pk::Image*> sparks = imagesIn(*layer, "particle");
  ASSERT_EQ(sparks.size(), 20u);
  std::set<std::string> seen;
  for (pk::Image* s : sparks) seen.insert(*s->imagePath());
  for (const std::string& p : seen) {
    // "particle" has 8 letters, so the number starts at index 8; stoi stops at the first character
    // that is not a digit.
    const int k = std::stoi(p.substr(8));
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 4);
  }
  // The pictures are drawn at random, so not all five are demanded; three different ones among 20
  // sparks show that the choice varies.
  EXPECT_GE(seen.size(), 3u);
  advance(1000);
  EXPECT_TRUE(imagesIn(*layer, "particle").empty());
}

TEST_F(GameSceneTest, LevelMusicStopsEverythingAndPlaysOnlyWhenMusicIsOn) {
  struct Case {
    bool musicOn;
    MusicPlays plays;
    int wantLoops;  // -1 for ever, 3 for four plays; unused when off
  };
  // The last row's loop count is never compared, because with music off no play event may follow
  // the stop.
  for (const Case c : {Case{true, MusicPlays::Forever, -1}, Case{true, MusicPlays::FourTimes, 3},
                       Case{false, MusicPlays::Forever, 0}}) {
    SCOPED_TRACE(::testing::Message() << "music " << c.musicOn << " loops " << c.wantLoops);
    TestGame& game = startGame();
    g().MusicOn = c.musicOn;
    // Whatever start-up played lies before this index; the stop must be the very next event and
    // the music the one after it.
    const size_t before = events().size();
    game.playLevelMusic(3, c.plays);
    std::vector<pk::AudioEvent> now = events();
    ASSERT_GE(now.size(), before + 1);
    EXPECT_EQ(now[before].kind, pk::AudioEvent::Kind::Stop);
    EXPECT_TRUE(now[before].all);
    if (c.musicOn) {
      ASSERT_EQ(now.size(), before + 2);
      EXPECT_EQ(now[before + 1].path, "mp3/musica3.mp3");
      EXPECT_EQ(now[before + 1].loops, c.wantLoops);
      EXPECT_EQ(now[before + 1].channel, pk::Audio::kMusicChannel);
    } else {
      EXPECT_EQ(now.size(), before + 1);
    }
  }
}

TEST_F(GameSceneTest, EffectsLoadOnlyWhenSoundIsOnAsTheSceneAppears) {
  // startGame would enter the scene at once, and the switch has to be off before the first
  // showing, so its steps are done by hand here.
  start();
  engine().scenes().registerScene("testgame", [this] { return std::make_unique<TestGame>(app()); });
  g().SoundOn = false;
  TestGame& game = enter<TestGame>("testgame");
  EXPECT_FALSE(game.effectLoaded("mp3/win6.mp3"));
  g().SoundOn = true;  // too late for this showing
  EXPECT_FALSE(game.playEffect("mp3/win6.mp3"));
  EXPECT_EQ(plays("mp3/win6.mp3"), 0);

  // The next showing loads them.
  engine().scenes().gotoScene("intro");
  engine().step();
  engine().scenes().gotoScene("testgame");
  engine().step();
  // The reference from the first entry is used again, so this relies on the scene manager keeping
  // the scene object while another scene is shown.
  EXPECT_TRUE(game.effectLoaded("mp3/win6.mp3"));
  EXPECT_TRUE(game.playEffect("mp3/win6.mp3"));
  EXPECT_EQ(plays("mp3/win6.mp3"), 1);
  // Switched off later, a loaded effect still plays until the next showing; a game that
  // names a sound "played if SoundOn" tests the switch itself.
  g().SoundOn = false;
  engine().scenes().gotoScene("intro");
  engine().step();
  engine().scenes().gotoScene("testgame");
  engine().step();
  // What the previous showing loaded must not carry over: the switch is read afresh at each
  // showing.
  EXPECT_FALSE(game.playEffect("mp3/win6.mp3"));
}

TEST_F(GameSceneTest, HomeButtonSoundsCancelsThePendingTimerAndZoomsToTheMenu) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(::testing::Message() << "SoundOn " << soundOn);
    TestGame& game = startGame();
    g().SoundOn = soundOn;
    bool fired = false;
    // Kept in winTimer because that is the timer the home button cancels and empties; the flag
    // shows whether it went off all the same.
    game.winTimer = game.performWithDelay(3000, [&fired] { fired = true; });
    // Asked for (LEFT + 42, ALTO - 42) at 0.8, the button moves in until its picture is whole.
    const float halfW = game.home->normalImage().naturalWidth() * 0.8f / 2;
    const float halfH = game.home->normalImage().naturalHeight() * 0.8f / 2;
    // Makes sure the picture is wide enough for the clamp to act; otherwise the next check would
    // expect a place the button never moves to.
    ASSERT_GT(halfW, 42);
    EXPECT_FLOAT_EQ(game.home->x, static_cast<float>(g().LEFT + halfW));
    // The height is not asserted, so either case is allowed for: the asked 42 stands unless half
    // the picture needs more.
    EXPECT_FLOAT_EQ(game.home->y, 720 - std::max(42.0f, halfH));
    EXPECT_FLOAT_EQ(game.home->xScale, 0.8f);
    EXPECT_FLOAT_EQ(game.home->alpha, 0.95f);
    EXPECT_EQ(*game.home->imagePath(), "bhomex.png");
    EXPECT_EQ(game.view().find("home"), game.home);  // tests and scripts find it by name
    const int buttonPlays = plays("mp3/button.mp3");
    tap(game.home->x, game.home->y);
    EXPECT_EQ(plays("mp3/button.mp3"), buttonPlays + (soundOn ? 1 : 0));
    EXPECT_FALSE(game.winTimer);
    // A fifth of the way through the zoom the game is shrinking away.
    EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
    EXPECT_TRUE(engine().scenes().transitioning());
    frames(6);
    ASSERT_TRUE(game.hasView());
    EXPECT_LT(game.view().xScale, 1.0f);
    EXPECT_GT(game.view().xScale, 0.0f);
    advance(600);
    EXPECT_FALSE(engine().scenes().transitioning());
    EXPECT_FALSE(game.hasView());
    // Waits past the timer's full 3000 ms, so a timer that had survived the tap would have fired
    // by now.
    advance(3000);
    EXPECT_FALSE(fired);
  }
}

TEST_F(GameSceneTest, HomeButtonPlaysTheGamesOwnSoundWhenItHasOne) {
  TestGame& game = startGame();
  int own = 0;
  HomeButton h;
  h.sound = [&own] { ++own; };
  auto button = game.addHomeButton(game.view(), h);
  // The place is noted before the tap, which starts leaving the scene.
  const pk::Vec2 at{button->x, button->y};
  const int buttonPlays = plays("mp3/button.mp3");
  game.home->removeSelf();  // the test game's own button lies at nearly the same place
  tap(at.x, at.y);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(plays("mp3/button.mp3"), buttonPlays);
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
}

// The home button stands near the bottom-left corner, always whole: the usual place, or the
// game's own, is moved in only as far as keeps its picture inside the visible area.
TEST_F(GameSceneTest, HomeButtonIsMovedInTheLeastThatKeepsItWhole) {
  // Half of 128 is 64, the least distance from an edge at scale 1. At 0.8 it is 51.2, so an asked
  // 42 moves; at 0.6 it is 38.4, so 42 stays.
  assets_.png("bhome.png", 128, 128);  // the real buttons' size
  struct Case {
    const char* what;
    int width, height;           // screen pixels
    // An empty value leaves the HomeButton's own default in place.
    std::optional<double> x, y;  // the asked place: in from LEFT, up from ALTO
    double scale;
    double wantX, wantY;  // the place it gets, the same way
  };
  // In the last row the button reaches 14 below ALTO (64 - 50), yet stays put, because the limit
  // is BOTTOM, which lies lower on a tall screen.
  const Case cases[] = {
      {"the default on 16:9", 1280, 720, std::nullopt, std::nullopt, 1, 64, 64},
      {"the default on 4:3", 1024, 768, std::nullopt, std::nullopt, 1, 64, 64},
      {"the default on 21:9", 2520, 1080, std::nullopt, std::nullopt, 1, 64, 64},
      {"a smaller button fits where asked", 1280, 720, 42, 42, 0.6, 42, 42},
      {"a scaled button needs less room", 1280, 720, 42, 42, 0.8, 51.2, 51.2},
      {"only the cut side moves", 1280, 720, 82, 54, 1, 82, 64},
      {"a tall screen has room below the canvas", 960, 900, 80, 50, 1, 80, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame& game = startGame(c.width, c.height);
    HomeButton h;
    if (c.x) h.x = g().LEFT + *c.x;
    if (c.y) h.y = g().ALTO - *c.y;
    h.scale = c.scale;
    auto button = game.addHomeButton(game.view(), h);
    // Measured from LEFT, which moves with the screen's shape: on 16:9 LEFT is -160, so 64 in from
    // it is x = -96.
    EXPECT_NEAR(button->x, g().LEFT + c.wantX, 1e-3);
    EXPECT_NEAR(button->y, g().ALTO - c.wantY, 1e-3);
    const pk::Bounds b = button->contentBounds();
    EXPECT_GE(b.xMin, g().LEFT - 1e-3);
    EXPECT_LE(b.yMax, g().BOTTOM + 1e-3);
  }
}

// An incoming scene that starts an entrance animation while it is built.
class EntranceScene : public pk::Scene {
 public:
  // The transition starts during building, when the outgoing game may not have cleaned up yet. Its
  // 2000 ms outlast the scene change, so it can only have ended early by being stopped.
  void create(pk::Group& view) override {
    auto box = engine().display().newRect(view, 100, 100, 50, 50);
    entrance = engine().tweens().to(box, {.x = 600.0f}, {.time = 2000});
  }
  pk::TweenHandle entrance;
};

// Run for both hiding phases, since the clean-up must spare the incoming scene's transition
// whichever phase the game chose.
TEST_F(GameSceneTest, HidingStopsEverythingTheGameStartedButNotTheNextScenesEntrance) {
  for (pk::ScenePhase phase : {pk::ScenePhase::Will, pk::ScenePhase::Did}) {
    SCOPED_TRACE(phase == pk::ScenePhase::Will ? "clean-up on will" : "clean-up on did");
    TestGame& game = startGame();
    engine().scenes().replaceScene("intro", [] { return std::make_unique<EntranceScene>(); });
    game.cleanUpOn(phase);
    // Something of the app outside the game, moving by a transition.
    auto outside = engine().display().newRect(engine().stage().background(), 10, 10, 5, 5);
    // Belongs to no scene, yet must be stopped as well: the clean-up reaches every earlier
    // transition of the app, not just the game's. With 9000 ms to run, it cannot have finished by
    // itself.
    const pk::TweenHandle outsideMove =
        engine().tweens().to(outside, {.y = 500.0f}, {.time = 9000});
    bool timerFired = false, frameHeard = false;
    int tilts = 0;
    game.performWithDelay(1000, [&] { timerFired = true; });
    const pk::FrameHandle listener =
        game.addFrameListener([&](const pk::FrameEvent&) { frameHeard = true; });
    const pk::InputHandle tilt =
        game.addAccelerometerListener([&](const pk::AccelerometerEvent&) { ++tilts; });
    frames(2);
    // Both listeners must be heard first, or their later silence would prove nothing.
    ASSERT_TRUE(frameHeard);
    ASSERT_GT(tilts, 0);
    const size_t audioBefore = events().size();

    engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
    advance(400);
    ASSERT_EQ(engine().scenes().currentSceneName(), "intro");
    auto* intro = dynamic_cast<EntranceScene*>(engine().scenes().currentScene());
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(engine().tweens().running(intro->entrance));
    EXPECT_FALSE(engine().tweens().running(outsideMove));
    bool stoppedAll = false;
    const auto all = events();
    for (size_t i = audioBefore; i < all.size(); ++i)
      stoppedAll |= all[i].kind == pk::AudioEvent::Kind::Stop && all[i].all;
    EXPECT_TRUE(stoppedAll);
    EXPECT_EQ(game.heldCount(), 0);
    // remove answers false for a handle that is no longer registered, so this shows the clean-up
    // had already taken the listener off.
    EXPECT_FALSE(engine().frameListeners().remove(listener));
    EXPECT_FALSE(engine().input().removeAccelerometerListener(tilt));
    frameHeard = false;
    const int tiltsThen = tilts;
    // Goes past the timer's 1000 ms, so a timer left running would show.
    advance(1500);
    EXPECT_FALSE(timerFired);
    EXPECT_FALSE(frameHeard);
    EXPECT_EQ(tilts, tiltsThen);
  }
}

TEST_F(GameSceneTest, BackgroundIsCentredAndStretchedByItsRule) {
  assets_.png("test/narrow.png", 960, 720);
  assets_.png("test/wide.png", 1280, 720);
  assets_.png("test/wider.png", 1720, 720);  // drawn for 21:9
  struct Case {
    int width, height;  // screen pixels
    const char* image;
    BackgroundStretch rule;
    float wantXScale;
  };
  // The visible width is the screen's width scaled to a height of 720: 3840x1080 shows 2560. A
  // stretch is that width over the picture's, 2560 / 1720 here; 2520x1080 shows 1680, less than
  // 1720, and the picture is not shrunk.
  const Case cases[] = {
      {960, 720, "test/narrow.png", BackgroundStretch::WhenNarrower, 1},
      {1280, 720, "test/narrow.png", BackgroundStretch::WhenNarrower, 1280.0f / 960},
      {1280, 720, "test/narrow.png", BackgroundStretch::None, 1},
      {1280, 720, "test/wide.png", BackgroundStretch::WhenNarrower, 1},
      {1280, 720, "test/wide.png", BackgroundStretch::Wide1280, 1},  // LEFT is -160, not below
      {1560, 720, "test/wide.png", BackgroundStretch::Wide1280, 1560.0f / 1280},
      {1560, 720, "test/wide.png", BackgroundStretch::WhenNarrower, 1560.0f / 1280},
      {2520, 1080, "test/wider.png", BackgroundStretch::Wide1280, 1},  // 1680 visible
      {3840, 1080, "test/wider.png", BackgroundStretch::Wide1280, 2560.0f / 1720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.image);
    TestGame& game = startGame(c.width, c.height);
    auto bg = game.addBackground(game.view(), c.image, c.rule);
    // The centre of the 960x720 canvas, whatever the screen shows beside it. Only the width is
    // stretched.
    EXPECT_EQ(bg->x, 480);
    EXPECT_EQ(bg->y, 360);
    EXPECT_FLOAT_EQ(bg->xScale, c.wantXScale);
    EXPECT_FLOAT_EQ(bg->yScale, 1);
  }
}

TEST_F(GameSceneTest, ShuffleTableOfTheGameUsesTheAppsGeneratorAndRefusesNoList) {
  TestGame& game = startGame();
  std::vector<int> order{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Must be copied before the game shuffles: both generators then give the same draws, and equal
  // orders prove that the game used the app's generator.
  pk::Random copy = engine().random();  // the same state as the app's generator now
  std::vector<int> expected = order;
  shuffleTable(copy, expected);
  game.shuffleTable(order);
  EXPECT_EQ(order, expected);
  // A typed null pointer picks the overload that takes a pointer.
  std::vector<int>* none = nullptr;
  EXPECT_THROW(game.shuffleTable(none), std::invalid_argument);
}

}  // namespace
}  // namespace pimka::testing

namespace pimka::testing {
namespace {

// Both scenes are the same class; the scene's name decides which row of the game table applies,
// and so whether a mark goes to the level list or to the last level.
TEST_F(FrameTest, MarkLevelDoneWritesTheGamesOwnListAndLastLevelReadsItRangeChecked) {
  start();
  engine().scenes().registerScene("testgame", [this] { return std::make_unique<TestGame>(app()); });
  engine().scenes().registerScene("resumegame",
                                  [this] { return std::make_unique<TestGame>(app()); });
  TestGame& pageGame = enter<TestGame>("testgame");
  pageGame.markLevelDone(6);
  // Levels count from 1 and the list from 0, so level 6 is entry 5; -1 means done.
  EXPECT_EQ(g().TablaSettings["VALORES2"][5], -1);
  // The mark waits for the next save of the profile (the celebration's payout, so the mark
  // and its hearts are one write); a game left before any save saves it as it hides.
  EXPECT_EQ(storedProfile()["VALORES2"][5], 0);
  EXPECT_EQ(pageGame.lastLevel(), 0);  // a page game keeps no last level

  // Entering this scene hides the page game, and that writes the waiting mark.
  TestGame& resuming = enter<TestGame>("resumegame");
  EXPECT_EQ(storedProfile()["VALORES2"][5], -1);
  EXPECT_EQ(resuming.lastLevel(), 0);
  resuming.markLevelDone(9);
  EXPECT_EQ(resuming.lastLevel(), 9);
  app().wallet().pay(0);  // any save of the profile carries the mark
  // The resuming game has tile 12, so its last level lies at entry 11; its mark must leave the
  // other game's list alone.
  EXPECT_EQ(storedProfile()["LEVELS"][11], 9);
  EXPECT_EQ(storedProfile()["VALORES2"][8], 0);
  const int saves = lines("saving Preferencias App");
  enter<TestGame>("testgame");
  EXPECT_EQ(lines("saving Preferencias App"), saves) << "saved already: no second write";
  // A negative stored level must read as 0, no level yet, rather than be handed to the game.
  for (int damaged : {-1, -40}) {
    g().TablaSettings["LEVELS"][11] = damaged;
    EXPECT_EQ(resuming.lastLevel(), 0) << damaged;
  }
}

}  // namespace
}  // namespace pimka::testing
