// A long afternoon in one process: every screen visited in turn, round after round (the menu,
// each game of the catalog, the room and its two shops, the options and the celebration over
// the menu), with the resident memory printed after every round. Each visit enters the screen
// as the menu does (a fade), lets it play for a while and draws some of its frames, so its
// pictures (and their double-density copies on a dense screen) are decoded and made ready to
// draw as in play. The time to come back to a screen is the wall time from asking for it to
// the end of its first drawn frame, on its first visit and on the visits after.
//
//   bench_soak [--rounds N] [--size WxH] [--window] [--paced] [--cache MB] [--lead MS]
//              [--assets DIR] [--data DIR]
//
// --window draws into a real window on a virtual X display (Xvfb), as a player's desktop does;
// --cache sets the asset cache's budget for pictures nothing shows (to compare budgets);
// --lead asks for each screen's pictures to be read ahead that long (wall time) before asking
// for the screen, as the menu does while a pressed tile springs back (300 ms), drawing the
// screen on show meanwhile at 60 frames a second, and times those frames;
// --data keeps the data folder (a scratch one by default), so a second run with the same one
// starts as a player's second start does, with the read-ahead lists of the first;
// --paced plays each visit as the game's loop does: every frame drawn, each given its 1/60 s
// of wall time, so the worker making the copies ready has the time the frames leave, as in
// play. Without it a visit runs as fast as it can with every fifth frame drawn, which leaves
// the worker less wall time the cheaper the frames are.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "app/scene_registry.hpp"
#include "bench/support/bench_app.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/scratch_dir.hpp"
#include "bench/support/virtual_display.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/assets.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/catalog.hpp"

namespace {

using pimka::App;
using pimka::bench::FrameStats;
using pimka::bench::wallMs;

// Resident memory now, MB (not the peak: a screen let go should show).
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Visit {
  std::string name;
  bool overlay = false;
  int tile = 0;
};

std::vector<Visit> everyScreen() {
  std::vector<Visit> v{{"intro"}, {"room"}, {"tiendavest"}, {"tiendaobjs"}};
  for (const pimka::CatalogRow& row : pimka::catalog()) {
    if (row.factory) v.push_back({row.info.scene, false, row.info.tile});
  }
  v.push_back({"options", true});
  v.push_back({"celebration", true});
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 80, width = 1280, height = 720;
  bool window = false;
  bool paced = false;
  double cacheMb = -1;
  double leadMs = 0;
  std::string assetDir = PIMKA_BENCH_ASSET_DIR;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--size" && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
      ++i;
    } else if (a == "--cache" && i + 1 < argc) {
      cacheMb = std::atof(argv[++i]);
    } else if (a == "--lead" && i + 1 < argc) {
      leadMs = std::max(0.0, std::atof(argv[++i]));
    } else if (a == "--window") {
      window = true;
    } else if (a == "--paced") {
      paced = true;
    } else if (a == "--assets" && i + 1 < argc) {
      assetDir = argv[++i];
    } else if (a == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: bench_soak [--rounds N] [--size WxH] [--window] [--paced] "
                   "[--cache MB] [--lead MS] [--assets DIR] [--data DIR]\n");
      return 2;
    }
  }
  std::unique_ptr<pimka::bench::VirtualDisplay> display;
  if (window) {
    display = std::make_unique<pimka::bench::VirtualDisplay>(true, width, height);
    if (!display->available()) {
      std::printf("soak in a window skipped: %s, and no DISPLAY\n", display->why().c_str());
      return 0;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);
  }

  pimka::bench::ScratchDir scratch;
  pimka::AppOptions o =
      pimka::bench::benchAppOptions(dataDir.empty() ? scratch.path() : dataDir, assetDir);
  o.width = width;
  o.height = height;
  o.headless = !window;
  const double before = residentMb();
  App app(o, pimka::sceneTable());
  pk::Engine& e = app.engine();
  if (cacheMb >= 0) e.assets().setCacheBudget(static_cast<size_t>(cacheMb * 1024 * 1024));
  while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
  if (e.scenes().currentSceneName() != "intro") {
    std::fprintf(stderr, "bench_soak: the menu never came\n");
    return 1;
  }
  const std::vector<Visit> screens = everyScreen();
  std::printf(
      "soak: %zu screens a round, %d rounds, %d x %d, %s, cache budget %.0f MB, read ahead %s, "
      "lead %.0f ms, read-ahead lists at the menu: %zu screens, %s\n",
      screens.size(), rounds, width, height, window ? "window" : "headless",
      e.assets().cacheBudget() / (1024.0 * 1024.0), e.assets().readsAhead() ? "on" : "off", leadMs,
      e.scenes().aheadLists().size(),
      paced ? "paced at 60 fps, every frame drawn" : "as fast as it goes, every fifth frame drawn");
  std::printf("resident before the app: %.1f MB, at the menu: %.1f MB\n", before, residentMb());
  std::printf("%6s %8s %8s %10s %10s %12s %8s %8s\n", "round", "MB", "heap MB", "pictures",
              "pics MB", "idle pics MB", "console", "sounds");

  std::vector<double> firstVisit, laterVisit;
  std::vector<double> leadFrames;  // frames drawn while a screen's pictures are read ahead
  std::map<std::string, std::vector<double>> firstOf, laterOf;  // openings of each screen
  std::map<std::string, std::vector<double>> frameMs;           // drawn frames of each screen
  std::vector<double> perRound;
  // A visit: 1.6 s of play from the request, every fifth frame drawn (every frame, paced).
  constexpr double kVisitMs = 1600;
  for (int round = 1; round <= rounds; ++round) {
    for (const Visit& v : screens) {
      if (leadMs > 0) {
        // The lead is wall time, as a pressed tile's spring is: every frame drawn and paced
        // at 60 a second as the game's loop paces them, so the worker has the time between.
        e.scenes().prepare(v.name);
        const double start = wallMs();
        for (int f = 0; wallMs() - start < leadMs; ++f) {
          const double f0 = wallMs();
          e.step(true);
          leadFrames.push_back(wallMs() - f0);
          const double next = start + (f + 1) * (1000.0 / 60);
          if (const double wait = next - wallMs(); wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
        }
      }
      if (v.overlay) {
        if (e.scenes().currentSceneName() != "intro") {
          e.scenes().gotoScene("intro");
          for (int i = 0; i < 3; ++i) e.step(false);
        }
        pk::OverlayOptions oo;
        oo.effect = pk::SceneEffect::Fade;
        oo.time = 300;
        oo.isModal = true;
        if (v.name == "celebration") app.globals().PREMIO = 200;  // the variants take turns
        e.scenes().showOverlay(v.name, oo);
      } else {
        if (v.tile > 0) {
          app.globals().nJuego = v.tile;
          app.globals().nEscena = 1;
          app.globals().nivel = 1;
        }
        e.scenes().gotoScene(v.name, pk::SceneEffect::Fade, 300);
      }
      const double t0 = wallMs();
      e.step(true);
      const double opening = wallMs() - t0;
      (round == 1 ? firstVisit : laterVisit).push_back(opening);
      (round == 1 ? firstOf : laterOf)[v.name].push_back(opening);
      const double until = e.clock().now() + kVisitMs;
      std::vector<double>& frames = frameMs[v.name];
      for (int f = 1; e.clock().now() < until; ++f) {
        if (!paced && f % 5 != 0) {
          e.step(false);
          continue;
        }
        const double f0 = wallMs();
        e.step(true);
        if (f > 30) frames.push_back(wallMs() - f0);  // once the entrance has settled
        if (paced) {
          const double next = t0 + f * (1000.0 / 60);
          if (const double wait = next - wallMs(); wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
        }
      }
      if (v.overlay) {
        e.scenes().hideOverlay();
        e.step(false);
        e.step(false);
      }
    }
    const double mb = residentMb();
    perRound.push_back(mb);
    const pk::Assets::CacheUse use = e.assets().cacheUse();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%6d %8.1f %8.1f %10d %10.1f %12.1f %8zu %8zu\n", round, mb,
                (heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0), use.pictures,
                use.bytes / (1024.0 * 1024.0), use.idleBytes / (1024.0 * 1024.0),
                e.console().all().size(), e.audio().allEvents().size());
    std::fflush(stdout);
  }
  const FrameStats first = FrameStats::of(firstVisit);
  const FrameStats later = FrameStats::of(laterVisit);
  std::printf(
      "\nfirst visit to a screen (request to its first drawn frame): median %.1f ms, "
      "p99 %.1f, max %.1f\n",
      first.median, first.p99, first.max);
  std::printf("coming back to a screen: median %.1f ms, p99 %.1f, max %.1f (%zu visits)\n",
              later.median, later.p99, later.max, later.frames);
  if (leadMs > 0) {
    const FrameStats lead = FrameStats::of(leadFrames);
    std::printf("frames drawn while reading ahead: median %.1f ms, p99 %.1f, max %.1f (%zu)\n",
                lead.median, lead.p99, lead.max, lead.frames);
  }
  std::printf("\nframes drawn on each screen, 0.5 s after entering on (steps and drawing):\n");
  std::printf("%-14s %7s %10s %8s %8s %12s %16s\n", "screen", "frames", "median ms", "p99 ms",
              "max ms", "opening 1st", "back median/max");
  for (const Visit& v : screens) {
    const FrameStats f = FrameStats::of(frameMs[v.name]);
    const FrameStats back = FrameStats::of(laterOf[v.name]);
    const std::vector<double>& first1 = firstOf[v.name];
    std::printf("%-14s %7zu %10.2f %8.2f %8.2f %12.1f %9.1f / %5.1f%s\n", v.name.c_str(), f.frames,
                f.median, f.p99, f.max, first1.empty() ? 0.0 : first1.front(), back.median,
                back.max, f.p99 > 1000.0 / 60 ? "  over 16.7" : "");
  }
  const double after1 = perRound.front();
  std::printf("after one round of every screen: %.1f MB (budget 160 MB)\n", after1);
  if (rounds >= 80) {
    std::printf("growth from round 10 to round 80: %+.1f MB (budget 8 MB)\n",
                perRound[79] - perRound[9]);
  }
  std::printf("highest round: %.1f MB; last round %.1f MB\n",
              *std::max_element(perRound.begin(), perRound.end()), perRound.back());
  return 0;
}
