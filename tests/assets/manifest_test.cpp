// The manifest reader: brace patterns expand to exactly the paths the game asks for.
#include "manifest.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pimka::test {
namespace {

// Checks Manifest from the inside out: expand alone through a table of patterns, parse on a small
// text written in the test, and load on the manifest the repository keeps. The table cases compare
// whole vectors, so a wrong order, count or zero padding fails just as a wrong name does.
struct ExpandCase {
  const char* pattern;
  std::vector<std::string> paths;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpandCase; failures then show the pattern.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.pattern; }

class ManifestExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ManifestExpand, GivesEveryPathInOrder) {
  EXPECT_EQ(Manifest::expand(GetParam().pattern), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ManifestExpand,
    ::testing::Values(
        ExpandCase{"backx.png", {"backx.png"}},
        ExpandCase{"f{1..3}.png", {"f1.png", "f2.png", "f3.png"}},
        ExpandCase{"a{08..11}.png", {"a08.png", "a09.png", "a10.png", "a11.png"}},
        ExpandCase{"mp3/click{1,3,10}.mp3", {"mp3/click1.mp3", "mp3/click3.mp3", "mp3/click10.mp3"}},
        ExpandCase{"c/confeti{1..2}-{1..2}.png",
                   {"c/confeti1-1.png", "c/confeti1-2.png", "c/confeti2-1.png", "c/confeti2-2.png"}},
        ExpandCase{"s/stick{1..2}/{01..02}_1_.png",
                   {"s/stick1/01_1_.png", "s/stick1/02_1_.png", "s/stick2/01_1_.png", "s/stick2/02_1_.png"}},
        ExpandCase{"critter/fig{10,11}.png", {"critter/fig10.png", "critter/fig11.png"}}));

TEST(ManifestExpandErrors, MalformedPatternsAreRefused) {
  // In turn: no closing brace, no opening one, a range running down, a bound that is no number,
  // and a missing bound.
  for (const char* bad : {"a{1..3.png", "a1..3}.png", "a{3..1}.png", "a{x..3}.png", "a{..3}.png"})
    EXPECT_THROW(Manifest::expand(bad), std::runtime_error) << bad;
}

TEST(ManifestParse, SectionsCommentsAndCounts) {
  const auto m = Manifest::parse(
      "# header comment\n"
      "## fonts — the two fonts\n"
      "fonts/fonts.json                 # where it is used\n"
      "## images/\n"
      "images/carta{1..9}.png   # card backs\n"
      "# implementer-named\n"
      "images/ok{1,2}.png\n"
      "\n"
      "## sounds (mp3/)\n"
      "mp3/pop.mp3\n");
  // Only "## " opens a section, so the single-# lines add none.
  ASSERT_EQ(m.sections().size(), 3u);
  EXPECT_EQ(m.sections()[0].title, "fonts — the two fonts");
  EXPECT_EQ(m.pathsOf("fonts"), std::vector<std::string>{"fonts/fonts.json"});
  const auto images = m.pathsOf("images/");
  // Nine cartas and two oks: the comment line between them does not end the section.
  ASSERT_EQ(images.size(), 11u);
  EXPECT_EQ(images.front(), "images/carta1.png");
  EXPECT_EQ(images.back(), "images/ok2.png");
  EXPECT_TRUE(m.pathsOf("room").empty());
}

TEST(ManifestLoad, TheSharedManifestReadsAndHasTheFigurePool) {
  const auto m = Manifest::load(std::filesystem::path(PIMKA_SOURCE_DIR) / "tools/assetgen/manifest.txt");
  const auto figures = m.pathsOf("figure pool");
  // The positions pin the order as well as the count: fig99 at 98, pts99 last at 296.
  ASSERT_EQ(figures.size(), 297u);
  EXPECT_EQ(figures[0], "figuras/fig1.png");
  EXPECT_EQ(figures[98], "figuras/fig99.png");
  EXPECT_EQ(figures[296], "figuras/pts99.png");
}

} // namespace
} // namespace pimka::test
