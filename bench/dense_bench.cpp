// Double-density pictures on a 2560 x 1440 screen (two pixels per canvas unit): the same run
// with the asset tree as built (each picture's "@2x" copy beside it) and with a tree that has
// no copies, each in a process of its own so that peak memory is its own. Start-up is the wall
// time from making the app to the end of the first drawn logo frame; the run goes through the
// logo, the splash and the menu, then into the whack game, every frame drawn headless (our CPU
// rasteriser: a window's GPU renderer draws the copies at no extra cost per pixel).
//
//   bench_dense [--seconds S] [--runs N] [--assets DIR] [--shots DIR]
//
// --shots DIR writes DIR/{with,without}-{intro,whack}.png (the menu and a game), taken 3 s into each.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

namespace fs = std::filesystem;
using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

constexpr int kWidth = 2560, kHeight = 1440;

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;  // kilobytes on Linux
}

bool isCopy(const fs::path& p) {
  const std::string n = p.filename().string();
  return n.size() > 7 && n.compare(n.size() - 7, 7, "@2x.png") == 0;
}

// The asset tree without its copies: a folder of links to every other file.
void linkTreeWithoutCopies(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) {
      fs::create_directories(to / rel);
    } else if (!isCopy(e.path())) {
      fs::create_symlink(fs::absolute(e.path()), to / rel);
    }
  }
}

pimka::AppOptions options(const std::string& data, const std::string& assets) {
  pimka::AppOptions o = pimka::bench::benchAppOptions(data, assets);
  o.width = kWidth;
  o.height = kHeight;
  return o;
}

// Makes the app and runs drawn frames until the logo scene is on; the wall ms it took.
double startUp(std::unique_ptr<App>& app, const pimka::AppOptions& o) {
  const double t0 = wallMs();
  app = std::make_unique<App>(o, pimka::sceneTable());
  for (int i = 0; i < 10; ++i) {
    app->engine().step(true);
    if (app->engine().scenes().currentSceneName() == "miravo") break;
  }
  return wallMs() - t0;
}

// One configuration, in this process: prints its lines.
void measure(const char* label, const std::string& assets, double seconds, int runs,
             const std::string& shots) {
  const long rssBefore = maxRssKb();
  ScratchDir data;
  std::unique_ptr<App> app;
  const double coldMs = startUp(app, options(data.path(), assets));
  pk::Engine& e = app->engine();
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> frames;
  std::map<std::string, double> entered;
  auto frame = [&] {
    const double t0 = wallMs();
    e.step(true);
    const double ms = wallMs() - t0;
    const std::string name = e.scenes().currentSceneName();
    if (frames.find(name) == frames.end()) {
      order.push_back(name);
      entered[name] = e.clock().now();
    }
    frames[name].push_back(ms);
    if (!shots.empty() && (name == "intro" || name == "whack") &&
        e.clock().now() - entered[name] >= 3000 &&
        e.clock().now() - entered[name] < 3000 + e.clock().frameMs()) {
      const std::string path = shots + "/" + label + "-" + name + ".png";
      if (!e.renderer().screenshot(e.stage(), path)) std::fprintf(stderr, "no shot %s\n", path.c_str());
    }
  };
  while (e.clock().now() < seconds * 1000) frame();
  e.scenes().gotoScene("whack");
  const double gameEnd = e.clock().now() + 10000;
  while (e.clock().now() < gameEnd) frame();
  const long rssPeak = maxRssKb();
  app.reset();

  std::vector<double> again;
  for (int i = 0; i < runs; ++i) {
    ScratchDir d;
    std::unique_ptr<App> a;
    again.push_back(startUp(a, options(d.path(), assets)));
  }
  const FrameStats s = FrameStats::of(again);
  std::printf("%s the copies:\n", label);
  std::printf("  start-up to the first logo frame: %.1f ms first, %.1f ms median of %d (max %.1f)\n",
              coldMs, s.median, runs, s.max);
  std::printf("  peak memory (maxrss): %.1f MB (%.1f MB before the app was made)\n",
              rssPeak / 1024.0, rssBefore / 1024.0);
  std::printf("  %-20s %7s %10s %10s %10s\n", "on screen", "frames", "median ms", "p99 ms",
              "max ms");
  for (const auto& name : order) {
    const FrameStats f = FrameStats::of(frames[name]);
    std::printf("  %-20s %7zu %10.3f %10.3f %10.3f\n", name.c_str(), f.frames, f.median, f.p99,
                f.max);
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // --shots is ours; the rest is the common command line.
  std::string shots;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  pimka::bench::RunArgs args{60, 5, PIMKA_BENCH_ASSET_DIR};
  const char* usage = "bench_dense [--seconds S] [--runs N] [--assets DIR] [--shots DIR]";
  if (!pimka::bench::parseRunArgs(static_cast<int>(rest.size()), rest.data(), args, usage)) {
    return 2;
  }
  if (!shots.empty()) fs::create_directories(shots);
  std::size_t copies = 0, copyBytes = 0;
  for (const auto& f : fs::recursive_directory_iterator(args.assetDir)) {
    if (f.is_regular_file() && isCopy(f.path())) {
      ++copies;
      copyBytes += f.file_size();
    }
  }
  std::printf("Double-density copies at %d x %d, headless, assets from %s (%zu copies, %.1f MB).\n\n",
              kWidth, kHeight, args.assetDir.c_str(), copies, copyBytes / 1048576.0);
  std::fflush(stdout);

  ScratchDir plain;
  linkTreeWithoutCopies(args.assetDir, plain.path());
  const std::pair<const char*, std::string> configs[] = {{"with", args.assetDir},
                                                         {"without", plain.path()}};
  for (const auto& [label, dir] : configs) {
    const pid_t pid = fork();
    if (pid == 0) {
      measure(label, dir, args.seconds, args.runs, shots);
      std::_Exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "bench_dense: the run %s the copies failed\n", label);
      return 1;
    }
  }
  return 0;
}
