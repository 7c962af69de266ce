// The base of every scenario test: a fresh headless App on the generated asset tree (or any
// asset folder) and a throw-away data folder, driven as a child drives the game. It runs
// frames until something holds, waits for a scene or an overlay to be shown (a wait that never
// comes true fails the test there and stops it), opens a game from the menu by its tile (and
// its level page), touches, taps and drags in canvas units (by point, object or name; drags by
// time or by steps), finds scenes and overlays by name and type, and reads what was heard and
// what was stored. A game's fixture derives from it and adds only its own look-ups.
//
//   class MazeTest : public Scenario {};
//   TEST_F(MazeTest, ...) { start(); untilShown("intro"); tapOn(...); ... }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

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
#include "menu/menu_scene.hpp"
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
inline constexpr Screen kTwentyOneByNinePhone{"21:9 phone", 2520, 1080};
// A screen's size as the name of a parameterised case ("1280x720"), for any parameter with
// a width and a height.
struct SizeName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
  }
};
inline constexpr SizeName sizeName{};

// Each game of the catalog on level 1 and then on the levels `more` lists for its scene, in
// the catalog's order: the cases of a check that visits every game.
inline std::vector<std::pair<const GameInfo*, int>> gameLevels(
    const std::vector<GameInfo>& rows, const std::map<std::string, std::vector<int>>& more) {
  std::vector<std::pair<const GameInfo*, int>> cases;
  for (const GameInfo& game : rows) {
    cases.push_back({&game, 1});
    if (auto it = more.find(game.scene); it != more.end()) {
      for (int level : it->second) cases.push_back({&game, level});
    }
  }
  return cases;
}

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
  // Runs frames until `done` holds; when it has not after `maxMs`, records a fatal failure
  // naming `what` at the caller's line and stops the test there (an exception gtest takes as
  // a failure already reported), so nothing after it runs on a state that never came.
  void waitFor(const std::function<bool()>& done, double maxMs, const std::string& what,
               std::source_location where = std::source_location::current()) {
    if (runUntil(done, maxMs)) return;
    const std::string message =
        "waited " + std::to_string(static_cast<int>(maxMs)) + " ms for " + what + " in vain";
    ::testing::internal::AssertHelper(::testing::TestPartResult::kFatalFailure, where.file_name(),
                                      static_cast<int>(where.line()), message.c_str()) =
        ::testing::Message();
    throw ::testing::AssertionException(
        ::testing::TestPartResult(::testing::TestPartResult::kFatalFailure, where.file_name(),
                                  static_cast<int>(where.line()), message.c_str()));
  }
  // `object`, or a fatal failure naming `what` that stops the test when it is null.
  template <class T>
  static T& need(T* object, const std::string& what,
                 std::source_location where = std::source_location::current()) {
    if (object) return *object;
    const std::string message = what + " is not there";
    ::testing::internal::AssertHelper(::testing::TestPartResult::kFatalFailure, where.file_name(),
                                      static_cast<int>(where.line()), message.c_str()) =
        ::testing::Message();
    throw ::testing::AssertionException(
        ::testing::TestPartResult(::testing::TestPartResult::kFatalFailure, where.file_name(),
                                  static_cast<int>(where.line()), message.c_str()));
  }
  // Runs until scene `name` is on screen with its entrance over (its "did show" has run);
  // the time then. Stops the test when it never comes.
  double untilShown(const std::string& name, double maxMs = 20000,
                    std::source_location where = std::source_location::current()) {
    waitFor([&] { return scene() == name && settled(); }, maxMs, name + " on screen", where);
    return now();
  }
  // The same for overlay `name`.
  double untilOverlay(const std::string& name, double maxMs = 5000,
                      std::source_location where = std::source_location::current()) {
    waitFor([&] { return overlayName() == name && settled(); }, maxMs, "the overlay " + name,
            where);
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
    return need(dynamic_cast<S*>(engine().scenes().currentScene()), name + " on screen");
  }

  // --- the road into a game, as a child takes it ---
  MenuScene* menu() { return sceneAs<MenuScene>("intro"); }
  // From start-up to the menu shown at least once.
  void untilMenu(double maxMs = 20000) {
    waitFor([&] { return menu() && menu()->showings() > 0; }, maxMs, "the menu");
  }
  // The menu, its tiles grown in, `beforeTap` (a change to the records in memory, if any),
  // then main tile `tile` tapped; returns once `sceneName` is the scene and `ready` holds.
  void openTile(int tile, const std::string& sceneName, const std::function<bool()>& ready = {},
                double maxMs = 3000, const std::function<void()>& beforeTap = {}) {
    untilMenu();
    advance(3000);  // the tiles have grown in
    if (beforeTap) beforeTap();
    tapOn(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    waitFor([&] { return scene() == sceneName && (!ready || ready()); }, maxMs,
            sceneName + " opened from tile " + std::to_string(tile));
  }
  // The same, then level tile `level` of the tile's page `page`.
  void openTileLevel(int tile, int page, int level, const std::string& sceneName,
                     const std::function<bool()>& ready = {}, double maxMs = 4000) {
    untilMenu();
    advance(3000);  // the tiles have grown in
    tapAt(*menu()->mainTiles().at(static_cast<size_t>(tile - 1)).group);
    advance(1500);  // the spring, then the page comes in
    EXPECT_EQ(menu()->openPage(), page);
    tapAt(*menu()->pageTiles(page).at(static_cast<size_t>(level - 1)).group);
    waitFor([&] { return scene() == sceneName && (!ready || ready()); }, maxMs,
            sceneName + " level " + std::to_string(level) + " opened from tile " +
                std::to_string(tile));
  }
  // Straight into `sceneName` once the menu is there, as the menu's launch step does after it
  // has set the records (`prepare`); returns once `ready` (if any) holds.
  void openStraight(const std::string& sceneName, const std::function<void(Globals&)>& prepare,
                    const std::function<bool()>& ready = {}, double maxMs = 3000) {
    untilMenu();
    if (prepare) prepare(g());
    engine().scenes().gotoScene(sceneName, pk::SceneEffect::Fade, 500);
    waitFor([&] { return scene() == sceneName && (!ready || ready()); }, maxMs,
            sceneName + " entered");
  }

  // Into `sceneName` at `level` as the menu's launch step goes there (the tile, the level and
  // the round in the records, and LEVELS for a game that resumes from it); whether its
  // entrance ended within 3000 ms.
  bool launch(const std::string& sceneName, int tile, int level) {
    Globals& gl = g();
    gl.nJuego = tile;
    gl.nEscena = level;
    gl.nivel = level;
    const GameInfo* info = app().games().byScene(sceneName);
    if (info && info->levelList == "LEVELS") {
      app().records().setSettingsListEntry(gl.TablaSettings, "LEVELS", tile, level - 1);
    }
    engine().scenes().gotoScene(sceneName, pk::SceneEffect::Fade, 500);
    return runUntil([&] { return scene() == sceneName && settled(); }, 3000);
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
  void tap(pk::Vec2 p, int id = 0) { tap(p.x, p.y, id); }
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
  // A finger down at `from`, moved to `to` in `steps` moves of a frame each (12: a fifth of a
  // second), lifted there when `lift` (else it stays down).
  void dragSteps(pk::Vec2 from, pk::Vec2 to, int steps = 12, bool lift = true, int id = 0) {
    touch(pk::TouchPhase::Began, from.x, from.y, id);
    slideSteps(from, to, steps, id);
    if (lift) touch(pk::TouchPhase::Ended, to.x, to.y, id);
  }
  // A finger already down at `from` moved to `to` in `steps` moves; it stays down.
  void slideSteps(pk::Vec2 from, pk::Vec2 to, int steps, int id = 0) {
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      touch(pk::TouchPhase::Moved, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
    }
  }
  // The centre of what an object draws, and its origin (where pieces, discs and tile groups
  // are centred), in canvas units.
  static pk::Vec2 centreOf(const pk::DisplayObject& obj) {
    const pk::Bounds b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  static pk::Vec2 originOf(const pk::DisplayObject& obj) { return obj.localToContent({0, 0}); }
  // Taps the centre of what `obj` draws; `tapAt` taps its origin.
  void tapOn(const pk::DisplayObject& obj, int id = 0) { tap(centreOf(obj), id); }
  void tapAt(const pk::DisplayObject& obj, int id = 0) { tap(originOf(obj), id); }
  // The first shown object on stage named `name` (scenes, overlays, the gate), or null.
  pk::DisplayRef named(const std::string& name) {
    for (pk::Group* layer :
         {&engine().stage().alerts(), &engine().stage().overlays(), &engine().stage().scenes()}) {
      if (auto found = layer->find(name)) return found;
    }
    return nullptr;
  }
  // Taps the centre of the object named `name`; stops the test when there is none.
  void tapNamed(const std::string& name, int id = 0,
                std::source_location where = std::source_location::current()) {
    tapOn(need(named(name).get(), "an object on stage named " + name, where), id);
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
