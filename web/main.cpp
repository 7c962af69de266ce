// The browser's program: the same app as the desktop's, its frames run as callbacks of the
// page's animation loop (no blocking loop), its records in the page's persistent storage
// (mounted at /pimka-data by pimka-shell.js before main), its assets fetched by the page into
// /assets. With ?automation the page drives a headless run through pimka_automation(), the
// desktop protocol's own driver, one line at a time.
#include <emscripten.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/app_options.hpp"
#include "app/scene_registry.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

// The run lives as long as the page: main returns to the browser, the callbacks go on.
std::unique_ptr<pimka::App> gApp;
std::unique_ptr<pk::AutomationDriver> gDriver;

// The benchmark page (?bench=celebration10, docs/benchmarks.md) opens the celebration's
// variant 10 once the menu has settled, as bench/ does on the desktop, and tells the page.
int gBenchVariant = 0;
double gBenchMenuSince = -1;

void benchStep() {
  pk::Engine& e = gApp->engine();
  if (e.scenes().currentSceneName() != "intro") return;
  const double now = e.clock().now();
  if (gBenchMenuSince < 0) {
    gBenchMenuSince = now;
    EM_ASM({
      if (Module.pimkaBenchMenu) Module.pimkaBenchMenu();
    });
  }
  if (now - gBenchMenuSince < 4000) return;
  pimka::Globals& g = gApp->globals();
  g.PREMIO = 200;
  g.nCelebration = gBenchVariant == 1 ? 10 : gBenchVariant - 1;
  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = 300;
  o.isModal = true;
  e.scenes().showOverlay("celebration", o);
  gBenchVariant = 0;
  EM_ASM({
    if (Module.pimkaBenchOpened) Module.pimkaBenchOpened();
  });
}

void frame() {
  if (gBenchVariant != 0) benchStep();
  if (!gApp->engine().windowTurn(false)) emscripten_cancel_main_loop();
}

}  // namespace

// The scene on screen ("" before the first), for the page's tests of a player's run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pimka_scene() {
  static std::string name;
  name = gApp ? gApp->engine().scenes().currentSceneName() : "";
  return name.c_str();
}

// The bytes of the program's heap in use now, for the memory figures of the benchmarks (the
// WebAssembly memory itself only grows, so it shows the high-water mark, not what is held).
extern "C" EMSCRIPTEN_KEEPALIVE double pimka_heap_in_use() {
  return static_cast<double>(mallinfo().uordblks);
}

// One automation line in, its JSON answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pimka_automation(const char* line) {
  static std::string answer;
  if (!gDriver) return R"({"ok":false,"error":"not an automation page"})";
  answer = gDriver->execute(line ? line : "").dump();
  return answer.c_str();
}

int main(int argc, char** argv) {
  // The page turns its query (?seed=7&automation) into these words; the desktop's parser
  // checks them, so nothing unchecked reaches the app.
  const pimka::CommandLine cl =
      pimka::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cl.action != pimka::CommandLine::Action::Run) {
    std::fprintf(stderr, "pimka: %s\n", cl.error.c_str());
    return 2;
  }
  pimka::AppOptions options = cl.options;
  // The store links' "web" pages (https, opened in a new tab) unless the page plays another.
  if (options.platformName.empty()) options.platformName = "Web";
  options.dataDir = "/pimka-data";
  options.assetDir = "/assets";
  try {
    gApp = std::make_unique<pimka::App>(options, pimka::sceneTable());
    // A screen is entered once the page has its files (pimka-shell.js, pimkaSceneReady).
    gApp->engine().scenes().setReadiness([](const std::string& name) {
      // clang-format off
      return EM_ASM_INT({
        return Module.pimkaSceneReady ? (Module.pimkaSceneReady(UTF8ToString($0)) ? 1 : 0) : 1;
      }, name.c_str()) != 0;
      // clang-format on
    });
    if (options.automation) {
      gDriver = std::make_unique<pk::AutomationDriver>(gApp->engine());
      gApp->attachAutomation(*gDriver);
      EM_ASM({
        if (Module.pimkaReady) Module.pimkaReady(true);
      });
      return 0;
    }
    if (const char* bench = std::getenv("PIMKA_WEB_BENCH");
        bench && std::strncmp(bench, "celebration", 11) == 0) {
      gBenchVariant = std::atoi(bench + 11);
    }
    if (!gApp->engine().startWindowLoop()) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pimka: %s\n", e.what());
    return 1;
  }
  EM_ASM({
    if (Module.pimkaReady) Module.pimkaReady(false);
  });
  // 0: the browser's own pace (requestAnimationFrame); the wall clock decides the frames.
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
