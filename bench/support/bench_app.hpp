// What the app-level benchmarks share: a headless app at 1280 x 720 on a fixed date, locale and
// seed, and their common command line (--seconds S, --runs N, --assets DIR).
#pragma once

#include <cstdint>
#include <string>

#include "app/app_options.hpp"

namespace pimka::bench {

// A headless 1280 x 720 app on `dataDir`, quiet console, fixed date (a first start stores that
// day, so no gift opens), English locale.
AppOptions benchAppOptions(const std::string& dataDir, const std::string& assetDir,
                           uint64_t seed = 20240517);

struct RunArgs {
  double seconds = 0;
  int runs = 0;
  std::string assetDir;
};

// Reads --seconds, --runs and --assets over the defaults in `args`. Prints `usageLine` to
// standard error and returns false on anything else or on a value out of range.
bool parseRunArgs(int argc, char** argv, RunArgs& args, const char* usageLine);

}  // namespace pimka::bench
