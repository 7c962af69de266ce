// The two heaviest picture games as milliseconds per frame, every frame rendered by the
// software renderer off-screen at 1280 x 720: the hidden-object search (a 1920-wide panorama
// scrolling, five masked close-ups of it in the bar, a find every second with its sparkles,
// hearts and refill) and the sticker puzzle (two pictures of twenty pieces, the model's
// entrance, then a sticker placed every two seconds with its star burst and hearts).
//
//   bench_picture_games [--seconds S] [--runs N] [--assets DIR]
#include <cstdio>
#include <functional>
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
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/hidden_objects/hidden_objects.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

void tap(pk::Engine& e, pk::Vec2 p) {
  e.input().pushTouch(pk::TouchPhase::Began, p.x, p.y, 0);
  e.step(true);
  e.input().pushTouch(pk::TouchPhase::Ended, p.x, p.y, 0);
}

// Enters `scene` at `level` from the menu and measures `seconds` of play driven by `play`
// (called every frame with the time since entering); the frame times in ms, empty on failure.
std::vector<double> measure(const pimka::bench::RunArgs& args, uint64_t seed, const char* scene,
                            int tile, int level, const std::function<void(App&, double)>& play) {
  ScratchDir data;
  App app(pimka::bench::benchAppOptions(data.path(), args.assetDir, seed), pimka::sceneTable());
  pk::Engine& e = app.engine();
  while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
  if (e.scenes().currentSceneName() != "intro") return {};
  app.globals().nEscena = level;
  app.globals().nJuego = tile;
  app.globals().nivel = 1;
  e.scenes().gotoScene(scene, pk::SceneEffect::Fade, 500);
  const double entered = e.clock().now();
  while (e.clock().now() < entered + 600) e.step(false);
  std::vector<double> ms;
  const double until = e.clock().now() + args.seconds * 1000;
  while (e.clock().now() < until) {
    play(app, e.clock().now() - entered);
    const double t0 = wallMs();
    e.step(true);
    ms.push_back(wallMs() - t0);
  }
  return ms;
}

void report(const char* what, const std::vector<std::vector<double>>& runs) {
  std::vector<double> all;
  for (size_t r = 0; r < runs.size(); ++r) {
    const FrameStats s = FrameStats::of(runs[r]);
    std::printf("%-16s %-4zu %8zu %10.2f %8.2f %8.2f\n", what, r + 1, s.frames, s.median, s.p99,
                s.max);
    all.insert(all.end(), runs[r].begin(), runs[r].end());
  }
  const FrameStats s = FrameStats::of(all);
  std::printf("%-16s %-4s %8zu %10.2f %8.2f %8.2f   (target: p99 under 16.7 ms)\n", what, "all",
              s.frames, s.median, s.p99, s.max);
}

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{12, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_picture_games [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  std::printf("picture games, software renderer, 1280 x 720, every frame rendered\n");
  std::printf("%-16s %-4s %8s %10s %8s %8s\n", "game", "run", "frames", "median ms", "p99 ms",
              "max ms");
  std::vector<std::vector<double>> findit, sticks;
  for (int run = 1; run <= args.runs; ++run) {
    double nextFind = 2500;
    findit.push_back(measure(args, 2000 + run, "findit", 1, 6, [&](App& app, double t) {
      auto* f = dynamic_cast<pimka::HiddenObjects*>(app.engine().scenes().find("findit"));
      if (!f || t < nextFind || !f->input() || f->bar().empty()) return;
      nextFind = t + 1000;
      const int id = f->bar().front().id;
      f->window()->scrollToPosition(-(f->spot(id).x - f->window()->width / 2), std::nullopt, 0);
      tap(app.engine(), f->spotOnScreen(id));
    }));
    double nextPlace = 2200;
    sticks.push_back(measure(args, 3000 + run, "sticks", 4, 1, [&](App& app, double t) {
      auto* s = dynamic_cast<pimka::StickerPuzzle*>(app.engine().scenes().find("sticks"));
      if (!s || t < nextPlace || s->currentSticker() == 0 || s->nextPending()) return;
      nextPlace = t + 2000;
      // A drag straight onto the place: the sticker is placed on the way.
      const int c = s->currentSticker();
      pk::Engine& e = app.engine();
      const pk::Vec2 from = s->piece(c)->localToContent({0, 0});
      const pk::Vec2 to = s->playPicture()->localToContent(s->target(c));
      e.input().pushTouch(pk::TouchPhase::Began, from.x, from.y, 0);
      e.step(true);
      e.input().pushTouch(pk::TouchPhase::Moved, to.x, to.y, 0);
      e.step(true);
      e.input().pushTouch(pk::TouchPhase::Ended, to.x, to.y, 0);
    }));
    if (findit.back().empty() || sticks.back().empty()) {
      std::fprintf(stderr, "bench_picture_games: the menu never came\n");
      return 1;
    }
  }
  report("hidden objects", findit);
  report("stickers", sticks);
  return 0;
}
