// What every fuzz target shares: the entry point libFuzzer calls (and the deterministic
// driver in fuzz_driver.cpp calls when the compiler has no libFuzzer), and the check that
// turns a broken promise of a loader into a crash the fuzzer reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace pimka::fuzz {

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz: broken promise at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace pimka::fuzz

// Like assert, but never compiled out.
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::pimka::fuzz::broken(#cond, __FILE__, __LINE__))
