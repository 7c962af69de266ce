// A deterministic mutation driver for the fuzz targets when the compiler brings no libFuzzer
// (g++): it runs every seed of the corpus folders, then mutated copies of them (bit flips,
// byte changes, insertions and deletions, repeated chunks, splices of two seeds and tokens
// that have broken loaders before: deep brackets, extreme numbers, stray UTF-8 bytes) for a
// number of runs or seconds. The same seed gives the same inputs. It has no coverage
// feedback; built with clang, the targets link libFuzzer instead and this file is unused.
//
//   fuzz_records [--runs N] [--seconds S] [--seed N] [--max-len N] CORPUS_DIR...
//
// On a crash the input being run is written to <program>.crash in the working folder.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string gCrashPath;
const std::string* gCurrent = nullptr;

// Async-signal-safe: plain open and write of the input being run.
void dumpCurrent() {
  if (gCurrent == nullptr || gCrashPath.empty()) return;
  const int fd = ::open(gCrashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* p = gCurrent->data();
  size_t left = gCurrent->size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
  static const char kLine[] = "fuzz: the input that failed is in the .crash file\n";
  (void)!::write(2, kLine, sizeof kLine - 1);
}

void onSignal(int sig) {
  dumpCurrent();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               "\"",
                               ",",
                               ":",
                               "\n",
                               "\r\n",
                               ";",
                               "\t",
                               " ",
                               "-",
                               "+",
                               ".",
                               "e",
                               "0",
                               "null",
                               "true",
                               "false",
                               "1e300",
                               "-1e300",
                               "18446744073709551615",
                               "-2147483648",
                               "2147483647",
                               "2147483648",
                               "9007199254740993",
                               "NaN",
                               "\\u0000",
                               "\\ud800",
                               "\xff",
                               "\xc3",
                               "\xe2\x82",
                               "\xf0\x9f\x98",
                               "\"numMonedas\": ",
                               "\"NumInvitados\": ",
                               "\"LEVELS\": [",
                               "\"myString\": \"",
                               "\"myDate\": ",
                               "Nivel 1,,,,",
                               "\"\"",
                               "\"x\"y",
                               "Familia1"};

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}
  size_t below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }

  std::string mutate(const std::vector<std::string>& seeds, size_t maxLen) {
    std::string s = seeds[below(seeds.size())];
    const size_t steps = 1 + below(4);
    for (size_t k = 0; k < steps; ++k) step(s, seeds);
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
  }

 private:
  void step(std::string& s, const std::vector<std::string>& seeds) {
    const size_t at = below(s.size() + 1);
    switch (below(9)) {
      case 0:
        if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:
        if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
        break;
      case 2:
        s.insert(at, 1 + below(8), static_cast<char>(below(256)));
        break;
      case 3:
        if (!s.empty()) s.erase(below(s.size()), 1 + below(16));
        break;
      case 4: {  // a chunk repeated
        if (s.empty()) break;
        const size_t from = below(s.size()), len = 1 + below(std::min<size_t>(32, s.size() - from));
        const std::string chunk = s.substr(from, len);
        for (size_t r = 1 + below(8); r > 0; --r) s.insert(at, chunk);
        break;
      }
      case 5:
        s.insert(at, kTokens[below(std::size(kTokens))]);
        break;
      case 6: {  // deep nesting, the shape that once overflowed the stack: balanced, and
                 // where a number stood when there is one, so the text stays valid JSON
        const size_t depth = 1 + below(below(2) ? 80 : 40000);
        std::string deep;
        if (below(2)) {
          deep = std::string(depth, '[') + std::string(depth, ']');
        } else {
          for (size_t d = 0; d < depth; ++d) deep += "{\"a\":";
          deep += "0" + std::string(depth, '}');
        }
        const size_t digit = s.find_first_of("0123456789", at);
        if (digit != std::string::npos) {
          const size_t end = s.find_first_not_of("0123456789.e-", digit);
          s.replace(digit, (end == std::string::npos ? s.size() : end) - digit, deep);
        } else {
          s.insert(at, deep);
        }
        break;
      }
      case 7: {  // splice with another seed
        const std::string& other = seeds[below(seeds.size())];
        s = s.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      }
      default: {  // a number replaced by an extreme one
        const size_t digit = s.find_first_of("0123456789", below(s.size() + 1));
        if (digit == std::string::npos) break;
        const size_t end = s.find_first_not_of("0123456789.e-", digit);
        s.replace(digit, (end == std::string::npos ? s.size() : end) - digit,
                  kTokens[19 + below(9)]);
        break;
      }
    }
  }

  std::mt19937_64 rng_;
};

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--runs N] [--seconds S] [--seed N] [--max-len N] CORPUS_DIR...\n",
               program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long runs = -1;
  double seconds = -1;
  uint64_t seed = 1;
  size_t maxLen = 1 << 20;
  std::vector<std::string> dirs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--runs" && (v = value())) {
      runs = std::atoll(v);
    } else if (a == "--seconds" && (v = value())) {
      seconds = std::atof(v);
    } else if (a == "--seed" && (v = value())) {
      seed = std::strtoull(v, nullptr, 10);
    } else if (a == "--max-len" && (v = value())) {
      maxLen = std::strtoull(v, nullptr, 10);
    } else if (!a.empty() && a[0] != '-') {
      dirs.push_back(a);
    } else {
      return usage(argv[0]);
    }
  }
  if (dirs.empty()) return usage(argv[0]);
  if (runs < 0 && seconds < 0) runs = 1000;

  std::vector<std::string> seeds;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.emplace_back();

  gCrashPath = fs::path(argv[0]).filename().string() + ".crash";
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(dumpCurrent);
#endif
  // On a stack of its own: a stack overflow is one of the faults to report.
  static std::vector<char> altStack(1 << 16);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  sigaltstack(&ss, nullptr);
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }

  auto run = [](const std::string& input) {
    gCurrent = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    gCurrent = nullptr;
  };
  for (const std::string& s : seeds) run(s);

  Mutator mutator(seed);
  const auto start = std::chrono::steady_clock::now();
  long long done = 0;
  for (;; ++done) {
    if (runs >= 0 && done >= runs) break;
    if (seconds >= 0 && (done & 15) == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            seconds) {
      break;
    }
    run(mutator.mutate(seeds, maxLen));
  }
  std::fprintf(stderr, "fuzz: %zu seeds and %lld mutated inputs, no failure\n", seeds.size(), done);
  return 0;
}
