// The main menu's effects loop (drifting hearts and sparkles behind the tiles, the character in
// front) as milliseconds per frame, every frame rendered by the software renderer off-screen at
// 1280 x 720. The menu is reached through the normal start-up on a profile whose gift has
// already been opened today, so nothing covers the menu; the window measured starts once the
// tiles have grown in and the loop has filled the layer.
//
//   bench_menu [--seconds S] [--runs N] [--assets DIR]
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/moments.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{20, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_menu [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  const double seconds = args.seconds;
  const int runs = args.runs;
  std::printf("menu effects loop, off-screen, 1280 x 720, every frame rendered\n");
  std::printf("%-6s %8s %10s %8s %8s\n", "run", "frames", "median ms", "p99 ms", "max ms");
  std::vector<double> all;
  for (int run = 1; run <= runs; ++run) {
    ScratchDir data;
    App app(pimka::bench::benchAppOptions(data.path(), args.assetDir,
                                          1000 + static_cast<uint64_t>(run)),
            pimka::sceneTable());
    pk::Engine& e = app.engine();
    if (!pimka::bench::reachMenuLoop(app)) return 1;
    std::vector<double> ms;
    const double until = e.clock().now() + seconds * 1000;
    while (e.clock().now() < until) {
      const double t0 = wallMs();
      e.step(true);
      ms.push_back(wallMs() - t0);
    }
    if (!e.scenes().overlayName().empty()) {
      std::fprintf(stderr, "bench_menu: an overlay (%s) covered the menu\n",
                   e.scenes().overlayName().c_str());
      return 1;
    }
    all.insert(all.end(), ms.begin(), ms.end());
    const FrameStats s = FrameStats::of(ms);
    std::printf("%-6d %8zu %10.2f %8.2f %8.2f\n", run, s.frames, s.median, s.p99, s.max);
  }
  const FrameStats s = FrameStats::of(all);
  std::printf("%-6s %8zu %10.2f %8.2f %8.2f   (target: p99 under 16.7 ms)\n", "all", s.frames,
              s.median, s.p99, s.max);
  return 0;
}
