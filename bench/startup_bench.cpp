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
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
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
  app = std::make_unique<App>(o, pimka::sceneTable());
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

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{60, 5, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_startup [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  const double seconds = args.seconds;
  const int runs = args.runs;
  const std::string& assetDir = args.assetDir;

  // The long run first: start-up on a fresh profile, then frames to `seconds` of virtual time.
  const long rssBefore = maxRssKb();
  ScratchDir firstData;
  std::unique_ptr<App> app;
  const StartUp cold = startUp(app, pimka::bench::benchAppOptions(firstData.path(), assetDir));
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
    const StartUp s = startUp(a, pimka::bench::benchAppOptions(data.path(), assetDir));
    freshMs.push_back(s.firstFrameMs);
    freshConstruct.push_back(s.constructMs);
  }
  for (int i = 0; i < runs; ++i) {
    std::unique_ptr<App> a;
    const StartUp s = startUp(a, pimka::bench::benchAppOptions(firstData.path(), assetDir));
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
