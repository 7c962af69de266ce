// Start-up time and peak memory of the app, headless at 1280 x 720. Start-up is the wall time
// from making the app (engine included) to the end of the first frame that shows the logo
// scene, drawn. Peak memory is getrusage's maxrss after a run of 60 s of virtual time from
// start-up through the logo, the splash and the menu, every frame drawn as a window would;
// that run comes first, so nothing before it in this process has raised the peak.
//
//   bench_startup [--seconds S] [--runs N] [--assets DIR]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;  // kilobytes on Linux
}

pimka::AppOptions optionsFor(const std::string& dataDir, const std::string& assetDir) {
  pimka::AppOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  o.dataDir = dataDir;
  o.assetDir = assetDir;
  o.seed = 20240517;
  o.date = "2024-05-17";
  o.locale = "en_US";
  o.echoConsole = false;
  return o;
}

struct StartUp {
  double constructMs = 0;   // App (and Engine) constructor
  double firstFrameMs = 0;  // from the start to the end of the first drawn logo frame
  int frames = 0;           // frames run until the logo scene was on
  std::string scene;        // what was on after them
};

// Makes the app and runs drawn frames until the logo scene is on (at most 10).
StartUp startUp(std::unique_ptr<App>& app, const pimka::AppOptions& o) {
  StartUp s;
  const double t0 = wallMs();
  app = std::make_unique<App>(o);
  s.constructMs = wallMs() - t0;
  pk::Engine& e = app->engine();
  while (s.frames < 10) {
    e.step(true);
    ++s.frames;
    if (e.scenes().currentSceneName() == "miravo") break;
  }
  s.firstFrameMs = wallMs() - t0;
  s.scene = e.scenes().currentSceneName();
  return s;
}

struct SceneTimes {
  double enteredAt = 0;  // virtual ms
  std::vector<double> frameMs;
};

int usage() {
  std::fprintf(stderr, "usage: bench_startup [--seconds S] [--runs N] [--assets DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  int runs = 5;
  std::string assetDir = PIMKA_BENCH_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
      if (seconds <= 0) return usage();
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
      if (runs <= 0) return usage();
    } else if (a == "--assets" && i + 1 < argc) {
      assetDir = argv[++i];
    } else {
      return usage();
    }
  }

  // The long run first: start-up on a fresh profile, then frames to `seconds` of virtual time.
  const long rssBefore = maxRssKb();
  ScratchDir firstData;
  std::unique_ptr<App> app;
  const StartUp cold = startUp(app, optionsFor(firstData.path(), assetDir));
  pk::Engine& e = app->engine();
  std::vector<std::string> order;
  std::map<std::string, SceneTimes> scenes;
  const double runStart = wallMs();
  while (e.clock().now() < seconds * 1000) {
    const double t0 = wallMs();
    e.step(true);
    const double ms = wallMs() - t0;
    std::string name = e.scenes().currentSceneName();
    if (const std::string overlay = e.scenes().overlayName(); !overlay.empty())
      name += " + " + overlay;
    auto [it, fresh] = scenes.try_emplace(name);
    if (fresh) {
      it->second.enteredAt = e.clock().now();
      order.push_back(name);
    }
    it->second.frameMs.push_back(ms);
  }
  const double runWall = wallMs() - runStart;
  const double virtualMs = e.clock().now();
  const long rssPeak = maxRssKb();
  app.reset();

  // Start-up again, on fresh profiles and on the profile the long run left.
  std::vector<double> freshMs, freshConstruct, laterMs, laterConstruct;
  for (int i = 0; i < runs; ++i) {
    ScratchDir data;
    std::unique_ptr<App> a;
    const StartUp s = startUp(a, optionsFor(data.path(), assetDir));
    freshMs.push_back(s.firstFrameMs);
    freshConstruct.push_back(s.constructMs);
  }
  for (int i = 0; i < runs; ++i) {
    std::unique_ptr<App> a;
    const StartUp s = startUp(a, optionsFor(firstData.path(), assetDir));
    laterMs.push_back(s.firstFrameMs);
    laterConstruct.push_back(s.constructMs);
  }

  std::printf("App start-up and memory, headless at 1280 x 720, assets from %s.\n\n",
              assetDir.c_str());
  std::printf("start-up to the first drawn frame of \"%s\" (%d frame%s):\n", cold.scene.c_str(),
              cold.frames, cold.frames == 1 ? "" : "s");
  std::printf("  %-38s %10s %10s %10s\n", "", "app made", "1st frame", "max 1st");
  std::printf("  %-38s %8.1f ms %8.1f ms %10s\n", "first in this process, new profile",
              cold.constructMs, cold.firstFrameMs, "");
  const FrameStats fresh = FrameStats::of(freshMs), later = FrameStats::of(laterMs);
  std::printf("  %-38s %8.1f ms %8.1f ms %7.1f ms  (median of %d)\n", "new profile",
              FrameStats::of(freshConstruct).median, fresh.median, fresh.max, runs);
  std::printf("  %-38s %8.1f ms %8.1f ms %7.1f ms  (median of %d)\n", "profile already saved",
              FrameStats::of(laterConstruct).median, later.median, later.max, runs);

  std::printf("\n%.0f s of virtual time, every frame drawn, in %.1f s of wall time:\n",
              virtualMs / 1000, runWall / 1000);
  std::printf("  %-28s %9s %7s %10s %10s %10s\n", "on screen", "from (s)", "frames", "median ms",
              "p99 ms", "max ms");
  for (const auto& name : order) {
    const SceneTimes& t = scenes[name];
    const FrameStats s = FrameStats::of(t.frameMs);
    std::printf("  %-28s %9.2f %7zu %10.3f %10.3f %10.3f\n", name.c_str(), t.enteredAt / 1000,
                s.frames, s.median, s.p99, s.max);
  }
  std::printf("\npeak memory (maxrss) after the run: %.1f MB (%.1f MB before the app was made)\n",
              rssPeak / 1024.0, rssBefore / 1024.0);
  return 0;
}
