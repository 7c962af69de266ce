// Every registered scene and overlay on the three screen shapes, entered and drawn for a few
// seconds: none may print "missing asset:". A picture or sound that a screen asks for and the
// asset tree lacks shows as a magenta box or a silence a child would meet; this is the test
// that names it, whichever screen it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/game_catalog.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/catalog.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

struct ScreenOnShape {
  std::string name;
  bool overlay;
  Screen shape;
};
void PrintTo(const ScreenOnShape& s, std::ostream* os) {
  *os << s.name << " on " << s.shape.name;
}

std::vector<ScreenOnShape> everyScreenOnEveryShape() {
  std::vector<ScreenOnShape> all;
  for (const Screen& shape : {kFourByThree, kSixteenByNine, kTwentyOneByNine}) {
    for (const auto& s : shellSceneNames()) all.push_back({s, false, shape});
    for (const auto& s : GameCatalog(catalogInfo()).sceneNames()) all.push_back({s, false, shape});
    for (const auto& o : overlayNames()) all.push_back({o, true, shape});
  }
  return all;
}

class EveryScreenPictures : public Scenario, public ::testing::WithParamInterface<ScreenOnShape> {};

TEST_P(EveryScreenPictures, NothingTheScreenAsksForIsMissing) {
  const ScreenOnShape& target = GetParam();
  start(target.shape);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro" && settled(); }, kToMenuMs + 5000));
  if (target.overlay) {
    pk::OverlayOptions o;
    o.isModal = true;
    engine().scenes().showOverlay(target.name, o);
  } else {
    engine().scenes().gotoScene(target.name);
  }
  // Its entrance, its first turn and a drawn frame (the pictures a frame draws at the
  // screen's density are read when first drawn). A screen that has nothing to show may hand
  // over at once (the break screen with no break due); it must have come all the same.
  bool came = false;
  for (int i = 0; i < 240; ++i) {
    engine().step(i % 60 == 59);
    came = came || (target.overlay ? overlayName() == target.name : scene() == target.name);
  }
  ASSERT_TRUE(came) << "the screen never came";
  std::vector<std::string> missing;
  for (const std::string& line : engine().console().all())
    if (line.rfind("missing asset:", 0) == 0) missing.push_back(line);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

INSTANTIATE_TEST_SUITE_P(OnEveryShape, EveryScreenPictures,
                         ::testing::ValuesIn(everyScreenOnEveryShape()),
                         [](const ::testing::TestParamInfo<ScreenOnShape>& info) {
                           std::string n = info.param.name + "_" + info.param.shape.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace pimka::testing
