// Character counting and substrings of UTF-8 text: the word search's words come in seven
// languages, and a damaged byte must never crash or swallow its neighbours.
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

namespace pk {
namespace {

struct LengthCase {
  const char* text;
  size_t length;
};

TEST(Utf8, LengthCountsCharactersNotBytes) {
  const LengthCase cases[] = {
      {"", 0},
      {"GATO", 4},
      {"ÉLÈVE", 5},  // two-byte Latin letters
      {"ЖИРАФ", 5},  // Cyrillic
      {"MÜNCHEN", 7},
      {"😀A😀", 3},  // four-byte emoji
      {"€", 1},    // three bytes
      {"A\xFF"
       "B",
       3},          // a stray byte counts as one character
      {"\xC3", 1},  // a sequence cut short by the end
      {"\xC3"
       "A",
       2},                      // a lead byte without its continuation
      {"\xE2\x82", 2},          // two bytes of a three-byte sequence
      {"\xC0\xAF", 2},          // overlong form: each byte on its own
      {"\xED\xA0\x80", 3},      // a surrogate is not a character
      {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
  }
}

struct SubCase {
  const char* text;
  long i, j;
  const char* expected;
};

TEST(Utf8, SubTakesInclusiveOneBasedCharacterRanges) {
  const SubCase cases[] = {
      {"ЖИРАФ", 1, 1, "Ж"},
      {"ЖИРАФ", 2, 4, "ИРА"},
      {"ЖИРАФ", 5, 5, "Ф"},
      {"ЖИРАФ", 1, -1, "ЖИРАФ"},
      {"ЖИРАФ", -1, -1, "Ф"},  // negative counts from the end
      {"ЖИРАФ", -3, -2, "РА"},
      {"ÉLÈVE", 3, 3, "È"},
      {"😀A😀", 3, 3, "😀"},
      {"😀A😀", 2, -1, "A😀"},
      {"GATO", 0, 2, "GA"},   // below 1 clamps to 1
      {"GATO", 3, 99, "TO"},  // past the end clamps to the end
      {"GATO", -99, 1, "G"},
      {"GATO", 3, 2, ""},  // i after j
      {"GATO", 5, 9, ""},  // wholly past the end
      {"", 1, -1, ""},
      {"A\xFF"
       "B",
       2, 2, "\xFF"},  // the stray byte is a character of its own
      {"A\xFF"
       "B",
       3, 3, "B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Sub(c.text, c.i, c.j), c.expected) << c.text << " " << c.i << ".." << c.j;
  }
}

TEST(Utf8, CharsSplitsIntoCharactersThatJoinBackToTheText) {
  const std::string texts[] = {"MÜNCHEN", "ЖИРАФ", "😀€A", "A\xFF\xC3", ""};
  for (const std::string& text : texts) {
    const auto chars = utf8Chars(text);
    EXPECT_EQ(chars.size(), utf8Length(text)) << text;
    std::string joined;
    for (size_t k = 0; k < chars.size(); ++k) {
      joined += chars[k];
      EXPECT_EQ(chars[k], utf8Sub(text, static_cast<long>(k + 1), static_cast<long>(k + 1)));
    }
    EXPECT_EQ(joined, text);
  }
}

}  // namespace
}  // namespace pk
