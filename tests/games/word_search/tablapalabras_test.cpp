// The word search's word list file as shipped: fifteen families of seven language columns,
// words of 4 to 7 letters written in the capitals of their language, and enough of them in
// every list that a puzzle always gets its six words onto the 8 x 8 board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"

namespace pimka {
namespace {

// The code points of a UTF-8 text, or nothing when the text is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

TEST(Utf8Counter, CountsCharactersNotBytesAndRejectsBrokenText) {
  EXPECT_EQ(decodeUtf8("LÖWE")->size(), 4u);
  EXPECT_EQ(decodeUtf8("ЁЖИК")->size(), 4u);
  EXPECT_EQ(decodeUtf8("MAÇÃ")->size(), 4u);
  EXPECT_EQ(*decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
  EXPECT_FALSE(decodeUtf8("\xC3").has_value()) << "cut sequence";
  EXPECT_FALSE(decodeUtf8("A\xC3").has_value()) << "cut sequence at the end";
  EXPECT_FALSE(decodeUtf8("\xC0\x81").has_value()) << "overlong";
  EXPECT_FALSE(decodeUtf8("\x80").has_value()) << "lone continuation";
  EXPECT_FALSE(decodeUtf8("\xE2\x82").has_value());
}

struct Language {
  const char* name;
  std::u32string letters;    // the capitals a word of this language may use
  std::u32string signature;  // letters of its own, at least one found somewhere in its column
};

const std::u32string kLatin = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// In the file's column order.
const std::array<Language, 7> kColumns{{
    {"German", kLatin + U"ÄÖÜ", U"ÄÖÜ"},
    {"Spanish", kLatin + U"ÑÁÉÍÓÚÜ", U"Ñ"},
    {"English", kLatin, U""},
    {"Portuguese", kLatin + U"ÁÀÂÃÉÊÍÓÔÕÚÇ", U"ÃÕÇ"},
    {"Italian", kLatin + U"ÀÈÉÌÒÙ", U""},
    {"French", kLatin + U"ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", U"ÈÊÎÔÛ"},
    {"Russian", U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", U"Ё"},
}};

nlohmann::json loadWordList() {
  std::ifstream in(PIMKA_SOURCE_DIR "/assets/TablaPALABRAS.json", std::ios::binary);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

TEST(WordList, HasFifteenFamiliesOfSevenLists) {
  const nlohmann::json doc = loadWordList();
  ASSERT_TRUE(doc.is_object()) << "the file is missing or not a JSON object";
  EXPECT_EQ(doc.size(), 15u);
  for (int f = 1; f <= 15; ++f) {
    const std::string key = "Familia" + std::to_string(f);
    ASSERT_TRUE(doc.contains(key)) << key;
    const auto& family = doc[key];
    ASSERT_TRUE(family.is_array()) << key;
    ASSERT_EQ(family.size(), 7u) << key;
    for (const auto& list : family) {
      ASSERT_TRUE(list.is_array()) << key;
      for (const auto& word : list) ASSERT_TRUE(word.is_string()) << key;
    }
  }
}

TEST(WordList, EveryWordIsFourToSevenCapitalsOfItsLanguage) {
  const nlohmann::json doc = loadWordList();
  ASSERT_TRUE(doc.is_object());
  std::array<std::set<char32_t>, 7> used;
  for (int f = 1; f <= 15; ++f) {
    const std::string key = "Familia" + std::to_string(f);
    for (size_t col = 0; col < 7; ++col) {
      const auto& list = doc[key][col];
      const Language& lang = kColumns[col];
      SCOPED_TRACE(key + " " + lang.name);
      EXPECT_GE(list.size(), 8u);
      std::set<std::string> seen;
      for (const auto& item : list) {
        const std::string word = item.get<std::string>();
        EXPECT_TRUE(seen.insert(word).second) << word << " twice";
        const auto chars = decodeUtf8(word);
        ASSERT_TRUE(chars.has_value()) << "not UTF-8: " << word;
        EXPECT_EQ(pk::utf8Length(word), chars->size()) << "the game counts " << word << " so";
        EXPECT_GE(chars->size(), 4u) << word;
        EXPECT_LE(chars->size(), 7u) << word;
        for (char32_t c : *chars) {
          // Catches lower case, spaces, hyphens, decomposed accents and letters of another
          // script that merely look alike.
          EXPECT_NE(lang.letters.find(c), std::u32string::npos)
              << word << ": U+" << std::hex << static_cast<uint32_t>(c);
          used[col].insert(c);
        }
      }
    }
  }
  // The columns stand in their order: each language's own letters show up in its column.
  for (size_t col = 0; col < 7; ++col) {
    if (kColumns[col].signature.empty()) continue;
    const bool found = std::any_of(kColumns[col].signature.begin(), kColumns[col].signature.end(),
                                   [&](char32_t c) { return used[col].count(c) > 0; });
    EXPECT_TRUE(found) << kColumns[col].name << " column has none of its own letters";
  }
}

// The board builder of the word search, as the game plays it at its first level: words in
// directions 1 to 5 (down, right, down-right, up-right, up), the start clamped so the word
// stays on the 8 x 8 board, up to 1000 tries a word, crossings only on equal letters.
class Board {
 public:
  explicit Board(uint32_t seed) : rng_(seed) {}

  int place(std::vector<std::u32string> words, int wanted) {
    int direction = 1;
    size_t w = 0;
    while (w < words.size() && static_cast<int>(w) < wanted) {
      bool placed = false;
      for (int attempt = 0; attempt < 1000 && !placed; ++attempt) {
        direction = direction + 1 > 5 ? 1 : direction + 1;
        placed = tryPlace(words[w], direction);
      }
      if (placed) {
        ++w;
      } else {
        words.erase(words.begin() + static_cast<long>(w));
      }
    }
    return std::min(wanted, static_cast<int>(words.size()));
  }

 private:
  bool tryPlace(const std::u32string& word, int d) {
    static const int kSteps[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}};
    const int len = static_cast<int>(word.size());
    if (len >= 8 || len < 4) return false;
    const int dr = kSteps[d][0], dc = kSteps[d][1];
    std::uniform_int_distribution<int> pick(1, 8);
    auto clamp = [len](int v, int step) {
      if (v + len > 8 + step) v = 8 + step - len;
      if (v + len * step < 1) v = len;
      return v;
    };
    const int r = clamp(pick(rng_), dr), c = clamp(pick(rng_), dc);
    for (int i = 0; i < len; ++i) {
      const int rr = r + dr * i, cc = c + dc * i;
      if (rr < 1 || rr > 8 || cc < 1 || cc > 8) {
        ADD_FAILURE() << "a clamped word left the board";
        return false;
      }
      const char32_t here = grid_[static_cast<size_t>(rr - 1)][static_cast<size_t>(cc - 1)];
      if (here != 0 && here != word[static_cast<size_t>(i)]) return false;
    }
    for (int i = 0; i < len; ++i) {
      grid_[static_cast<size_t>(r + dr * i - 1)][static_cast<size_t>(c + dc * i - 1)] =
          word[static_cast<size_t>(i)];
    }
    return true;
  }

  std::mt19937 rng_;
  std::array<std::array<char32_t, 8>, 8> grid_{};
};

TEST(WordList, EveryListNearlyAlwaysFillsAPuzzleOfSixWords) {
  // The board builder drops a word it cannot fit and takes the next; long words have few
  // places (a seven-letter word across always lies in the top row), so a list heavy with them
  // runs out. A list must give six words in at least 97 of 100 shuffled builds.
  const nlohmann::json doc = loadWordList();
  ASSERT_TRUE(doc.is_object());
  for (int f = 1; f <= 15; ++f) {
    const std::string key = "Familia" + std::to_string(f);
    for (size_t col = 0; col < 7; ++col) {
      std::vector<std::u32string> words;
      for (const auto& item : doc[key][col]) {
        if (auto chars = decodeUtf8(item.get<std::string>())) words.push_back(*chars);
      }
      const auto placeable = std::count_if(
          words.begin(), words.end(), [](const auto& w) { return w.size() >= 4 && w.size() <= 7; });
      EXPECT_GE(placeable, 6) << key << " " << kColumns[col].name;
      int full = 0;
      for (uint32_t seed = 1; seed <= 100; ++seed) {
        std::mt19937 shuffler(seed * 7919u + static_cast<uint32_t>(f * 7) +
                              static_cast<uint32_t>(col));
        std::shuffle(words.begin(), words.end(), shuffler);
        Board board(seed);
        const int placed = board.place(words, 6);
        EXPECT_GE(placed, 4) << key << " " << kColumns[col].name << " seed " << seed;
        if (placed == 6) ++full;
      }
      EXPECT_GE(full, 97) << key << " " << kColumns[col].name;
    }
  }
}

}  // namespace
}  // namespace pimka
