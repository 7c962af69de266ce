// The real program's window on a virtual X display: the menu's effects loop and the
// celebration's variants 10 (at its peak) and 6 (100 bodies), each drawn through every
// renderer path, beside the same frames drawn off-screen. Prints per path and moment the
// frames per second the loop reaches unpaced and the draw time (drawing, upload and
// presenting) as median and 99th percentile.
//
//   bench_window [--runs N] [--assets DIR]
//
// Needs Xvfb (Debian package xvfb) or, without it, a DISPLAY to open windows on; with neither
// it says so and exits 0. Each path runs in its own child process, since SDL's renderer is
// picked from the environment (PIMKA_RENDERER, SDL_RENDER_DRIVER) when the window opens.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/moments.hpp"
#include "bench/support/scratch_dir.hpp"
#include "bench/support/virtual_display.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"

extern char** environ;

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::wallMs;

struct Path {
  const char* name;
  bool headless;
  const char* renderer;  // PIMKA_RENDERER, null = the program's own choice
  const char* driver;    // SDL_RENDER_DRIVER, null = SDL's own choice
};

const Path kPaths[] = {
    {"off-screen", true, nullptr, nullptr},
    {"window, default", false, nullptr, nullptr},
    {"window, cpu + sdl software", false, "cpu", "software"},
    {"window, cpu + opengl texture", false, "cpu", "opengl"},
    {"window, sdl geometry, software", false, "sdl", "software"},
    {"window, sdl geometry, opengl", false, "sdl", "opengl"},
};

// Draw times (ms) of the frames measured, and the wall time the loop took for them.
struct Samples {
  std::vector<double> draw;
  double seconds = 0;
  void add(const Samples& o) {
    draw.insert(draw.end(), o.draw.begin(), o.draw.end());
    seconds += o.seconds;
  }
};

// Steps frames from `from` to `to` (virtual ms), drawing each through the app's renderer; the
// draw time is the render call alone, the loop's time includes the steps.
Samples measure(App& app, double from, double to) {
  pk::Engine& e = app.engine();
  while (e.clock().now() < from) e.step(false);
  Samples s;
  const double start = wallMs();
  while (e.clock().now() < to) {
    e.step(false);
    const double t0 = wallMs();
    e.renderer().render(e.stage());
    s.draw.push_back(wallMs() - t0);
  }
  s.seconds = (wallMs() - start) / 1000;
  return s;
}

void printRow(const char* path, const char* moment, const Samples& s) {
  const FrameStats f = FrameStats::of(s.draw);
  const double fps = s.seconds > 0 ? static_cast<double>(f.frames) / s.seconds : 0;
  std::printf("%-32s %-24s %7zu %7.1f %10.2f %8.2f%s\n", path, moment, f.frames, fps, f.median,
              f.p99, f.p99 < 1000.0 / 60 ? "" : "  (over 16.7)");
  std::fflush(stdout);
}

// One path, in this process: the three moments, `runs` times each, pooled.
int runPath(const Path& path, int runs, const std::string& assetDir) {
  std::string description;
  Samples menu, v10, v6;
  for (int run = 0; run < runs; ++run) {
    {
      pimka::bench::ScratchDir data;
      pimka::AppOptions o = pimka::bench::benchAppOptions(data.path(), assetDir, 1001);
      o.headless = path.headless;
      App app(o, pimka::sceneTable());
      description = app.engine().renderer().description();
      if (!pimka::bench::reachMenuLoop(app)) return 1;
      const double now = app.engine().clock().now();
      menu.add(measure(app, now, now + 5000));
    }
    const struct {
      int variant;
      double from, to;
      Samples* out;
    } moments[] = {{10, 2500, 4500, &v10}, {6, 1000, 5400, &v6}};
    for (const auto& m : moments) {
      pimka::bench::ScratchDir data;
      auto app = pimka::bench::celebrationApp(data.path(), 1280, 720, path.headless);
      const double appeared = pimka::bench::openCelebration(*app, m.variant);
      m.out->add(measure(*app, appeared + m.from, appeared + m.to));
    }
  }
  std::printf("%-32s (%s)\n", path.name, description.c_str());
  printRow(path.name, "menu effects loop", menu);
  printRow(path.name, "variant 10 at its peak", v10);
  printRow(path.name, "variant 6, 100 bodies", v6);
  return 0;
}

// Starts this program again for one path with that path's environment.
int runChild(const char* self, int index, int runs, const std::string& assetDir) {
  const Path& p = kPaths[index];
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("PIMKA_RENDERER=", 0) == 0 || v.rfind("SDL_RENDER_DRIVER=", 0) == 0 ||
        v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
        v.rfind("SDL_RENDER_VSYNC=", 0) == 0)
      continue;
    env.push_back(v);
  }
  if (p.renderer) env.push_back(std::string("PIMKA_RENDERER=") + p.renderer);
  if (p.driver) env.push_back(std::string("SDL_RENDER_DRIVER=") + p.driver);
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("SDL_AUDIODRIVER=dummy");
  // Unpaced: the draw time without waiting for the screen (SDL paces even its software
  // renderer to the refresh when asked), and the frame rate the loop can reach.
  env.push_back("SDL_RENDER_VSYNC=0");
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {
      self, "--path", std::to_string(index), "--runs", std::to_string(runs), "--assets", assetDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), envp.data()) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 1, only = -1;
  std::string assetDir = PIMKA_BENCH_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--assets" && i + 1 < argc) {
      assetDir = argv[++i];
    } else if (a == "--path" && i + 1 < argc) {
      only = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_window [--runs N] [--assets DIR]\n");
      return 2;
    }
  }
  constexpr int kPathCount = static_cast<int>(sizeof kPaths / sizeof kPaths[0]);
  if (only >= 0) return only < kPathCount ? runPath(kPaths[only], runs, assetDir) : 2;

  pimka::bench::VirtualDisplay display(true);
  if (!display.available()) {
    std::printf("window benchmark skipped: %s, and no DISPLAY\n", display.why().c_str());
    return 0;
  }
  std::printf("windows of 1280 x 720 on %s %s; draw time = drawing, upload and presenting\n",
              display.started() ? "a virtual X display" : "the display", display.name().c_str());
  std::printf("%-32s %-24s %7s %7s %10s %8s\n", "path", "moment", "frames", "fps", "median ms",
              "p99 ms");
  std::fflush(stdout);
  int failed = 0;
  for (int i = 0; i < kPathCount; ++i) failed += runChild(argv[0], i, runs, assetDir) != 0;
  std::printf("target: every moment on the default window path at 60 fps, p99 under 16.7 ms\n");
  return failed ? 1 : 0;
}
