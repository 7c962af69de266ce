// Counts the program's C++ heap allocations (every operator new), so a benchmark can say how
// many a steady frame makes. Linking this file replaces the global operator new and delete of
// the program that uses it; allocations made by C code (SDL's own malloc) are not seen.
#pragma once

#include <cstdint>

namespace pimka::bench {

// Allocations since the program started.
uint64_t allocations();

}  // namespace pimka::bench
