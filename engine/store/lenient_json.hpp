// A forgiving reader for stored JSON objects that a strict parse refused: every value that
// reads is kept, and each damaged one (NaN, Infinity, a number out of range such as 1e400, a
// word that is no JSON, a container nested past the limit, a list or object cut short) is
// left out and named, so one bad value never costs the values beside it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pk {

struct LenientRead {
  // The object as read. A damaged member of an object is left out; a damaged entry of a list
  // is null, so the entries after it keep their places.
  nlohmann::json value;
  // JSON pointers ("/VALORES1/3") of the damaged values, in text order.
  std::vector<std::string> damaged;
};

// Reads `text` as a JSON object whose containers nest at most `maxDepth` levels (the object
// itself is level 1). Nothing when the text does not begin as an object (after white space).
// The reader recurses at most `maxDepth` levels, whatever the text holds.
std::optional<LenientRead> readLenientObject(const std::string& text, int maxDepth);

}  // namespace pk
