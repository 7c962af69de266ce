// The desktop program's search for its asset tree: an explicit choice is the only one looked
// at, an installed tree is found from the program's own folder wherever the prefix was moved,
// and the build's tree serves only the program in the build folder.
#include "app/asset_location.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.hpp"

namespace pimka::testing {
namespace {

namespace fs = std::filesystem;

// A place holding an installed prefix (prefix/bin, prefix/share/pimka), a prefix whose data
// is gone (bare/bin), a build folder with its tree and a tree given by hand.
class AssetSearchTest : public ::testing::Test {
 protected:
  AssetSearchTest() {
    for (const char* d : {"prefix/bin", "prefix/share/pimka", "bare/bin", "build/assets", "mine"})
      fs::create_directories(root_.file(d));
  }
  std::string at(const std::string& rel) const { return root_.file(rel); }

  TempDir root_;
};

TEST_F(AssetSearchTest, EachWayOfFindingTheTree) {
  struct Case {
    const char* what;
    AssetSearch search;  // folders relative to the place; "" = not given
    const char* found;   // "" = none
    std::vector<std::string> searched;
  };
  const Case cases[] = {
      {"--assets wins over everything",
       {"mine", "prefix/share/pimka", "prefix/bin", "", ""},
       "mine",
       {"mine"}},
      {"a missing --assets is reported, not passed over",
       {"nowhere", "mine", "prefix/bin", "", ""},
       "",
       {"nowhere"}},
      {"the variable comes next", {"", "mine", "prefix/bin", "", ""}, "mine", {"mine"}},
      {"a missing variable is reported", {"", "nowhere", "prefix/bin", "", ""}, "", {"nowhere"}},
      {"an installed program finds ../share/pimka",
       {"", "", "prefix/bin", "build", "build/assets"},
       "prefix/share/pimka",
       {"prefix/share/pimka"}},
      {"the build folder's program finds the build's tree",
       {"", "", "build", "build", "build/assets"},
       "build/assets",
       {"share/pimka", "build/assets"}},
      {"an installed copy never falls back on the build's tree",
       {"", "", "bare/bin", "build", "build/assets"},
       "",
       {"bare/share/pimka"}},
      {"no program folder: the build's tree, the one place known",
       {"", "", "", "build", "build/assets"},
       "build/assets",
       {"build/assets"}},
      {"no program folder and no build tree", {"", "", "", "build", "gone"}, "", {"gone"}},
  };
  for (const Case& c : cases) {
    auto abs = [&](const std::string& rel) { return rel.empty() ? rel : at(rel); };
    AssetSearch s{abs(c.search.commandLine), abs(c.search.environment), abs(c.search.programDir),
                  abs(c.search.buildDir), abs(c.search.buildAssets)};
    const AssetLocation got = findAssetDir(s);
    EXPECT_EQ(got.dir, abs(c.found)) << c.what;
    std::vector<std::string> searched;
    for (const std::string& rel : c.searched) searched.push_back(abs(rel));
    EXPECT_EQ(got.searched, searched) << c.what;
  }
}

TEST_F(AssetSearchTest, TheBuildFolderIsRecognisedHoweverItIsSpelled) {
  const AssetLocation got =
      findAssetDir({"", "", at("build/../build/"), at("build"), at("build/assets")});
  EXPECT_EQ(got.dir, at("build/assets"));
}

TEST(AssetSearchMessage, NamesEveryFolderAndBothWaysToPointElsewhere) {
  const std::string m = missingAssetsMessage({"", {"/opt/pimka/share/pimka"}});
  EXPECT_EQ(m.rfind("pimka: ", 0), 0u) << m;
  EXPECT_NE(m.find("/opt/pimka/share/pimka"), std::string::npos) << m;
  EXPECT_NE(m.find("--assets DIR"), std::string::npos) << m;
  EXPECT_NE(m.find("PIMKA_ASSETS=DIR"), std::string::npos) << m;
}

}  // namespace
}  // namespace pimka::testing
