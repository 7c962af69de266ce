// The engine's cost against a plain loop. N textured particles, each under one transition of
// position, rotation, scale and opacity that is started again when it ends, drawn every frame
// off-screen at 1280 x 720 by the engine's CPU rasteriser; and the same quads of the same
// pictures sent by a hand-written loop straight to the same rasteriser. Prints milliseconds per
// frame of both (median, 99th percentile), their ratio (the engine's own overhead: display
// tree, transitions, callbacks, batching), the engine's frame without rendering, draw calls and
// C++ allocations per frame, and how far the two pictures differ (they should not: it shows
// both loops draw the same thing).
//
//   bench_engine [--frames N] [--counts 500,2000] [--assets DIR] [--targets-only]
//
// Besides the targets it measures, for the first count, the engine against SDL's own software
// renderer drawing the same quads (SDL_RenderGeometry, and SDL_RenderCopyExF per particle) and
// unrotated particles: a renderer against a renderer, whose pictures differ (SDL filters and
// blends its own way), shown on lines of their own.
//
// The two loops take turns in blocks of frames, so a change in the machine's load falls on
// both alike.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/engine_particles.hpp"
#include "bench/support/frame_stats.hpp"
#include "bench/support/plain_particles.hpp"
#include "bench/support/scratch_dir.hpp"
#include "engine/render/image_data.hpp"

namespace {

using pimka::bench::EngineParticles;
using pimka::bench::FrameStats;
using pimka::bench::PlainParticles;
using pimka::bench::wallMs;

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr double kRatioTarget = 1.3;
// The share of pixels that may be off by more than 2 levels for two pictures to agree.
constexpr double kAgreeShare = 0.001;
constexpr int kBlock = 20;   // frames per turn
constexpr int kWarmUp = 20;  // frames of each loop before measuring
constexpr uint64_t kSeed = 20240517;

struct Timed {
  std::vector<double> ms;
  uint64_t allocations = 0;
  FrameStats stats() const { return FrameStats::of(ms); }
  double allocationsPerFrame() const {
    return ms.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(ms.size());
  }
};

template <class Fn>
void timeOne(Timed& into, Fn&& fn) {
  const uint64_t a0 = pimka::bench::allocations();
  const double t0 = wallMs();
  fn();
  const double t1 = wallMs();
  into.allocations += pimka::bench::allocations() - a0;
  into.ms.push_back(t1 - t0);
}

// How far two RGBA32 frames of one size differ: the share of pixels with a channel more than
// `tolerance` apart, and the largest difference of any channel.
// `lit` is the share of pixels of `b` that are not black, so an empty frame cannot pass for
// two equal pictures.
struct PictureDiff {
  double share = 1;
  int largest = 255;
  double lit = 0;
};

PictureDiff compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  PictureDiff d;
  if (!a || !b || a->w != b->w || a->h != b->h) return d;
  long long differing = 0, lit = 0;
  d.largest = 0;
  for (int y = 0; y < a->h; ++y) {
    const Uint8* ra = static_cast<const Uint8*>(a->pixels) + static_cast<size_t>(y) * a->pitch;
    const Uint8* rb = static_cast<const Uint8*>(b->pixels) + static_cast<size_t>(y) * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ra[x + c] - rb[x + c]));
      d.largest = std::max(d.largest, worst);
      differing += worst > tolerance ? 1 : 0;
      lit += (rb[x] | rb[x + 1] | rb[x + 2]) != 0 ? 1 : 0;
    }
  }
  const double pixels = static_cast<double>(a->w) * a->h;
  d.share = static_cast<double>(differing) / pixels;
  d.lit = static_cast<double>(lit) / pixels;
  return d;
}

// One comparison: N particles, turning or not, against the plain loop drawing one way.
struct Case {
  int count = 500;
  bool turning = true;
  PlainParticles::Draw plainDraw = PlainParticles::Draw::Rasterizer;
  bool target = true;  // the targets apply (else it is there for comparison)
};

struct Result {
  Case c;
  Timed engine, plain, headless;
  int engineDraws = 0, plainDraws = 0;
  PictureDiff diff;
  int framesCompared = 0;
};

Result measure(const Case& c, int frames, const std::string& assetDir, std::string* pictureSource) {
  pimka::bench::ScratchDir data;
  EngineParticles eng(assetDir, data.path(), kWidth, kHeight, c.count, kSeed, c.turning);
  PlainParticles plain(eng.pictures(), kWidth, kHeight, c.count, kSeed, c.turning, c.plainDraw);
  *pictureSource = eng.pictureSource();

  // Both loops keep in step frame by frame, so their pictures can be compared at the end.
  int plainFrames = 0;
  auto plainFrame = [&] { plain.frame(++plainFrames * kFrameMs); };
  for (int i = 0; i < kWarmUp; ++i) {
    eng.frame(true);
    plainFrame();
  }

  Result r;
  r.c = c;
  while (static_cast<int>(r.engine.ms.size()) < frames) {
    const int n = std::min(kBlock, frames - static_cast<int>(r.engine.ms.size()));
    for (int i = 0; i < n; ++i) timeOne(r.engine, [&] { eng.frame(true); });
    for (int i = 0; i < n; ++i) timeOne(r.plain, plainFrame);
  }
  r.engineDraws = eng.drawCalls();
  r.plainDraws = plain.drawCalls();

  SDL_Surface* shot = eng.capture();
  r.diff = compare(shot, plain.target(), 2);
  r.framesCompared = plainFrames;
  SDL_FreeSurface(shot);

  for (int i = 0; i < frames; ++i) timeOne(r.headless, [&] { eng.frame(false); });
  return r;
}

std::vector<int> parseCounts(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const int n = std::atoi(part.c_str());
    if (n <= 0) return {};
    out.push_back(n);
  }
  return out;
}

int usage() {
  std::fprintf(stderr,
               "usage: bench_engine [--frames N] [--counts 500,2000] [--assets DIR] "
               "[--targets-only]\n");
  return 2;
}

const char* plainName(const Case& c) {
  switch (c.plainDraw) {
    case PlainParticles::Draw::Rasterizer:
      return "plain, same rasteriser";
    case PlainParticles::Draw::Geometry:
      return "SDL, RenderGeometry";
    case PlainParticles::Draw::CopyEx:
      return "SDL, RenderCopyEx";
  }
  return "";
}

void printTimes(const std::vector<Result>& results) {
  std::printf("%9s %-8s %-22s %6s %10s %10s %10s %6s %10s\n", "particles", "turning", "loop",
              "frames", "median ms", "p99 ms", "max ms", "draws", "allocs/frm");
  auto row = [](const Result& r, const char* loop, const Timed& t, int draws) {
    const FrameStats s = t.stats();
    std::printf("%9d %-8s %-22s %6zu %10.3f %10.3f %10.3f %6s %10.2f\n", r.c.count,
                r.c.turning ? "yes" : "no", loop, s.frames, s.median, s.p99, s.max,
                draws < 0 ? "-" : std::to_string(draws).c_str(), t.allocationsPerFrame());
  };
  for (const Result& r : results) {
    row(r, "engine, rendered", r.engine, r.engineDraws);
    row(r, plainName(r.c), r.plain, r.plainDraws);
    row(r, "engine, no render", r.headless, -1);
  }
}

// Prints the ratios; returns whether every target that applies is met.
bool printRatios(const std::vector<Result>& results) {
  std::printf("\n%9s %-8s %-22s %8s %8s %-7s %-11s %s\n", "particles", "turning", "against",
              "ratio", "p99 rat", "<= 1.3", "p99 < 16.7", "pictures (engine against plain)");
  bool allMet = true;
  for (const Result& r : results) {
    const FrameStats e = r.engine.stats(), p = r.plain.stats();
    const double ratio = p.median > 0 ? e.median / p.median : 0;
    const double ratio99 = p.p99 > 0 ? e.p99 / p.p99 : 0;
    const bool ratioMet = ratio <= kRatioTarget;
    // The frame budget is a target for 500 particles; other counts show how it scales.
    const bool budgetApplies = r.c.target && r.c.count == 500;
    const bool budgetMet = e.p99 < kBudgetMs;
    // A ratio means something only when both loops drew the same picture.
    const bool agree = r.diff.share <= kAgreeShare;
    if (r.c.target) allMet = allMet && ratioMet && agree && (!budgetApplies || budgetMet);
    char pictures[96] = "not comparable (SDL's own rotation)";
    if (r.c.plainDraw != PlainParticles::Draw::CopyEx)
      std::snprintf(pictures, sizeof pictures,
                    "%.3f%% off by > 2, largest %d (frame %d, %.0f%% lit)", 100 * r.diff.share,
                    r.diff.largest, r.framesCompared, 100 * r.diff.lit);
    const char* ratioWord = !r.c.target ? "-" : !agree ? "DIFFERS" : ratioMet ? "met" : "MISSED";
    const char* budgetWord = !budgetApplies ? (budgetMet ? "(yes)" : "(no)")
                             : budgetMet    ? "met"
                                            : "MISSED";
    std::printf("%9d %-8s %-22s %8.3f %8.3f %-7s %-11s %s\n", r.c.count, r.c.turning ? "yes" : "no",
                plainName(r.c), ratio, ratio99, ratioWord, budgetWord, pictures);
  }
  return allMet;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 0;  // 0: as many as fit a few seconds of each loop
  std::vector<int> counts = {500, 2000};
  bool compare = true;
  std::string assetDir = PIMKA_BENCH_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      if (frames <= 0) return usage();
    } else if (a == "--counts" && i + 1 < argc) {
      counts = parseCounts(argv[++i]);
      if (counts.empty()) return usage();
    } else if (a == "--assets" && i + 1 < argc) {
      assetDir = argv[++i];
    } else if (a == "--targets-only") {
      compare = false;
    } else {
      return usage();
    }
  }

  std::vector<Case> cases;
  for (int n : counts) cases.push_back({n, true, PlainParticles::Draw::Rasterizer, true});
  if (compare) {
    // The same particles without rotation, and the engine against SDL's own software renderer
    // (triangles and its rotated copy): a renderer against a renderer, not the engine's cost.
    cases.push_back({counts.front(), false, PlainParticles::Draw::Rasterizer, false});
    cases.push_back({counts.front(), true, PlainParticles::Draw::Geometry, false});
    cases.push_back({counts.front(), true, PlainParticles::Draw::CopyEx, false});
  }

  std::vector<Result> results;
  std::string source;
  for (const Case& c : cases) {
    // Fewer frames for heavier loads, so the run stays within minutes; at least 100 so the
    // 99th percentile is not simply the worst frame.
    const int n = frames > 0 ? frames : std::max(100, 300 * 500 / c.count);
    results.push_back(measure(c, n, assetDir, &source));
  }

  std::printf(
      "Engine against a plain loop into the same CPU rasteriser: textured particles, %d x %d,\n"
      "every frame drawn; %s. Lines marked SDL compare renderers, not the engine's cost.\n\n",
      kWidth, kHeight, source.c_str());
  printTimes(results);
  const bool allMet = printRatios(results);
  std::printf(
      "\ntargets: engine/plain (same rasteriser, same pixels) median ratio at most %.1f; %d "
      "turning particles with p99 under %.1f ms: %s\n",
      kRatioTarget, 500, kBudgetMs, allMet ? "met" : "NOT met");
  return 0;
}
