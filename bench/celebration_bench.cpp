// The celebration's heaviest moments as milliseconds per frame, with every frame rendered by the
// software renderer off-screen at 1280 x 720: variant 10 at its peak (sparkles, stars and
// cupcakes at once) and variant 6 on a 16:9 screen (100 falling bodies). Prints the median and
// the 99th percentile of each against the 16.7 ms of a 60 fps frame.
//
//   bench_celebration [--runs N] [--screenshots DIR]
//
// With --screenshots it also writes a picture of every variant at two moments of its showing
// on a 16:9 and a 4:3 screen (for looking at, not measuring).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "bench/support/moments.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/stage.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/celebration.hpp"

namespace {

using pimka::App;

std::unique_ptr<App> makeApp(const std::string& dataDir, int width, int height) {
  return pimka::bench::celebrationApp(dataDir, width, height);
}

double openVariant(App& app, int variant, int premio) {
  return pimka::bench::openCelebration(app, variant, premio);
}

struct Stats {
  double median = 0, p99 = 0, max = 0;
  size_t frames = 0;
};

Stats statsOf(std::vector<double> ms) {
  Stats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.frames = ms.size();
  s.median = ms[ms.size() / 2];
  s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  s.max = ms.back();
  return s;
}

// Pixels covered by the overlay's pictures in one frame (every layer, clipped to the screen),
// in millions: the software renderer blends each of them.
double fillMegapixels(App& app) {
  auto* c = dynamic_cast<pimka::Celebration*>(app.engine().scenes().overlay());
  if (!c) return 0;
  const pk::Letterbox box = app.engine().renderer().letterbox();
  double area = 0;
  std::vector<const pk::DisplayObject*> stack{c->viewRef().get()};
  while (!stack.empty()) {
    const pk::DisplayObject* o = stack.back();
    stack.pop_back();
    if (!o->visible || o->alpha <= 0 || o->removed()) continue;
    if (const auto* g = dynamic_cast<const pk::Group*>(o)) {
      for (const auto& child : g->children()) stack.push_back(child.get());
      continue;
    }
    const pk::Bounds b = o->contentBounds();
    const double w = std::min<double>(b.xMax, box.right) - std::max<double>(b.xMin, box.left);
    const double h = std::min<double>(b.yMax, box.bottom) - std::max<double>(b.yMin, box.top);
    if (w > 0 && h > 0) area += w * h;
  }
  return area * box.scale * box.scale / 1e6;
}

// Frame times (wall clock, ms) of every frame from `fromMs` to `toMs` after appearing, each
// frame stepped and rendered. `peakImages` gets the largest number of display objects seen.
std::vector<double> measure(App& app, double appearedAt, double fromMs, double toMs,
                            int* peakObjects, bool render = true, double* peakFill = nullptr) {
  pk::Engine& e = app.engine();
  while (e.clock().now() < appearedAt + fromMs) e.step(render);
  std::vector<double> out;
  while (e.clock().now() < appearedAt + toMs) {
    const auto t0 = std::chrono::steady_clock::now();
    e.step(render);
    const auto t1 = std::chrono::steady_clock::now();
    out.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (peakObjects) {
      auto* c = dynamic_cast<pimka::Celebration*>(e.scenes().overlay());
      if (c) *peakObjects = std::max(*peakObjects, c->effectsLayer().numChildren());
    }
    if (peakFill) *peakFill = std::max(*peakFill, fillMegapixels(app));
  }
  return out;
}

struct Moment {
  const char* name;
  int variant;
  int width, height;
  double fromMs, toMs;  // the window measured, after appearing
};

void screenshots(const std::string& dir, const std::string& dataDir) {
  std::filesystem::create_directories(dir);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}}) {
    for (int v = 1; v <= 10; ++v) {
      auto app = makeApp(dataDir, w, h);
      const double appeared = openVariant(*app, v, 200);
      for (double at : {1500.0, 3500.0}) {
        while (app->engine().clock().now() < appeared + at) app->engine().step();
        char name[128];
        std::snprintf(name, sizeof name, "%s/celebration%02d_%dx%d_%04d.png", dir.c_str(), v, w, h,
                      static_cast<int>(at));
        app->engine().renderer().screenshot(app->engine().stage(), name);
        std::printf("wrote %s\n", name);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string shotDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--screenshots" && i + 1 < argc) {
      shotDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_celebration [--runs N] [--screenshots DIR]\n");
      return 2;
    }
  }
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("pimka-bench-" + std::to_string(::getpid())))
          .string();
  if (!shotDir.empty()) {
    screenshots(shotDir, dataDir);
    std::filesystem::remove_all(dataDir);
    return 0;
  }

  const Moment moments[] = {
      {"variant 10 at its peak", 10, 1280, 720, 2500, 4500},
      {"variant 6, 100 bodies (16:9)", 6, 1280, 720, 1000, 5400},
  };
  std::printf("%-32s %8s %10s %10s %10s %8s %9s  %s\n", "moment", "frames", "median ms", "p99 ms",
              "max ms", "objects", "peak Mpx", "without drawing: median / p99 ms");
  bool allUnder = true;
  for (const Moment& m : moments) {
    std::vector<double> all;
    int peak = 0;
    int bodies = 0;
    double fill = 0;
    for (int r = 0; r < runs; ++r) {
      auto app = makeApp(dataDir, m.width, m.height);
      const double appeared = openVariant(*app, m.variant, 200);
      std::vector<double> ms = measure(*app, appeared, m.fromMs, m.toMs, &peak, true, &fill);
      all.insert(all.end(), ms.begin(), ms.end());
      bodies = std::max(bodies, app->engine().physics().bodyCount());
    }
    // The same moment stepped without drawing: what the game and engine code cost alone.
    std::vector<double> logic;
    for (int r = 0; r < runs; ++r) {
      auto app = makeApp(dataDir, m.width, m.height);
      const double appeared = openVariant(*app, m.variant, 200);
      std::vector<double> ms = measure(*app, appeared, m.fromMs, m.toMs, nullptr, false);
      logic.insert(logic.end(), ms.begin(), ms.end());
    }
    const Stats s = statsOf(all);
    const Stats l = statsOf(logic);
    std::printf("%-32s %8zu %10.2f %10.2f %10.2f %8d %9.1f  %.2f / %.2f%s\n", m.name, s.frames,
                s.median, s.p99, s.max, peak, fill, l.median, l.p99,
                bodies ? ("  (" + std::to_string(bodies) + " bodies)").c_str() : "");
    allUnder = allUnder && s.p99 < 1000.0 / 60;
  }
  std::printf("target: p99 under 16.7 ms: %s\n", allUnder ? "met" : "NOT met");
  std::filesystem::remove_all(dataDir);
  return 0;
}
