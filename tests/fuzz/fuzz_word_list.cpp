// The word list (TablaPALABRAS.json: families of seven language lists of words): the file's
// bytes parsed as the list is read, depth-checked, and every word taken apart by character
// with the engine's UTF-8 functions, as the word search lays words on its grid. When the
// word search's own loader lands, it takes the place of the walk below.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/utf8.hpp"
#include "engine/store/json_depth.hpp"
#include "fuzz_target.hpp"

namespace {

void takeApart(const std::string& word) {
  const size_t length = pk::utf8Length(word);
  const auto chars = pk::utf8Chars(word);
  FUZZ_CHECK(chars.size() == length);
  std::string joined;
  for (const std::string& c : chars) joined += c;
  FUZZ_CHECK(joined == word);  // no byte lost, none added
  const long n = static_cast<long>(length);
  FUZZ_CHECK(pk::utf8Sub(word, 1, -1) == word);
  for (long i : {-n - 2, -n, -1L, 0L, 1L, 2L, n, n + 3}) {
    for (long j : {-n - 1, -2L, -1L, 0L, 1L, n}) {
      const std::string part = pk::utf8Sub(word, i, j);
      FUZZ_CHECK(part.size() <= word.size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !pk::depthWithin(doc, pk::kMaxStoredDepth)) {
    return 0;  // a damaged list: the game goes on without it
  }
  for (const auto& [family, lists] : doc.items()) {
    if (!lists.is_array()) continue;
    for (const auto& list : lists) {
      if (!list.is_array()) continue;
      for (const auto& word : list) {
        if (word.is_string()) takeApart(word.get<std::string>());
      }
    }
  }
  return 0;
}
