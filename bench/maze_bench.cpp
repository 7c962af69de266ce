// The tilt maze at its largest (level 20: 29 x 16 cells on a 16:9 screen, over five hundred
// wall pieces, each a picture over a static body) while the ball rolls under a tilt swinging
// round the compass: milliseconds per frame, every frame rendered by the software renderer
// off-screen at 1280 x 720. The level is entered from the menu as its launch step does; the
// window measured starts once the maze has faded in and the ball has its body.
//
//   bench_maze [--seconds S] [--runs N] [--assets DIR]
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/maze/tilt_maze.hpp"

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{20, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_maze [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  std::printf(
      "tilt maze level 20, rolling ball, software renderer, 1280 x 720, every frame "
      "rendered\n");
  std::printf("%-6s %8s %8s %10s %8s %8s\n", "run", "walls", "frames", "median ms", "p99 ms",
              "max ms");
  std::vector<double> all;
  for (int run = 1; run <= args.runs; ++run) {
    pimka::bench::ScratchDir data;
    pimka::App app(pimka::bench::benchAppOptions(data.path(), args.assetDir,
                                                 2000 + static_cast<uint64_t>(run)),
                   pimka::sceneTable());
    pk::Engine& e = app.engine();
    while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
    if (e.scenes().currentSceneName() != "intro") {
      std::fprintf(stderr, "bench_maze: the menu never came\n");
      return 1;
    }
    app.globals().nJuego = 6;
    app.globals().nEscena = 20;
    e.scenes().gotoScene("maze", pk::SceneEffect::Fade, 500);
    auto* maze = [&]() -> pimka::TiltMaze* {
      const double until = e.clock().now() + 5000;
      while (e.clock().now() < until) {
        auto* m = dynamic_cast<pimka::TiltMaze*>(e.scenes().find("maze"));
        if (m && m->playing()) return m;
        e.step(false);
      }
      return nullptr;
    }();
    if (!maze) {
      std::fprintf(stderr, "bench_maze: level 20 never started\n");
      return 1;
    }
    std::vector<double> ms;
    const double start = e.clock().now(), until = start + args.seconds * 1000;
    while (e.clock().now() < until) {
      const double a = (e.clock().now() - start) / 1500.0;
      e.input().setTilt(static_cast<float>(0.6 * std::cos(a)),
                        static_cast<float>(0.6 * std::sin(a)), -0.8f);
      const double t0 = pimka::bench::wallMs();
      e.step(true);
      ms.push_back(pimka::bench::wallMs() - t0);
    }
    if (!maze->playing()) {
      std::fprintf(stderr, "bench_maze: play stopped during the measurement\n");
      return 1;
    }
    all.insert(all.end(), ms.begin(), ms.end());
    const pimka::bench::FrameStats s = pimka::bench::FrameStats::of(ms);
    std::printf("%-6d %8d %8zu %10.2f %8.2f %8.2f\n", run, maze->wallPieces(), s.frames, s.median,
                s.p99, s.max);
  }
  const pimka::bench::FrameStats s = pimka::bench::FrameStats::of(all);
  std::printf("%-6s %8s %8zu %10.2f %8.2f %8.2f   (target: p99 under 16.7 ms)\n", "all", "",
              s.frames, s.median, s.p99, s.max);
  return 0;
}
