// The base of every scenario test: a fresh headless App on the generated asset tree (or any
// asset folder) and a throw-away data folder, driven as a child drives the game. It runs
// frames until something holds, waits for a scene or an overlay to be shown, touches, taps and
// drags in canvas units, finds scenes and overlays by name and type, and reads what was heard
// and what was stored. A game's fixture derives from it and adds only its own look-ups.
//
//   class MazeTest : public Scenario {};
//   TEST_F(MazeTest, ...) { start(); untilShown("intro"); tapOn(...); ... }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/group.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/app_helpers.hpp"
#include "support/temp_dir.hpp"

namespace pimka::testing {

// The three screen shapes every screen is checked on.
struct Screen {
  const char* name;
  int width, height;
};
inline void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}
inline constexpr Screen kFourByThree{"4:3", 1024, 768};
inline constexpr Screen kSixteenByNine{"16:9", 1280, 720};
inline constexpr Screen kTwentyOneByNine{"21:9", 2560, 1080};

class Scenario : public ::testing::Test {
 protected:
  // Start-up to the menu on screen: logo 6000 ms, splash fade 300 ms + 6000 ms, menu 500 ms.
  static constexpr double kToMenuMs = 13000;

  // Headless options on the generated asset tree and this test's data folder.
  AppOptions options(Screen screen = kSixteenByNine, uint64_t seed = 5,
                     const std::string& date = "2024-05-17") const {
    AppOptions o;
    o.headless = true;
    o.dataDir = data_.path();
    o.assetDir = PIMKA_TEST_ASSET_DIR;
    o.seed = seed;
    o.date = date;
    o.locale = "en_US";
    o.width = screen.width;
    o.height = screen.height;
    o.echoConsole = false;
    return o;
  }
  // A fresh App (the one before it is gone first, so runs on one data folder follow each
  // other like runs of the game on one device).
  App& start(AppOptions o, SceneTable table = sceneTable()) {
    app_.reset();
    app_ = std::make_unique<App>(std::move(o), std::move(table));
    return *app_;
  }
  App& start(Screen screen = kSixteenByNine) { return start(options(screen)); }
  void stop() { app_.reset(); }

  App& app() { return *app_; }
  pk::Engine& engine() { return app_->engine(); }
  Globals& g() { return app_->globals(); }

  // --- time ---
  double now() { return engine().clock().now(); }
  void advance(double ms) { engine().advance(ms); }
  void advanceTo(double t) {
    if (t > now()) engine().advance(t - now());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().step();
  }
  // Runs frames until `done` holds (true) or `maxMs` have passed (false).
  bool runUntil(const std::function<bool()>& done, double maxMs) {
    const double until = now() + maxMs;
    while (!done()) {
      if (now() >= until) return false;
      engine().step();
    }
    return true;
  }
  // Runs until scene `name` is on screen with its entrance over (its "did show" has run);
  // the time then. Fails the test when it never comes.
  double untilShown(const std::string& name, double maxMs = 20000) {
    EXPECT_TRUE(runUntil([&] { return scene() == name && settled(); }, maxMs))
        << name << " never appeared";
    return now();
  }
  // The same for overlay `name`.
  double untilOverlay(const std::string& name, double maxMs = 5000) {
    EXPECT_TRUE(runUntil([&] { return overlayName() == name && settled(); }, maxMs))
        << "the overlay " << name << " never appeared";
    return now();
  }
  bool settled() { return !engine().scenes().transitioning() && !engine().scenes().hasPending(); }

  // --- scenes ---
  std::string scene() { return engine().scenes().currentSceneName(); }
  std::string overlayName() { return engine().scenes().overlayName(); }
  // Scene `name` as made in this run (null before its first visit or of another type).
  template <class S>
  S* sceneAs(const std::string& name) {
    return dynamic_cast<S*>(engine().scenes().find(name));
  }
  template <class S>
  S* overlayAs() {
    return dynamic_cast<S*>(engine().scenes().overlay());
  }
  // Goes to a registered scene with no effect and runs the frame that enters it.
  template <class S>
  S& enter(const std::string& name) {
    engine().scenes().gotoScene(name);
    engine().step();
    auto* s = dynamic_cast<S*>(engine().scenes().currentScene());
    EXPECT_NE(s, nullptr) << name << " is not on screen";
    return *s;
  }

  // --- touches, in canvas units; each phase runs the frame that delivers it ---
  void touch(pk::TouchPhase phase, float x, float y, int id = 0) {
    engine().input().pushTouch(phase, x, y, id);
    engine().step();
  }
  void tap(float x, float y, int id = 0) {
    touch(pk::TouchPhase::Began, x, y, id);
    touch(pk::TouchPhase::Ended, x, y, id);
  }
  // Began at the first point, a move every frame along the line for `ms`, ended at the second.
  void drag(float x0, float y0, float x1, float y1, double ms = 300, int id = 0,
            bool release = true) {
    touch(pk::TouchPhase::Began, x0, y0, id);
    const double from = now(), frame = 1000.0 / 60;
    for (double t = frame; t < ms; t += frame) {
      const auto k = static_cast<float>((now() - from + frame) / ms);
      touch(pk::TouchPhase::Moved, x0 + (x1 - x0) * std::min(k, 1.0f),
            y0 + (y1 - y0) * std::min(k, 1.0f), id);
    }
    touch(pk::TouchPhase::Moved, x1, y1, id);
    if (release) touch(pk::TouchPhase::Ended, x1, y1, id);
  }
  static pk::Vec2 centreOf(const pk::DisplayObject& obj) {
    const pk::Bounds b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  void tapOn(const pk::DisplayObject& obj, int id = 0) {
    const pk::Vec2 c = centreOf(obj);
    tap(c.x, c.y, id);
  }
  // The first shown object on stage named `name` (scenes, overlays, the gate), or null.
  pk::DisplayRef named(const std::string& name) {
    for (pk::Group* layer :
         {&engine().stage().alerts(), &engine().stage().overlays(), &engine().stage().scenes()}) {
      if (auto found = layer->find(name)) return found;
    }
    return nullptr;
  }
  // Taps the centre of the object named `name`; fails the test when there is none.
  void tapNamed(const std::string& name, int id = 0) {
    auto obj = named(name);
    ASSERT_NE(obj, nullptr) << "nothing on stage is named " << name;
    tapOn(*obj, id);
  }
  void dragOnto(const pk::DisplayObject& obj, pk::Vec2 to, double ms = 300, int id = 0) {
    const pk::Vec2 c = centreOf(obj);
    drag(c.x, c.y, to.x, to.y, ms, id);
  }

  // Answers an open grown-ups' gate as an adult (the number it asks for) or as a child who
  // guesses (another number), by tapping it.
  void answerGate(bool right = true) {
    GrownUpGate& gate = app().gate();
    ASSERT_TRUE(gate.isOpen()) << "no grown-ups' gate is open";
    for (int n : gate.choices()) {
      if ((n == gate.target()) == right) {
        tapNamed("gateNumber" + std::to_string(n));
        return;
      }
    }
  }

  // --- what was heard, printed and stored ---
  int plays(const std::string& path) const { return playsOf(*app_, path); }
  int stopAlls() const { return stopAllsOf(*app_); }
  int lines(const std::string& line) const { return countLine(app_->engine().console(), line); }
  // The profile as written to disk (not the copy in memory); an empty object before any.
  nlohmann::json storedProfile() const { return storedProfileIn(data_); }
  int storedBalance() const { return storedProfile().value("numMonedas", -1); }

  TempDir data_;
  std::unique_ptr<App> app_;
};

}  // namespace pimka::testing
