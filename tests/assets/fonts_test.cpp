// The two fonts the game asks for by name: the map names real files, the files open, and
// they hold every letter the seven languages' texts use.
#include "asset_probe.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kFonts = fs::path(PIMKA_TEST_ASSET_DIR) / "fonts";

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontCloser>;

Font openByName(const std::string& name) {
  ensureSdl();
  const auto map = nlohmann::json::parse(readBytes(kFonts / "fonts.json"));
  const std::string file = map.at(name).get<std::string>();
  return Font(TTF_OpenFont((kFonts / file).string().c_str(), 48));
}

TEST(Fonts, TheMapNamesTheTwoFontsAndTheirFilesExistWithTheirLicences) {
  const auto map = nlohmann::json::parse(readBytes(kFonts / "fonts.json"));
  ASSERT_TRUE(map.is_object());
  EXPECT_EQ(map.size(), 2u);
  for (const char* name : {"frankfurter", "bradbunr"}) {
    ASSERT_TRUE(map.contains(name)) << name;
    const std::string file = map.at(name).get<std::string>();
    EXPECT_EQ(fs::path(file).filename().string(), file) << "a bare file name beside fonts.json";
    EXPECT_EQ(fs::path(file).extension(), ".ttf");
    EXPECT_TRUE(fs::is_regular_file(kFonts / file)) << file;
    EXPECT_TRUE(openByName(name)) << name << ": " << TTF_GetError();
  }
  // The SIL Open Font License travels with the fonts it covers.
  for (const char* licence : {"OFL-Nunito.txt", "OFL-Fredoka.txt"})
    EXPECT_NE(readBytes(kFonts / licence).find("SIL OPEN FONT LICENSE"), std::string::npos) << licence;
}

// Code points inside the checked blocks that none of the seven languages writes: the soft
// hyphen (draws nothing by design), the Dutch ligature ij, the long s and the reversed
// single quote. The display font lacks the last three.
bool notNeeded(char32_t c) { return c == 0xAD || c == 0x133 || c == 0x17F || c == 0x201B; }

struct Coverage {
  const char* font;
  const char* label;
  std::vector<std::pair<char32_t, char32_t>> ranges; // inclusive
};

void PrintTo(const Coverage& c, std::ostream* os) { *os << c.font << " " << c.label; }

class FontCoverage : public ::testing::TestWithParam<Coverage> {};

TEST_P(FontCoverage, EveryCodePointHasAGlyph) {
  Font f = openByName(GetParam().font);
  ASSERT_TRUE(f) << TTF_GetError();
  std::string missing;
  int count = 0;
  for (const auto& [lo, hi] : GetParam().ranges)
    for (char32_t c = lo; c <= hi; ++c)
      if (!notNeeded(c) && !TTF_GlyphIsProvided32(f.get(), c)) {
        ++count;
        char hex[16];
        std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
        if (missing.size() < 200) missing += hex;
      }
  EXPECT_EQ(count, 0) << GetParam().font << " lacks" << missing;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FontCoverage,
    ::testing::Values(
        Coverage{"frankfurter", "basic_latin", {{0x20, 0x7E}}},
        Coverage{"frankfurter", "latin1", {{0xA1, 0xFF}}},
        Coverage{"frankfurter", "latin_extended_a", {{0x100, 0x17F}}},
        Coverage{"frankfurter", "cyrillic", {{0x410, 0x44F}, {0x401, 0x401}, {0x451, 0x451}}},
        Coverage{"frankfurter", "punctuation", {{0x2013, 0x2014}, {0x2018, 0x201E}, {0x2026, 0x2026}, {0x20AC, 0x20AC}}},
        // The award badges ("+25") and the critter game's English figure line.
        Coverage{"bradbunr", "badges_and_english", {{0x20, 0x7E}}}),
    [](const auto& info) { return std::string(info.param.font) + "_" + info.param.label; });

// Texts of the game in the languages with the most unusual letters draw something.
TEST(Fonts, TextsOfEveryLanguageRenderWithTheDisplayFont) {
  Font f = openByName("frankfurter");
  ASSERT_TRUE(f);
  for (const char* text : {"Memoriza y encuentra el objeto nuevo", "Mémorisez et trouvez le nouvel objet",
                           "запомнить и найти новый объект", "Merken und finden Sie das neue Objekt",
                           "Œuvre Ÿ ÀÉÎÕÜ ß"}) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f.get(), text, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr) << text << ": " << TTF_GetError();
    EXPECT_GT(s->w, 100) << text;
    SDL_FreeSurface(s);
  }
}

} // namespace
} // namespace pimka::test
