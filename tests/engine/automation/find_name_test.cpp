// The automation protocol's named objects: `find name` answers like `find image`, `tree` and
// `hits` carry the names.
#include <gtest/gtest.h>

#include "../core/engine_fixture.hpp"
#include "../core/probe.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/display/stage.hpp"

namespace pk {
namespace {

using OJson = nlohmann::ordered_json;

// Builds a small named scene and checks how the driver's find, tree and hits commands report it.
// SetUp puts a group at (100, 50) with two 40 x 40 tiles in the scenes layer, then a separate
// probe beside the group. Only the second tile listens for touches. The tests read the JSON
// answers, so the positions and the order of insertion set here decide the numbers and indices
// they expect.
class AutomationFindName : public ::testing::Test {
 protected:
  void SetUp() override {
    Group& layer = engine->stage().scenes();
    auto group = std::make_shared<Group>();
    group->x = 100;
    group->y = 50;
    group->name = "tiles";
    layer.insert(group);
    // Tile positions are relative to the group, so this one lies at (110, 70) on the stage.
    first = testing::probe(group.get(), 10, 20, 40, 40);
    first->name = "tile1";
    second = testing::probe(group.get(), 200, 20, 40, 40);
    second->name = "tile2";
    second->touchListener = [](TouchEvent&) { return true; };
    testing::probe(&layer, 0, 0)->name = "home";
  }
  std::unique_ptr<Engine> engine = testing::headlessEngine();
  AutomationDriver driver{*engine};
  std::shared_ptr<testing::Probe> first, second;
};

TEST_F(AutomationFindName, AnswersLikeFindImageWithPlaceAndShown) {
  const OJson a = driver.execute("find name tile1");
  ASSERT_EQ(a["ok"], true) << a.dump();
  ASSERT_EQ(a["found"].size(), 1u);
  const OJson& f = a["found"][0];
  EXPECT_EQ(f["x"], 110);  // the group's (100, 50) plus the tile's (10, 20)
  EXPECT_EQ(f["y"], 70);
  // Left, top, right, bottom: the tile is centred on (110, 70) and reaches 20 to each side.
  EXPECT_EQ(f["bounds"], OJson::parse("[90, 50, 130, 90]"));
  EXPECT_EQ(f["shown"], true);
  std::vector<std::string> keys;
  for (const auto& [key, value] : f.items()) keys.push_back(key);
  // The ordered JSON type keeps keys as they were inserted, so this pins their order as well as
  // their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "bounds", "alpha", "visible", "shown"}));

  // An invisible object is still found; only its shown flag turns false.
  first->alpha = 0;
  EXPECT_EQ(driver.execute("find name tile1")["found"][0]["shown"], false);
}

TEST_F(AutomationFindName, ATrailingStarMatchesAPrefixInDrawingOrder) {
  const OJson found = driver.execute("find name tile*")["found"];
  ASSERT_EQ(found.size(), 3u);  // the group "tiles" first, then its children
  EXPECT_EQ(found[0]["x"], 100);
  EXPECT_EQ(found[1]["x"], 110);
  EXPECT_EQ(found[2]["x"], 300);
  // Without the star the whole name must match, and no object is called just "tile".
  EXPECT_TRUE(driver.execute("find name tile")["found"].empty());
  EXPECT_TRUE(driver.execute("find name nothing")["found"].empty());
}

TEST_F(AutomationFindName, TreeAndHitsShowNamesAndUnnamedObjectsHaveNone) {
  const OJson tree = driver.execute("tree")["tree"];
  const OJson& scenes = tree["children"][1];
  EXPECT_FALSE(scenes.contains("name"));
  ASSERT_EQ(scenes["children"].size(), 2u);
  EXPECT_EQ(scenes["children"][0]["name"], "tiles");
  EXPECT_EQ(scenes["children"][0]["children"][1]["name"], "tile2");
  EXPECT_EQ(scenes["children"][1]["name"], "home");

  // (300, 70) is the centre of the second tile: 100 + 200 across, 50 + 20 down. The first tile
  // ends at x = 130, well short of it.
  const OJson hits = driver.execute("hits 300 70")["hits"];
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["name"], "tile2");
}

TEST_F(AutomationFindName, ABadFindIsRefusedWithTheUsage) {
  // In turn: a kind without its name, no kind at all, and an unknown kind.
  for (const char* line : {"find name", "find", "find names tile1"}) {
    const OJson a = driver.execute(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_EQ(a["error"], "usage: find image PATH | find text TEXT | find name NAME") << line;
  }
}

}  // namespace
}  // namespace pk
