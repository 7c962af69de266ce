// The menu on the three screen shapes: a tap at the centre of every level tile lands on that
// tile (never on the back or settings button over it), and what is meant to be seen whole lies
// inside the visible area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/image_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

bool overlaps(const pk::Bounds& a, const pk::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string describe(const pk::Bounds& b) {
  return "[" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ", " +
         std::to_string(b.xMax) + ", " + std::to_string(b.yMax) + "]";
}

// Shown: the object and every ancestor visible with some alpha.
bool shown(const pk::DisplayObject& obj) {
  for (const pk::DisplayObject* o = &obj; o != nullptr; o = o->parent()) {
    if (!o->visible || o->alpha <= 0) return false;
  }
  return true;
}

class ScreenShapes : public MenuTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void startOn(const Screen& s) { start(kFirstDay, s.width, s.height); }

  // Every name in `names` is shown and its content bounds lie within LEFT..RIGHT, TOP..BOTTOM.
  void expectWholeOnScreen(const std::vector<std::string>& names, const std::string& where) {
    const Globals& gl = g();
    const float slack = 0.01f;
    for (const std::string& name : names) {
      auto obj = named(name);
      ASSERT_NE(obj, nullptr) << where << ": nothing is named " << name;
      EXPECT_TRUE(shown(*obj)) << where << ": " << name << " is not shown";
      const pk::Bounds b = obj->contentBounds();
      EXPECT_FALSE(b.empty()) << where << ": " << name;
      EXPECT_TRUE(b.xMin >= gl.LEFT - slack && b.xMax <= gl.RIGHT + slack &&
                  b.yMin >= gl.TOP - slack && b.yMax <= gl.BOTTOM + slack)
          << where << ": " << name << " at " << describe(b) << " is cut by the visible area ["
          << gl.LEFT << ", " << gl.TOP << ", " << gl.RIGHT << ", " << gl.BOTTOM << "]";
    }
  }
};

TEST_P(ScreenShapes, ATapOnEveryLevelTileLandsOnThatTile) {
  startOn(GetParam());
  toSettledMenu();
  MenuScene& m = *menu();
  tapOn(*m.mainTiles()[1].group);  // tile 2 opens the difference game's page
  engine().advance(4000);          // every level tile has grown in
  ASSERT_EQ(m.openPage(), 2);
  const int game = g().nJuego == 102 ? 2 : g().nJuego;
  const auto& tiles = m.pageTiles(2);
  ASSERT_EQ(tiles.size(), 20u);

  for (const pk::DisplayObject* button :
       std::vector<const pk::DisplayObject*>{m.backButton(), m.settingsButton()}) {
    ASSERT_TRUE(shown(*button)) << button->name << " is shown on a page";
    for (const auto& t : tiles) {
      EXPECT_FALSE(overlaps(button->contentBounds(), t.group->contentBounds()))
          << button->name << " " << describe(button->contentBounds()) << " covers level " << t.level
          << " " << describe(t.group->contentBounds());
    }
  }

  for (const auto& t : tiles) {
    g().nEscena = 0;
    g().nJuego = 0;
    const pk::Vec2 c = Scenario::centreOf(*t.group);
    tap(c.x, c.y);
    EXPECT_EQ(g().nEscena, t.level) << "a tap at the centre of level " << t.level;
    EXPECT_EQ(g().nJuego, game) << "level " << t.level;
    EXPECT_EQ(m.openPage(), 2) << "level " << t.level << ": the page stays open";
    // The tile springs back without launching, ready for the next tap.
    engine().tweens().cancel(t.group.get());
    t.group->xScale = t.group->yScale = t.restScale;
  }
}

TEST_P(ScreenShapes, TheMenusButtonsAndHeartPlateAreNeverCutByAnEdge) {
  startOn(GetParam());
  toSettledMenu();
  expectWholeOnScreen({"settings", "heartPlate", "room"}, "menu");
  tapOn(*menu()->mainTiles()[1].group);
  engine().advance(4000);
  expectWholeOnScreen({"settings", "back"}, "level page");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pimka::testing
