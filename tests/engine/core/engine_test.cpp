// The engine's frame: virtual time, the order of the work in one frame, and that the same seed
// and the same input give the same run.
#include "engine/core/engine.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine_fixture.hpp"
#include "probe.hpp"

namespace pk {
namespace {

// Runs whole engines and checks what a frame does: how virtual time advances, in which order
// input, timers, transitions, listeners and scene changes take effect, and whether a run can be
// repeated. Most tests drive a headless engine through advance() or step(), so no real time is
// involved. The windowed tests instead hand control to runWindowed(), which paces frames by the
// wall clock until a quit is requested.
TEST(Engine, IsUsableInAFewLines) {
  EngineConfig cfg;
  cfg.headless = true;
  cfg.dataDir = testing::headlessConfig().dataDir;
  Engine e(cfg);
  e.console().setEcho(false);
  e.advance(1000);
  EXPECT_EQ(e.clock().now(), 1000);
  EXPECT_EQ(e.clock().frames(), 60u);
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
}

TEST(Engine, ShortWaitsAddUpToVirtualTimeNotToFrames) {
  auto e = testing::headlessEngine();
  // Each wait is shorter than a frame of about 16.7 ms. Rounding every wait up to a whole frame
  // would give about 1667 ms in total, and dropping the remainders would give 0.
  for (int i = 0; i < 100; ++i) e->advance(10);
  EXPECT_NEAR(e->clock().now(), 1000, e->frameMs());
  EXPECT_GE(e->clock().now(), 1000);
}

TEST(Engine, ThirtyFramesASecondWhereAsked) {
  auto e = testing::headlessEngine();
  e->setFrameRate(30);
  e->advance(1000);
  EXPECT_EQ(e->clock().frames(), 30u);
  EXPECT_EQ(e->frameRate(), 30);
}

TEST(Engine, AFrameDoesItsWorkInTheDocumentedOrder) {
  auto e = testing::headlessEngine();
  std::vector<std::string> log;
  class Logged : public Scene {
   public:
    // The scene writes to the test's own vector by reference, so its entry falls in order among
    // the others.
    explicit Logged(std::vector<std::string>& l) : log(l) {}
    void show(ScenePhase p) override {
      if (p == ScenePhase::Did) log.push_back("scene change");
    }
    std::vector<std::string>& log;
  };
  e->scenes().registerScene("next", [&] { return std::make_unique<Logged>(log); });
  auto obj = testing::probe(&e->stage().scenes(), 100, 100);
  obj->touchListener = [&](TouchEvent&) {
    log.push_back("touch");
    return true;
  };
  e->input().addKeyHandler([&](const KeyEvent&) {
    log.push_back("key");
    return true;
  });
  e->input().addAccelerometerListener([&](const AccelerometerEvent& r) {
    // Listeners may hear of earlier frames too; the time check keeps only the frame under test in
    // the log.
    if (r.time == 100) log.push_back("tilt");
  });
  e->timers().performWithDelay(100, [&] {
    log.push_back("timer");
    // The change is asked for in the timer step, yet its entry is expected last: the new scene
    // appears only after the transitions and frame listeners have run.
    e->scenes().gotoScene("next");
  });
  e->tweens().to(obj, {.alpha = 0.5f},
                 {.time = 100, .onComplete = [&] { log.push_back("transition"); }});
  e->frameListeners().add([&](const FrameEvent& f) {
    if (f.time == 100) log.push_back("frame listener");
  });
  // Five frames reach about 83.3 ms, so the timer and the transition, both due at 100 ms, are
  // still waiting when the sixth frame is stepped.
  e->advance(e->frameMs() * 5);
  e->input().pushTouch(TouchPhase::Began, 100, 100);
  e->input().pushKey("back", "down");
  e->step();  // the frame at 100 ms
  EXPECT_EQ(log, (std::vector<std::string>{"touch", "key", "tilt", "timer", "transition",
                                           "frame listener", "scene change"}));
}

TEST(Engine, AStepInsideAFrameIsRefused) {
  auto e = testing::headlessEngine();
  bool threw = false;
  e->timers().performWithDelay(10, [&] {
    // The exception is caught inside the callback, so the outer advance() can finish and the flag
    // carries the result out.
    try {
      e->step();
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  e->advance(100);
  EXPECT_TRUE(threw);
}

TEST(Engine, TheCalendarComesFromTheConfigurationAndRunsOn) {
  auto e = testing::headlessEngine();
  EXPECT_EQ(e->clock().date(), (CalendarDate{2024, 5, 10}));
  EngineConfig bad = testing::headlessConfig();
  bad.date = "2024-13-01";
  EXPECT_THROW(Engine{bad}, std::invalid_argument);
}

// A little game: scenes that place random objects, move them with transitions and timers of
// random length, and take a few touches. Returns a trace of everything that ended up on stage.
std::string playRun(uint64_t seed) {
  auto e = testing::headlessEngine(seed);
  class Busy : public Scene {
   public:
    void create(Group& root) override {
      Engine& en = engine();
      for (int i = 0; i < 5; ++i) {
        auto p = testing::probe(&root, float(en.random().between(0, 960)),
                                float(en.random().between(0, 720)), 50, 50);
        // The listener captures a raw pointer because the probe owns the listener; a shared
        // pointer here would form a cycle and keep the probe alive for good.
        p->touchListener = [raw = p.get(), &en](TouchEvent&) {
          raw->rotation += float(en.random().between(1, 90));
          return true;
        };
        en.tweens().to(p, {.x = float(en.random().between(0, 960))},
                       {.time = double(en.random().between(100, 900)), .easing = easing::outQuad});
      }
      performWithDelay(
          double(en.random().between(50, 400)),
          [this] {
            auto& en = engine();
            testing::probe(&this->view(), float(en.random().unit() * 960), 10);
          },
          5);
    }
  };
  e->scenes().registerScene("busy", [] { return std::make_unique<Busy>(); });
  e->scenes().gotoScene("busy", SceneEffect::Fade, 300);
  e->advance(1000);
  for (int i = 0; i < 10; ++i) {
    // The touches walk down a diagonal from (0, 0) to (810, 630). A hit draws another random
    // number, so even the listeners affect the rest of the run.
    e->input().pushTouch(TouchPhase::Began, float(i * 90), float(i * 70));
    e->advance(50);
  }
  e->advance(2000);
  std::ostringstream out;
  const Group& view = e->scenes().currentScene()->view();
  // Positions and rotations go into the trace in child order, so a different order on stage also
  // counts as a different run.
  for (const auto& c : view.children()) out << c->x << "," << c->y << "," << c->rotation << ";";
  return out.str();
}

TEST(Engine, TheSameSeedAndInputGiveTheSameRun) {
  // The third run guards against a trace that ignores the seed, which would make the equality
  // below meaningless.
  const std::string a = playRun(7), b = playRun(7), other = playRun(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  EXPECT_FALSE(a.empty());
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// An engine with a real window: the dummy video driver gives one that is invisible. Null, with
// the reason in `whyNot`, on a machine that gives no window.
std::unique_ptr<Engine> windowedEngine(std::string& whyNot) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EngineConfig cfg = testing::headlessConfig();
  cfg.headless = false;
  try {
    auto e = std::make_unique<Engine>(cfg);
    e->console().setEcho(false);
    return e;
  } catch (const std::exception& ex) {
    whyNot = ex.what();
    return nullptr;
  }
}

TEST(EngineWindowed, RunsFramesFromTheWallClockDeliversWindowEventsAndEndsOnQuit) {
  std::string whyNot;
  std::unique_ptr<Engine> e = windowedEngine(whyNot);
  if (!e) GTEST_SKIP() << "no window on this machine: " << whyNot;
  auto catcher = testing::probe(&e->stage().scenes(), 480, 360, 4000, 4000);
  int touches = 0;
  catcher->touchListener = [&](TouchEvent& t) {
    if (t.phase == TouchPhase::Began) ++touches;
    return true;
  };
  e->timers().performWithDelay(150, [&] { e->requestQuit(); });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 100;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  const uint64_t start = SDL_GetTicks64();
  EXPECT_EQ(e->runWindowed(), 0);
  const uint64_t took = SDL_GetTicks64() - start;
  EXPECT_TRUE(e->quitRequested());
  EXPECT_EQ(touches, 1);
  EXPECT_GE(e->clock().now(), 150);
  EXPECT_GE(took, 100u) << "frames are paced by the wall clock";
}

TEST(EngineWindowed, AHeadlessEngineHasNoWindowToRun) {
  auto e = testing::headlessEngine();
  EXPECT_EQ(e->runWindowed(), 1);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// Every change of the screen's shape comes through Engine::resize: the frame takes the new
// size, the listener hears of each real change once, and a layout held at the old shape is
// shown whole inside the new one.
TEST(Engine, ResizeGivesTheFrameItsSizeAndTellsTheListenerOfEachChange) {
  auto e = testing::headlessEngine();
  int heard = 0;
  e->setScreenListener([&] { ++heard; });
  ASSERT_TRUE(e->resize(1024, 768));
  EXPECT_EQ(e->renderer().pixelWidth(), 1024);
  EXPECT_EQ(e->renderer().pixelHeight(), 768);
  EXPECT_EQ(heard, 1);
  ASSERT_TRUE(e->resize(1024, 768));
  EXPECT_EQ(heard, 1) << "the same size is no change";
  SDL_Surface* frame = e->renderer().capture(e->stage());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->w, 1024);
  EXPECT_EQ(frame->h, 768);
  SDL_FreeSurface(frame);
  EXPECT_THROW(e->resize(0, 768), std::invalid_argument);

  // A 16:9 layout held on the 4:3 screen: its visible area -160..1120 spans the width.
  e->renderer().setLayoutSize(1280, 720);
  EXPECT_FALSE(e->renderer().layoutFollowsScreen());
  const Letterbox lb = e->renderer().letterbox();
  EXPECT_FLOAT_EQ(lb.left, -160);
  EXPECT_FLOAT_EQ(lb.right, 1120);
  EXPECT_FLOAT_EQ(lb.scale, 0.8f);
  EXPECT_NEAR(e->renderer().canvasToPixel({-160, 0}).x, 0, 0.01);
  EXPECT_NEAR(e->renderer().canvasToPixel({1120, 720}).y, 96 + 576, 0.01);
  EXPECT_NEAR(e->renderer().pixelToCanvas({512, 384}).x, 480, 0.01);
  e->renderer().setLayoutSize(0, 0);
  EXPECT_TRUE(e->renderer().layoutFollowsScreen());
  EXPECT_FLOAT_EQ(e->renderer().letterbox().left, 0);
}

// A window resized by the window system (here by SDL itself, as a drag of its edge would)
// reaches the same screen listener as Engine::resize, with the window's new pixels.
TEST(EngineWindowed, AWindowResizedByTheWindowSystemTellsTheScreenListener) {
  std::string whyNot;
  std::unique_ptr<Engine> e = windowedEngine(whyNot);
  if (!e) GTEST_SKIP() << "no window on this machine: " << whyNot;
  std::vector<std::pair<int, int>> heard;
  e->setScreenListener([&] {
    heard.push_back({e->renderer().pixelWidth(), e->renderer().pixelHeight()});
  });
  e->timers().performWithDelay(50, [&] { SDL_SetWindowSize(e->renderer().window(), 1024, 768); });
  e->timers().performWithDelay(250, [&] { e->requestQuit(); });
  EXPECT_EQ(e->runWindowed(), 0);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (std::pair<int, int>{1024, 768}));
}

}  // namespace
}  // namespace pk
