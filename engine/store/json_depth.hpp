// The nesting check every stored JSON text passes before it is kept: the parser and the
// destructor of the JSON library do not recurse, but its writer and its copies do, so a
// hostile depth would overflow the stack at the next save.
#pragma once

#include <nlohmann/json.hpp>

namespace pk {

// Stored texts nest a few levels; anything deeper than this is damage.
inline constexpr int kMaxStoredDepth = 64;

// True when no value in `j` nests deeper than `limit` levels (a scalar is level 0). Stops
// descending at the limit, so checking a hostile depth costs no stack either.
template <class BasicJson>
bool depthWithin(const BasicJson& j, int limit) {
  if (!j.is_structured()) return true;
  if (limit <= 0) return false;
  for (const auto& child : j) {
    if (!depthWithin(child, limit - 1)) return false;
  }
  return true;
}

}  // namespace pk
