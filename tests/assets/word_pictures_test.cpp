// The word search's word pictures: palabras/<F>/<C>_<I>.png shows the word at place I of
// language column C of family F in TablaPALABRAS.json. A picture under the wrong index shows
// another word, so the checks compare words spelled alike in two lists (one thing, one picture)
// and words of two things (two pictures), and that the families that have pictures keep them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "asset_probe.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

const nlohmann::json& wordLists() {
  static const nlohmann::json table =
      nlohmann::json::parse(readBytes(kRoot / "TablaPALABRAS.json"));
  return table;
}

fs::path pictureOf(int family, int column, int index) {
  return kRoot / "palabras" / std::to_string(family) /
         (std::to_string(column) + "_" + std::to_string(index) + ".png");
}

// Every (column, index) of a word of the family, by its spelling.
std::map<std::string, std::vector<std::pair<int, int>>> placesOf(int family) {
  std::map<std::string, std::vector<std::pair<int, int>>> out;
  const auto& columns = wordLists().at("Familia" + std::to_string(family));
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::size_t i = 0; i < columns[c].size(); ++i)
      out[columns[c][i].get<std::string>()].emplace_back(static_cast<int>(c + 1),
                                                         static_cast<int>(i + 1));
  return out;
}

TEST(WordPictures, EveryFileNamesAStoredWordAndHasItsSize) {
  ASSERT_TRUE(fs::is_directory(kRoot / "palabras"));
  const std::regex name(R"(([0-9]+)_([0-9]+)(@2x)?\.png)");
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "palabras")) {
    if (!e.is_regular_file()) continue;
    ++files;
    const std::string rel = fs::relative(e.path(), kRoot).string();
    std::smatch m;
    const std::string file = e.path().filename().string();
    ASSERT_TRUE(std::regex_match(file, m, name)) << rel;
    const int family = std::stoi(e.path().parent_path().filename().string());
    const int column = std::stoi(m[1]), index = std::stoi(m[2]);
    ASSERT_TRUE(family >= 1 && family <= 15 && column >= 1 && column <= 7) << rel;
    const auto& list = wordLists().at("Familia" + std::to_string(family))[column - 1];
    EXPECT_LE(index, static_cast<int>(list.size())) << rel << " has no word";
    const ImageInfo img = probeImage(e.path());
    const int size = m[3].matched ? 128 : 64;
    EXPECT_TRUE(img.decoded && img.width == size && img.height == size) << rel;
  }
  EXPECT_GT(files, 0u);
}

TEST(WordPictures, OneThingOnePictureTwoThingsTwo) {
  struct Case {
    int family;
    const char* word;   // spelled alike in several lists: every copy the same picture
    const char* other;  // another thing of the family: another picture
  };
  const Case cases[] = {
      {1, "TIGRE", "LOBO"},  {2, "KIWI", "MANGO"},  {3, "ROSA", "VERDE"},
      {5, "TAXI", "MOTO"},   {7, "PIZZA", "PASTA"}, {11, "CORAL", "MEDUSA"},
      {12, "CABRA", "PATO"}, {13, "PIANO", "TUBA"}, {14, "NEVE", "VENTO"},
  };
  for (const Case& c : cases) {
    const auto places = placesOf(c.family);
    const auto& same = places.at(c.word);
    ASSERT_GE(same.size(), 2u) << c.word;
    const std::string first = readBytes(pictureOf(c.family, same[0].first, same[0].second));
    ASSERT_FALSE(first.empty()) << c.word << " has no picture";
    for (const auto& [col, idx] : same)
      EXPECT_EQ(readBytes(pictureOf(c.family, col, idx)), first)
          << c.word << " in column " << col << " shows another picture";
    const auto& other = places.at(c.other).front();
    if (fs::exists(pictureOf(c.family, other.first, other.second))) {
      EXPECT_NE(readBytes(pictureOf(c.family, other.first, other.second)), first)
          << c.word << " and " << c.other << " show one picture";
    }
  }
}

// Every family is a thing a small child can see (animals, fruit, colours, toys...): most of
// its words, in every language, have their picture.
TEST(WordPictures, MostWordsOfEveryListHaveAPicture) {
  for (int f = 1; f <= 15; ++f) {
    const auto& columns = wordLists().at("Familia" + std::to_string(f));
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::size_t with = 0;
      for (std::size_t i = 0; i < columns[c].size(); ++i)
        with += fs::exists(pictureOf(f, static_cast<int>(c + 1), static_cast<int>(i + 1)));
      EXPECT_GE(with * 2, columns[c].size())
          << "Familia" << f << " column " << c + 1 << ": " << with << " of " << columns[c].size();
    }
  }
}

}  // namespace
}  // namespace pimka::test
