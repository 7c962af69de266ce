// The room: the skeleton runtime's cost per character and frame (advance the animation, pose
// the bones, place the attachment images; no drawing), and the room scene's whole frame with
// Pimka and all 96 objects owned, every frame rendered by the software renderer at 1280 x 720.
//
//   bench_room [--seconds S] [--runs N] [--assets DIR]
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/records.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "room/worn_items.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;
namespace sk = pk::skeleton;

// Every animation in turn on one character, 1/60 s a step; returns the ms of each step after
// a warm-up pass.
std::vector<double> skeletonSteps(App& app, double seconds, int& shown) {
  pk::Engine& e = app.engine();
  auto data = sk::SkeletonData::load(e.assets().root(), "zp/zp.json", 0.7f, e.console());
  if (!data) return {};
  pk::Display& d = e.display();
  const pimka::WornItems worn;  // her everyday things
  sk::Skeleton s(data, [&d, &worn](const sk::RegionAttachment& a) {
    return d.newImage(nullptr, worn.imagePath(a.name));
  });
  sk::AnimationState st(data);
  // A first pass through every animation makes every image (the factory decodes each picture
  // once, on first show); the frames measured after it are the steady state.
  for (const auto& a : data->animations) {
    st.setAnimation(0, a.name, false);
    for (float t = 0; t <= a.duration + 0.1f; t += 1.0f / 60) {
      st.update(1.0f / 60);
      st.apply(s);
      s.updateWorldTransform();
    }
  }
  std::vector<double> ms;
  const int frames = static_cast<int>(seconds * 60);
  for (int f = 0; f < frames; ++f) {
    if (f % 150 == 0) {
      st.setAnimation(0, "zp" + std::to_string(1 + (f / 150) % 5), true);
      s.setToSetupPose();
    }
    const double t0 = wallMs();
    st.update(1.0f / 60);
    st.apply(s);
    s.updateWorldTransform();
    ms.push_back(wallMs() - t0);
  }
  shown = 0;
  for (const auto& slot : s.slots()) shown += slot.attachment.empty() ? 0 : 1;
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{10, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_room [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  std::printf("skeleton runtime: one character, update + apply + world transforms + images\n");
  std::printf("%-6s %8s %10s %8s %8s %9s\n", "run", "frames", "median ms", "p99 ms", "max ms",
              "attached");
  for (int run = 1; run <= args.runs; ++run) {
    ScratchDir data;
    App app(pimka::bench::benchAppOptions(data.path(), args.assetDir), pimka::sceneTable());
    int shown = 0;
    const FrameStats s = FrameStats::of(skeletonSteps(app, args.seconds, shown));
    if (s.frames == 0) {
      std::fprintf(stderr, "bench_room: the skeleton file did not load\n");
      return 1;
    }
    std::printf("%-6d %8zu %10.4f %8.4f %8.4f %9d   (target: under 0.5 ms)\n", run, s.frames,
                s.median, s.p99, s.max, shown);
  }

  std::printf("\nroom scene with Pimka and 96 objects, software renderer, 1280 x 720\n");
  std::printf("%-6s %8s %10s %8s %8s\n", "run", "frames", "median ms", "p99 ms", "max ms");
  std::vector<double> all;
  for (int run = 1; run <= args.runs; ++run) {
    ScratchDir data;
    App app(pimka::bench::benchAppOptions(data.path(), args.assetDir,
                                          2000 + static_cast<uint64_t>(run)),
            pimka::sceneTable());
    pk::Engine& e = app.engine();
    while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
    // Every object owned, spread over the room's floor and shelves.
    pimka::Records& rec = app.records();
    auto& t = app.globals().TablaCompras;
    for (int i = 1; i <= 96; ++i) {
      rec.setComprasListEntry(t, "Objetos", i, 0);
      rec.setComprasListEntry(t, "ObjetosX", i, 60 + (i * 211) % 1940);
      rec.setComprasListEntry(t, "ObjetosY", i, 220 + (i * 97) % 460);
    }
    app.SalvaCompras();
    e.scenes().gotoScene("room");
    // The objects pop in over about 5 s; she arrives after 0.7 s; measure once all is still.
    const double measureFrom = e.clock().now() + 6000;
    while (e.clock().now() < measureFrom) e.step(false);
    std::vector<double> ms;
    const double until = e.clock().now() + args.seconds * 1000;
    while (e.clock().now() < until) {
      const double t0 = wallMs();
      e.step(true);
      ms.push_back(wallMs() - t0);
    }
    if (e.scenes().currentSceneName() != "room") {
      std::fprintf(stderr, "bench_room: the room is not on screen\n");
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
