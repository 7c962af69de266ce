// The word list (TablaPALABRAS.json: fifteen families of seven language lists of words): the
// file's bytes through the word search's own reader, then every list of every language laid
// on a board, and every word taken apart by character with the engine's UTF-8 functions.
#include <string>

#include "engine/core/random.hpp"
#include "engine/core/utf8.hpp"
#include "fuzz_target.hpp"
#include "games/word_search/word_grid.hpp"
#include "games/word_search/word_lists.hpp"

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
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> report;
  const pimka::WordLists lists = pimka::WordLists::parse(text, &report);
  pk::Random random(size);
  for (int family = 0; family <= pimka::WordLists::kFamilies + 1; ++family) {
    for (int idioma = 0; idioma <= 8; ++idioma) {
      const std::vector<std::string>& words = lists.words(family, idioma);
      for (const std::string& word : words) takeApart(word);
      if (words.empty() || idioma < 1 || idioma > 7) continue;
      pimka::WordGrid grid;
      grid.build(words, 1 + static_cast<int>(size % 8), random);
      FUZZ_CHECK(grid.wordCount() <= pimka::WordGrid::kMaxWords);
    }
  }
  return 0;
}
