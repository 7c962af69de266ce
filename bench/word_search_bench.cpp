// The word search's heaviest board: the family and language whose list holds the most
// letters. Measures the new-puzzle step itself (the grid built, rebuilt while it repeats the
// last puzzle, 64 letters and the list made), then ms per frame, every frame rendered at
// 1280 x 720, while the 64 letters spring in and while a finger drags a selection bar to and
// fro across the board.
//
//   bench_sopaletras [--seconds S] [--runs N] [--assets DIR]
#include <cstdio>
#include <fstream>
#include <iterator>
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
#include "engine/core/utf8.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/word_search/word_search.hpp"
#include "games/word_search/word_lists.hpp"

namespace {

using pimka::App;
using pimka::WordSearch;
using pimka::WordLists;
using pimka::bench::FrameStats;
using pimka::bench::ScratchDir;
using pimka::bench::wallMs;

constexpr const char* kLocales[8] = {"",      "es_ES", "en_US", "fr_FR",
                                     "it_IT", "pt_PT", "ru_RU", "de_DE"};

struct Longest {
  int family = 1, idioma = 2;
  size_t letters = 0;
};

// The list with the most letters among the words a board can hold (4 to 7 letters).
Longest longestList(const std::string& assetDir) {
  std::ifstream in(assetDir + "/" + WordLists::kFile);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const WordLists lists = WordLists::parse(text);
  Longest best;
  for (int f = 1; f <= WordLists::kFamilies; ++f) {
    for (int l = 1; l <= 7; ++l) {
      size_t letters = 0;
      for (const std::string& w : lists.words(f, l)) {
        const size_t n = pk::utf8Length(w);
        if (n >= 4 && n <= 7) letters += n;
      }
      if (letters > best.letters) best = {f, l, letters};
    }
  }
  return best;
}

void print(const char* what, const FrameStats& s) {
  std::printf("%-28s %8zu %10.2f %8.2f %8.2f\n", what, s.frames, s.median, s.p99, s.max);
}

}  // namespace

int main(int argc, char** argv) {
  pimka::bench::RunArgs args{10, 3, PIMKA_BENCH_ASSET_DIR};
  if (!pimka::bench::parseRunArgs(argc, argv, args,
                                  "bench_sopaletras [--seconds S] [--runs N] [--assets DIR]")) {
    return 2;
  }
  const Longest longest = longestList(args.assetDir);
  if (longest.letters == 0) {
    std::fprintf(stderr, "bench_sopaletras: no word lists in %s\n", args.assetDir.c_str());
    return 1;
  }
  std::printf(
      "word search, Familia%d in language %d (%zu letters of placeable words), software "
      "renderer, 1280 x 720, every frame rendered\n",
      longest.family, longest.idioma, longest.letters);
  std::printf("%-28s %8s %10s %8s %8s\n", "", "count", "median ms", "p99 ms", "max ms");
  std::vector<double> builds, entrance, dragging;
  for (int run = 1; run <= args.runs; ++run) {
    ScratchDir data;
    pimka::AppOptions o = pimka::bench::benchAppOptions(data.path(), args.assetDir,
                                                        2000 + static_cast<uint64_t>(run));
    o.locale = kLocales[longest.idioma];
    App app(std::move(o), pimka::sceneTable());
    pk::Engine& e = app.engine();
    while (e.scenes().currentSceneName() != "intro" && e.clock().now() < 30000) e.step(false);
    e.scenes().gotoScene("sopaletras");
    while (e.scenes().currentSceneName() != "sopaletras" && e.clock().now() < 40000) e.step(false);
    auto* game = dynamic_cast<WordSearch*>(e.scenes().find("sopaletras"));
    if (!game) {
      std::fprintf(stderr, "bench_sopaletras: the word search never came\n");
      return 1;
    }
    for (int k = 0; k < 4; ++k) e.step(false);  // its first puzzle is up
    // Round the families to the one just before the longest, then time each new puzzle of it.
    for (int k = 0; k < 40; ++k) {
      const int next = game->familia() % WordLists::kFamilies + 1;
      if (next == longest.family) {
        const double t0 = wallMs();
        game->NuevaSopa();
        builds.push_back(wallMs() - t0);
        break;
      }
      game->NuevaSopa();
    }
    // The letters' entrance: 2200 ms of virtual time.
    const double entranceUntil = e.clock().now() + 2200;
    while (e.clock().now() < entranceUntil) {
      const double t0 = wallMs();
      e.step(true);
      entrance.push_back(wallMs() - t0);
    }
    // A finger held on the board, sliding along a row and back.
    const pk::Vec2 a = game->board().centre({1, 1}), b = game->board().centre({8, 1});
    e.input().pushTouch(pk::TouchPhase::Began, a.x, a.y);
    e.step(false);
    const double until = e.clock().now() + args.seconds * 1000;
    int frame = 0;
    while (e.clock().now() < until) {
      const float t = static_cast<float>((frame++ % 120) / 60.0);
      const float k = t <= 1 ? t : 2 - t;
      e.input().pushTouch(pk::TouchPhase::Moved, a.x + (b.x - a.x) * k, a.y);
      const double t0 = wallMs();
      e.step(true);
      dragging.push_back(wallMs() - t0);
    }
  }
  print("new puzzle (the step)", FrameStats::of(builds));
  print("letters springing in", FrameStats::of(entrance));
  print("dragging a selection", FrameStats::of(dragging));
  std::printf("(target: frames p99 under 16.7 ms; the step under one frame)\n");
  return 0;
}
