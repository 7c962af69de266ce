// Find the figure's fullest heap (round 20: 80 figures with their bodies, the magnifier with
// the target's blurred shadow) as milliseconds per frame, every frame rendered by the software
// renderer off-screen at 1280 x 720: first the four seconds of the throw, when the physics
// world steps 80 bodies every frame, then the search, when the heap stands still.
//
//   bench_findwhat [--seconds S] [--runs N] [--assets DIR]
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/find_figure/find_figure.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

void row(const char* phase, int run, const std::vector<double>& ms) {
  const FrameStats s = FrameStats::of(ms);
  std::printf("%-8s %-4d %8zu %10.2f %8.2f %8.2f\n", phase, run, s.frames, s.median, s.p99, s.max);
}

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{4, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_findwhat [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  std::printf(
      "find the figure, round 20 (80 figures), software renderer, 1280 x 720, every "
      "frame rendered\n");
  std::printf("%-8s %-4s %8s %10s %8s %8s\n", "phase", "run", "frames", "median ms", "p99 ms",
              "max ms");
  std::vector<double> throwAll, searchAll;
  for (int run = 1; run <= args.runs; ++run) {
    ScratchDir data;
    App app(pimka::bench::benchAppOptions(data.path(), args.assetDir,
                                          2000 + static_cast<uint64_t>(run)),
            pimka::sceneTable());
    pk::Engine& e = app.engine();
    while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
    if (e.scenes().currentSceneName() != "intro") {
      std::fprintf(stderr, "bench_findwhat: the menu never came\n");
      return 1;
    }
    // As the menu launches the game, with the counter of a child who has won 19 rounds.
    app.globals().nivel = 20;
    app.globals().nJuego = 5;
    e.scenes().gotoScene("findwhat", pk::SceneEffect::Fade, 500);
    auto* game = dynamic_cast<pimka::FindFigure*>(e.scenes().find("findwhat"));
    while ((!game || game->heap().empty()) && e.clock().now() < 40000) {
      e.step(false);
      game = dynamic_cast<pimka::FindFigure*>(e.scenes().find("findwhat"));
    }
    if (!game || game->heap().size() != 80) {
      std::fprintf(stderr, "bench_findwhat: no heap of 80 figures\n");
      return 1;
    }
    std::vector<double> thrown, search;
    while (game->state() == pimka::FindFigure::State::Thrown) {
      const double t0 = wallMs();
      e.step(true);
      thrown.push_back(wallMs() - t0);
    }
    const double until = e.clock().now() + args.seconds * 1000;
    while (e.clock().now() < until) {
      const double t0 = wallMs();
      e.step(true);
      search.push_back(wallMs() - t0);
    }
    row("throw", run, thrown);
    row("search", run, search);
    throwAll.insert(throwAll.end(), thrown.begin(), thrown.end());
    searchAll.insert(searchAll.end(), search.begin(), search.end());
  }
  row("throw", 0, throwAll);
  row("search", 0, searchAll);
  std::printf("(run 0: all runs; target: p99 under 16.7 ms)\n");
  return 0;
}
