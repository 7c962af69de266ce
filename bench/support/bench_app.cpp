// The app-level benchmarks' shared options and command line.
#include "bench/support/bench_app.hpp"

#include <cstdio>
#include <cstdlib>

namespace pimka::bench {

AppOptions benchAppOptions(const std::string& dataDir, const std::string& assetDir,
                           uint64_t seed) {
  AppOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  o.dataDir = dataDir;
  o.assetDir = assetDir;
  o.seed = seed;
  o.date = "2024-05-17";
  o.locale = "en_US";
  o.echoConsole = false;
  return o;
}

bool parseRunArgs(int argc, char** argv, RunArgs& args, const char* usageLine) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag counts only when a value follows it, so a trailing "--runs" skips its own branch,
    // falls to the last one and prints the usage.
    bool ok = i + 1 < argc;
    if (ok && a == "--seconds") {
      args.seconds = std::atof(argv[++i]);
      // atof gives 0 for text that is not a number, so "--seconds abc" is refused by the same test
      // as zero or a negative value. args has already been overwritten by then.
      ok = args.seconds > 0;
    } else if (ok && a == "--runs") {
      args.runs = std::atoi(argv[++i]);
      ok = args.runs > 0;
    } else if (ok && a == "--assets") {
      args.assetDir = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "usage: %s\n", usageLine);
      return false;
    }
  }
  return true;
}

}  // namespace pimka::bench
