// Scenes on a headless engine: event order, what survives leaving a scene, the incoming
// scene's entrance animations, held timers, requests between frames, and the effects' look.
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../core/engine_fixture.hpp"
#include "../core/probe.hpp"
#include "../render/picture_files.hpp"
#include "engine/display/display.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_reader.hpp"
#include "engine/render/renderer.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pk {
namespace {

using Log = std::vector<std::string>;

// A scene that writes its events to a shared log and runs optional hooks.
class Recorder : public Scene {
 public:
  // Keeps a reference, not a copy, so the recorders of one test write into the same log and the
  // order of events across scenes can be compared.
  explicit Recorder(Log& log) : log_(log) {}
  void create(Group& view) override {
    ++creates;
    log_.push_back(name() + " create");
    // A new marker is made on each create, so after a second visit this member names the new one.
    // A test that wants the old marker must copy the pointer before the scene is left.
    marker = testing::probe(&view, 100, 100);
    // Runs after the marker is set, so a hook may animate the marker of the view being built.
    if (onCreate) onCreate(view);
  }
  void show(ScenePhase p) override {
    log_.push_back(name() + (p == ScenePhase::Will ? " show will" : " show did"));
    if (onShow) onShow(p);
  }
  void hide(ScenePhase p) override {
    log_.push_back(name() + (p == ScenePhase::Will ? " hide will" : " hide did"));
    if (onHide) onHide(p);
  }
  void destroy() override { log_.push_back(name() + " destroy"); }

  int creates = 0;  // member state: lives as long as the scene object
  // Shared ownership keeps the probe object readable after its view is released, which is how a
  // test can still ask it whether it was removed.
  std::shared_ptr<testing::Probe> marker;
  // Empty unless a test sets them. Calling an empty std::function throws, hence the check before
  // each call.
  std::function<void(Group&)> onCreate;
  std::function<void(ScenePhase)> onShow, onHide;

 private:
  Log& log_;
};

// Registers A, B and C without making any of them: each factory runs when its scene is first
// visited, and the fixture then notes the object in `made`. Tests drive the engine by hand with
// step() and advance(), and compare what the recorders wrote to the shared log.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing::headlessEngine();
    for (const char* name : {"A", "B", "C"})
      scenes().registerScene(name, [this, name] {
        auto s = std::make_unique<Recorder>(log);
        // The raw pointer is taken before ownership passes to the manager on return. It stays good
        // because the manager keeps one object per name across visits.
        made[name] = s.get();
        return s;
      });
  }
  SceneManager& scenes() { return engine->scenes(); }
  // Throws std::out_of_range for a scene whose factory has not run yet, so visit a scene before
  // configuring it through this.
  Recorder& scene(const std::string& name) { return *made.at(name); }
  // Without an effect a single step carries the whole change through to "show did". Clearing the
  // log afterwards lets a test list only the events it causes itself.
  void enter(const std::string& name) {
    scenes().gotoScene(name);
    engine->step();
    log.clear();
  }

  std::unique_ptr<Engine> engine;
  Log log;
  std::map<std::string, Recorder*> made;
};

TEST_F(Scenes, ASceneChangeRunsItsEventsInOrderAroundTheEffect) {
  enter("A");
  scenes().gotoScene("B", SceneEffect::Fade, 500);
  EXPECT_TRUE(log.empty()) << "nothing happens before the frame ends";
  engine->step();
  EXPECT_EQ(log, (Log{"A hide will", "B create", "B show will"}));
  // The name changes as the effect starts, not when it ends: A is still fading out here.
  EXPECT_EQ(scenes().currentSceneName(), "B");
  log.clear();
  // 480 ms is 20 ms short of the 500 ms fade; the next 40 ms bring the total to 520 and past its
  // end.
  engine->advance(480);
  EXPECT_TRUE(log.empty()) << "the effect is still running";
  engine->advance(40);
  EXPECT_EQ(log, (Log{"A hide did", "A destroy", "B show did"}));
  EXPECT_FALSE(scenes().transitioning());
}

TEST_F(Scenes, TheFirstSceneAlsoFadesIn) {
  scenes().gotoScene("A", SceneEffect::Fade, 300);
  engine->step();
  // With no scene to leave there are no hide events, only the incoming half of the sequence.
  EXPECT_EQ(log, (Log{"A create", "A show will"}));
  EXPECT_EQ(scene("A").view().alpha, 0);
  engine->advance(300);
  EXPECT_EQ(log.back(), "A show did");
  EXPECT_EQ(scene("A").view().alpha, 1);
}

TEST_F(Scenes, LeavingKeepsTheSceneButReleasesItsDisplayTree) {
  enter("A");
  Recorder* first = &scene("A");
  // Copies of the shared pointers, taken before A is left: the scene drops its view then, and its
  // next create overwrites the marker.
  auto oldView = scene("A").viewRef();
  auto oldMarker = scene("A").marker;
  enter("B");
  EXPECT_FALSE(scene("A").hasView());
  EXPECT_TRUE(oldView->removed());
  EXPECT_TRUE(oldMarker->removed());
  EXPECT_EQ(oldView->parent(), nullptr);
  // The one child left is B's view.
  EXPECT_EQ(engine->stage().scenes().numChildren(), 1);

  scenes().gotoScene("A");
  engine->step();
  EXPECT_EQ(&scene("A"), first) << "the same scene object, made once";
  // A and B; C was registered but never visited, so its factory has not run.
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(scene("A").creates, 2) << "its member state lives on";
  EXPECT_NE(scene("A").viewRef(), oldView) << "a fresh view";
  // Without an effect the outgoing scene's "hide did" and destroy still wait until the incoming
  // scene is created and told "show will". The log starts at B's hide because enter("B") cleared
  // it.
  EXPECT_EQ(log, (Log{"B hide will", "A create", "A show will", "B hide did", "B destroy",
                      "A show did"}));
}

// A scene that keeps the picture of its last view in a member (as many games keep their
// objects) still gives it back once left; the cache keeps it within its budget, so coming back
// soon finds it without decoding it again.
TEST(SceneMemory, ALeftScenesPicturesGoBackToTheCacheThoughAMemberHoldsThem) {
  testing::AssetFolder folder;
  folder.solid("big.png", 200, 100, {200, 100, 50, 255});
  EngineConfig cfg = testing::headlessConfig();
  cfg.assetDir = folder.root();
  Engine engine(cfg);
  engine.console().setEcho(false);
  struct Holder : Scene {
    explicit Holder(Display& d) : display(d) {}
    void create(Group& view) override { kept = display.newImage(&view, "big.png"); }
    Display& display;
    std::shared_ptr<Image> kept;
  };
  Holder* holder = nullptr;
  engine.scenes().registerScene("pictures", [&] {
    auto s = std::make_unique<Holder>(engine.display());
    holder = s.get();
    return s;
  });
  engine.scenes().registerScene("empty", [] { return std::make_unique<Scene>(); });

  // The default budget keeps the released picture as idle; a budget of zero drops it as soon as it
  // is given back.
  for (const size_t budget : {Assets::kCacheBudget, size_t{0}}) {
    SCOPED_TRACE(budget);
    engine.assets().setCacheBudget(budget);
    engine.scenes().gotoScene("pictures");
    engine.step();
    // Sampled after the scene has opened, so each pass counts only the decoding done on the way
    // back, whatever the previous pass left in the cache.
    const int decoded = engine.assets().imagesDecoded();
    // A weak pointer, because a shared one held by the test would itself keep the picture alive
    // and the expiry check could not succeed.
    const std::weak_ptr<ImageData> picture = holder->kept->data();
    ASSERT_FALSE(picture.expired());
    engine.scenes().gotoScene("empty");
    engine.step();
    engine.step();
    ASSERT_NE(holder->kept, nullptr) << "the member still holds the object";
    EXPECT_EQ(engine.assets().cacheUse().idle, budget == 0 ? 0 : 1);
    EXPECT_EQ(picture.expired(), budget == 0);
    engine.scenes().gotoScene("pictures");
    engine.step();
    // The count stays the same when the idle picture is found again, and grows by one when the
    // budget of zero forced a new decode.
    EXPECT_EQ(engine.assets().imagesDecoded(), decoded + (budget == 0 ? 1 : 0));
    // Ends the pass on the empty scene. Otherwise the next pass would ask for the scene already
    // shown, and such a request is ignored.
    engine.scenes().gotoScene("empty");
    engine.step();
  }
}

// The pictures a scene asked for while it opened, and in its first moments after it appeared,
// are read ahead when it is asked for again (or named by prepare(), as the menu does when a
// tile is pressed), so its create finds them read; pictures asked for later in the visit are
// not. Its frame is the one of the first visit.
TEST(SceneMemory, ComingBackReadsTheOpeningsPicturesAhead) {
  if (!PictureReader::available()) GTEST_SKIP() << "no threads in this build";
  testing::AssetFolder folder;
  // Neither colour channel overflows: x stops at 119 and y at 89, giving at most 238 and 178. The
  // gradient and partial alpha make a misplaced or wrongly blended picture show up in the frame
  // comparison.
  folder.png("a.png", 120, 90, [](int x, int y) { return testing::Rgba{x * 2, y * 2, 99, 160}; });
  folder.solid("b.png", 60, 60, {10, 200, 30, 255});
  folder.solid("soon.png", 40, 40, {0, 90, 250, 255});
  folder.solid("later.png", 50, 50, {250, 250, 0, 255});
  EngineConfig cfg = testing::headlessConfig();
  cfg.assetDir = folder.root();
  Engine engine(cfg);
  engine.console().setEcho(false);
  engine.assets().setCacheBudget(0);  // a screen left gives every picture back
  struct Pictures : Scene {
    explicit Pictures(Display& d) : display(d) {}
    void create(Group& view) override {
      auto a = display.newImage(&view, "a.png");
      a->x = 300;
      a->y = 200;
      display.newImage(&view, "b.png")->x = 500;
    }
    Display& display;
  };
  engine.scenes().registerScene("pictures",
                                [&] { return std::make_unique<Pictures>(engine.display()); });
  engine.scenes().registerScene("empty", [] { return std::make_unique<Scene>(); });
  // Polls for up to 2000 delays of 1 ms. A failing ASSERT inside a lambda returns from the lambda
  // only; the failure is recorded but the test carries on.
  auto waitForReader = [&] {
    for (int i = 0; i < 2000 && engine.assets().readingAhead() > 0; ++i) SDL_Delay(1);
    ASSERT_EQ(engine.assets().readingAhead(), 0);
  };
  // The pixels are copied out before the surface is freed, so frames from different visits can be
  // compared later.
  auto frame = [&] {
    SDL_Surface* s = engine.renderer().capture(engine.stage());
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(s->pixels),
                               static_cast<uint8_t*>(s->pixels) + s->h * s->pitch);
    SDL_FreeSurface(s);
    return bytes;
  };

  engine.scenes().prepare("pictures");  // never shown: nothing to read ahead
  EXPECT_EQ(engine.assets().readingAhead(), 0);
  engine.scenes().gotoScene("pictures", SceneEffect::Fade, 300);
  engine.step();
  // 400 ms outlasts the 300 ms fade, so the scene has fully appeared and only the two pictures
  // from its create have been decoded.
  engine.advance(400);
  ASSERT_EQ(engine.assets().imagesDecoded(), 2);
  // Its first moments: a picture it adds 100 ms after it appeared (as a first round dealt).
  engine.display().newImage(&engine.scenes().currentScene()->view(), "soon.png")->x = 700;
  // Taken with soon.png added but before later.png, which is the state each return visit below
  // rebuilds before comparing.
  const auto firstVisit = frame();
  // Moves the visit well past its first moments, so that later.png is not counted among the
  // pictures to read ahead.
  engine.advance(1100);
  engine.display().newImage(&engine.scenes().currentScene()->view(), "later.png");
  engine.scenes().gotoScene("empty");
  engine.step();
  engine.step();
  ASSERT_EQ(engine.assets().cacheUse().pictures, 0) << "the pictures left with the screen";

  enum class Way { Prepared, AskedFor, AskedForAndShownAtOnce };
  // The three ways differ in when the reader gets time: before the scene is requested, between the
  // request and the frame that applies it, or not at all before that frame. The last one covers
  // create running while pictures may still be being read.
  for (const Way way : {Way::Prepared, Way::AskedFor, Way::AskedForAndShownAtOnce}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Sampled anew each time because the zero budget drops the pictures between visits, so each
    // pass decodes all three again.
    const int decoded = engine.assets().imagesDecoded();
    if (way == Way::Prepared) {
      engine.scenes().prepare("pictures");
      waitForReader();
      EXPECT_EQ(engine.assets().imagesDecoded(), decoded + 3) << "a, b and soon, not later.png";
    }
    engine.scenes().gotoScene("pictures", SceneEffect::Fade, 300);
    if (way == Way::AskedFor) waitForReader();
    engine.step();
    engine.advance(400);
    engine.display().newImage(&engine.scenes().currentScene()->view(), "soon.png")->x = 700;
    // In the Prepared pass the count had already risen by three before the scene was requested, so
    // reaching the same total here shows that create and the later newImage decoded nothing more.
    EXPECT_EQ(engine.assets().imagesDecoded(), decoded + 3) << "read ahead, not read again";
    EXPECT_TRUE(frame() == firstVisit);
    engine.scenes().gotoScene("empty");
    engine.step();
    engine.step();
  }
}

// One way of leaving a scene: the effect used, and the hide phase in which the outgoing scene
// cancels the app's tweens.
struct CleanupCase {
  SceneEffect effect;
  ScenePhase cleanupPhase;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CleanupCase; without it a failing case would be shown as raw bytes.
void PrintTo(const CleanupCase& c, std::ostream* os) {
  *os << sceneEffectName(c.effect) << ", clean-up at hide "
      << (c.cleanupPhase == ScenePhase::Will ? "will" : "did");
}

// Scenes already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IncomingAnimations : public Scenes, public ::testing::WithParamInterface<CleanupCase> {};

TEST_P(IncomingAnimations, SurviveTheOutgoingScenesCleanUp) {
  const auto [effect, phase] = GetParam();
  TweenHandle outgoing, incomingCreate, incomingShow;
  enter("A");
  // Lasts 5000 ms, far beyond the checks below, so if it is no longer running it was cancelled and
  // did not simply finish.
  outgoing = engine->tweens().to(scene("A").marker, {.x = 900}, {.time = 5000});
  scene("A").onHide = [&](ScenePhase p) {
    if (p == phase) engine->tweens().cancelAll();  // "stops all running transitions of the app"
  };
  scenes().replaceScene("B", [this, &incomingCreate, &incomingShow] {
    auto s = std::make_unique<Recorder>(log);
    // The hooks need the scene after the unique pointer has been moved to the manager, so they
    // capture this raw pointer instead.
    Recorder* raw = s.get();
    made["B"] = raw;
    raw->onCreate = [this, raw, &incomingCreate](Group&) {
      incomingCreate =
          engine->tweens().from(raw->marker, {.alpha = 0}, {.delay = 200, .time = 1000});
    };
    raw->onShow = [this, raw, &incomingShow](ScenePhase p) {
      // Only the "will" phase starts the tween; starting another at "did" would overwrite the
      // handle being checked.
      if (p == ScenePhase::Will)
        incomingShow = engine->tweens().to(raw->marker, {.x = 300}, {.time = 1000});
    };
    return s;
  });
  scenes().gotoScene("B", effect, 500);
  // At 600 ms the 500 ms effect is over and both hide phases have passed. The tweens end about
  // 1000 ms (show) and 1200 ms (create, with its delay) after they start, so both must still be
  // running. The further 1000 ms carry both to their ends.
  engine->advance(600);
  EXPECT_FALSE(engine->tweens().running(outgoing));
  EXPECT_TRUE(engine->tweens().running(incomingCreate));
  EXPECT_TRUE(engine->tweens().running(incomingShow));
  engine->advance(1000);
  EXPECT_EQ(scene("B").marker->alpha, 1);
  EXPECT_EQ(scene("B").marker->x, 300);
  // Outside a scene change, cancelAll stops everything again.
  engine->tweens().to(scene("B").marker, {.x = 0}, {.time = 1000});
  // The count of one is the tween just made, so none of the earlier ones is still alive.
  EXPECT_EQ(engine->tweens().cancelAll(), 1);
}

// The "did" cases are the demanding ones: by then the incoming scene has run create and "show
// will", so its tweens already exist when cancelAll is called. At "will" they have yet to be made.
INSTANTIATE_TEST_SUITE_P(Effects, IncomingAnimations,
                         ::testing::Values(CleanupCase{SceneEffect::None, ScenePhase::Will},
                                           CleanupCase{SceneEffect::None, ScenePhase::Did},
                                           CleanupCase{SceneEffect::Fade, ScenePhase::Will},
                                           CleanupCase{SceneEffect::Fade, ScenePhase::Did},
                                           CleanupCase{SceneEffect::ZoomInOutFade,
                                                       ScenePhase::Did}));

TEST_F(Scenes, HeldTimersAndListenersStopWhenTheSceneHides) {
  enter("A");
  int timerFires = 0, frames = 0, readings = 0, unheldFires = 0;
  scene("A").performWithDelay(1000, [&] { ++timerFires; });
  scene("A").addFrameListener([&](const FrameEvent&) { ++frames; });
  scene("A").addAccelerometerListener([&](const AccelerometerEvent&) { ++readings; });
  // The control: the same delay without an owner, showing that time really passed the point at
  // which the held timer would have fired.
  engine->timers().performWithDelay(1000, [&] { ++unheldFires; });  // nobody holds this one
  engine->advance(500);
  EXPECT_GT(frames, 0);
  EXPECT_GT(readings, 0);
  EXPECT_EQ(scene("A").heldCount(), 3);
  scenes().gotoScene("B", SceneEffect::Fade, 800);
  engine->step();
  // Read after the step in which A hides, since its listeners may still run earlier in that same
  // frame.
  const int framesAtHide = frames, readingsAtHide = readings;
  engine->advance(2000);
  EXPECT_EQ(timerFires, 0) << "cancelled at hide will, before the fade even ends";
  EXPECT_EQ(frames, framesAtHide);
  EXPECT_EQ(readings, readingsAtHide);
  EXPECT_EQ(unheldFires, 1);
  EXPECT_EQ(scene("A").heldCount(), 0);
}

TEST_F(Scenes, RequestsMadeDuringAFrameApplyWhenItEnds) {
  enter("A");
  std::string seenInside;
  engine->timers().performWithDelay(100, [&] {
    scenes().gotoScene("B");
    seenInside = scenes().currentSceneName();
  });
  engine->advance(100);
  EXPECT_EQ(seenInside, "A");
  EXPECT_EQ(scenes().currentSceneName(), "B");
}

TEST_F(Scenes, ASceneNotReadyWaitsWithTheRequestsAfterIt) {
  enter("A");
  bool ready = false;
  std::vector<std::string> asked;
  scenes().setReadiness([&](const std::string& name) {
    // Noting the names asked about shows that the queue stops at B.
    asked.push_back(name);
    return name != "B" || ready;
  });
  scenes().gotoScene("B");
  scenes().gotoScene("C");
  engine->advance(100);
  EXPECT_EQ(scenes().currentSceneName(), "A");
  EXPECT_TRUE(scenes().hasPending());
  EXPECT_EQ(std::count(log.begin(), log.end(), "B create"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "C create"), 0);  // C keeps its turn after B
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "B");
  ready = true;
  engine->advance(1100);
  EXPECT_EQ(scenes().currentSceneName(), "C");
  EXPECT_LT(std::find(log.begin(), log.end(), "B create"),
            std::find(log.begin(), log.end(), "C create"));
}

TEST_F(Scenes, TheSameSceneIsNeverEnteredTwice) {
  enter("A");
  // The back key and a hand-over timer both ask for B in one frame; then again mid-fade.
  scenes().gotoScene("B", SceneEffect::Fade, 500);
  scenes().gotoScene("B", SceneEffect::Fade, 500);
  engine->advance(200);
  // 200 ms into a 500 ms fade B is already the current scene, so this request must be dropped, not
  // cut the fade short.
  scenes().gotoScene("B");
  engine->advance(800);
  EXPECT_EQ(std::count(log.begin(), log.end(), "B create"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "B show did"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A hide did"), 1);
  scenes().gotoScene("B");
  engine->step();
  // The log has not been cleared since B was first requested, so a count of one covers all four
  // requests.
  EXPECT_EQ(std::count(log.begin(), log.end(), "B show will"), 1);
}

TEST_F(Scenes, ARequestDuringAnEffectFinishesThatEffectFirst) {
  enter("A");
  scenes().gotoScene("B", SceneEffect::Fade, 500);
  engine->advance(100);
  log.clear();
  scenes().gotoScene("C", SceneEffect::Fade, 500);
  engine->step();
  // The unfinished fade is completed at once: A gets its closing events and B its "show did"
  // before B is asked to hide, so no scene misses a phase.
  EXPECT_EQ(log, (Log{"A hide did", "A destroy", "B show did", "B hide will", "C create",
                      "C show will"}));
}

TEST_F(Scenes, RequestsMadeByEventsWaitForTheNextFrame) {
  // Two scenes that send each other away at once cannot lock the frame up.
  enter("A");
  int bounces = 0;
  scenes().replaceScene("B", [this, &bounces] {
    auto s = std::make_unique<Recorder>(log);
    s->onShow = [this, &bounces](ScenePhase p) {
      // The cap keeps a failing run finite. If requests made by events were applied within the
      // same frame, the scenes would bounce until the count reached 100 instead of stopping at 1.
      if (p == ScenePhase::Did && ++bounces < 100) scenes().gotoScene("A");
    };
    made["B"] = s.get();
    return s;
  });
  // Set after A was entered, so A's own first "show did" does not send it away.
  scene("A").onShow = [this](ScenePhase p) {
    if (p == ScenePhase::Did) scenes().gotoScene("B");
  };
  scenes().gotoScene("B");
  engine->step();
  EXPECT_EQ(bounces, 1);
  EXPECT_TRUE(scenes().hasPending());
}

TEST_F(Scenes, ReleaseViewOfAnotherSceneKeepsItsState) {
  enter("A");
  enter("B");
  EXPECT_EQ(scenes().previousSceneName(), "A");
  scenes().releaseView("B");  // on screen: refused
  EXPECT_TRUE(scene("B").hasView());
  scenes().gotoScene("A");
  engine->step();
  EXPECT_FALSE(scene("B").hasView());  // leaving released it already
  EXPECT_EQ(scene("B").creates, 1);
}

TEST_F(Scenes, UnknownNamesAreAnError) {
  // The name is checked when the request is made, so the caller gets the exception and not a later
  // frame.
  EXPECT_THROW(scenes().gotoScene("nowhere"), std::invalid_argument);
  EXPECT_THROW(scenes().showOverlay("nowhere"), std::invalid_argument);
  EXPECT_THROW(scene("A"), std::out_of_range);  // never made: the factory runs on first visit
}

TEST_F(Scenes, FadeLooksAsItShouldHalfwayAndEndsClean) {
  enter("A");
  scenes().gotoScene("B", SceneEffect::Fade, 400);
  engine->step();
  // The fade spends its first 200 ms on the outgoing view and the last 200 ms on the incoming one.
  // After 100 ms A is at half alpha; after 300 ms B is 100 ms into its own half.
  engine->advance(100);  // a quarter of the way: A half faded, B not yet in
  EXPECT_NEAR(scene("A").view().alpha, 0.5f, 0.05f);
  EXPECT_EQ(scene("B").view().alpha, 0);
  engine->advance(200);  // three quarters: A gone, B half in
  EXPECT_NEAR(scene("B").view().alpha, 0.5f, 0.05f);
  engine->advance(200);
  EXPECT_EQ(scene("B").view().alpha, 1);
}

class ZoomEffects : public Scenes, public ::testing::WithParamInterface<SceneEffect> {};

TEST_P(ZoomEffects, TurnAndZoomAboutTheCanvasCentreAndRestoreTheView) {
  enter("A");
  scenes().gotoScene("B", GetParam(), 600);
  engine->step();
  // Five samples at 100 ms steps stay inside the 600 ms effect; the 200 ms after the loop take it
  // past its end.
  for (int i = 0; i < 5; ++i) {
    engine->advance(100);
    for (const char* name : {"A", "B"}) {
      if (!scene(name).hasView()) continue;
      // (480, 360) is the centre of the canvas. A view scaled or turned about any other point
      // would carry it elsewhere, so its staying put proves the pivot.
      const Vec2 c = scene(name).view().localToContent({480, 360});
      EXPECT_NEAR(c.x, 480, 0.05) << name;
      EXPECT_NEAR(c.y, 360, 0.05) << name;
    }
  }
  engine->advance(200);
  // Compared exactly, because a scene left with a slight offset, scale or turn would be drawn that
  // way for its whole visit.
  const Group& v = scene("B").view();
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.xScale, 1);
  EXPECT_EQ(v.rotation, 0);
  EXPECT_EQ(v.alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoomEffects,
                         ::testing::Values(SceneEffect::ZoomInOutFade, SceneEffect::ZoomOutInFade,
                                           SceneEffect::ZoomOutInFadeRotate,
                                           SceneEffect::CrossFade));

TEST_F(Scenes, ALeavingSceneTakesNoTouches) {
  enter("A");
  int touches = 0;
  scene("A").marker->touchListener = [&](TouchEvent&) {
    ++touches;
    return true;
  };
  scenes().gotoScene("B", SceneEffect::CrossFade, 1000);
  engine->step();
  // B's marker is made just like A's and could take the touch itself, which would hide whether A
  // still accepts one.
  scene("B").marker->visible = false;
  engine->input().pushTouch(TouchPhase::Began, 100, 100);
  engine->step();
  EXPECT_EQ(touches, 0);
}

TEST(SceneEffects, NamesRoundTrip) {
  for (auto e :
       {SceneEffect::None, SceneEffect::Fade, SceneEffect::CrossFade, SceneEffect::ZoomInOutFade,
        SceneEffect::ZoomOutInFade, SceneEffect::ZoomOutInFadeRotate})
    EXPECT_EQ(sceneEffectByName(sceneEffectName(e)), e);
  // An unknown effect name gives an empty optional, unlike an unknown scene name, which throws.
  EXPECT_FALSE(sceneEffectByName("slideLeft").has_value());
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// Registering and replacing are kept apart so that a name used twice by mistake, or a misspelt
// replacement, is reported at the call. Replacing works before the first visit, as here, which is
// how other tests swap in their own B.
TEST(SceneNames, RegisteringANameTwiceIsAnErrorAndReplacingNeedsARegisteredName) {
  auto engine = testing::headlessEngine();
  SceneManager& scenes = engine->scenes();
  auto blank = [] { return std::make_unique<Scene>(); };
  scenes.registerScene("menu", blank);
  EXPECT_THROW(scenes.registerScene("menu", blank), std::logic_error);
  EXPECT_NO_THROW(scenes.replaceScene("menu", blank));
  EXPECT_THROW(scenes.replaceScene("nowhere", blank), std::logic_error);
}

}  // namespace
}  // namespace pk
