// The menu on the three screen shapes: a tap at the centre of every level tile lands on that
// tile (never on the back or settings button over it), what is meant to be seen whole lies
// inside the visible area, and the frame shows both its sides over backgrounds drawn in their
// own shape, on the menu, a level page and the daily gift.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/image_button.hpp"
#include "engine/display/stage.hpp"
#include "engine/tween/tween_manager.hpp"
#include "menu_fixture.hpp"
#include "support/screen_edges.hpp"

namespace pimka::testing {
namespace {

bool overlaps(const pk::Bounds& a, const pk::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// A 21:9 phone: a little narrower than the 21:9 monitor of kTwentyOneByNine.
constexpr Screen kTwentyOneByNinePhone{"21:9 phone", 2520, 1080};

class ScreenShapes : public MenuTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void startOn(const Screen& s) { start(kFirstDay, s.width, s.height); }

  // Every name in `names` is shown and its content bounds lie within LEFT..RIGHT, TOP..BOTTOM.
  void expectWholeOnScreen(const std::vector<std::string>& names, const std::string& where) {
    for (const std::string& name : names) {
      auto obj = named(name);
      ASSERT_NE(obj, nullptr) << where << ": nothing is named " << name;
      EXPECT_TRUE(wholeOnScreen(*obj, g())) << where;
    }
  }

  // The frame's two sides stand whole on the screen with their outer edges on the visible
  // edges, and the `backgrounds` shown background pictures and the frame's bands in `layer`
  // cover the screen unstretched.
  void expectFrameAndBackdrops(const pk::Group& layer, int backgrounds, const std::string& where) {
    expectWholeOnScreen({"frameLeft", "frameRight"}, where);
    auto left = named("frameLeft"), right = named("frameRight");
    ASSERT_TRUE(left && right) << where;
    EXPECT_NEAR(left->contentBounds().xMin, g().LEFT, 0.5) << where;
    EXPECT_NEAR(right->contentBounds().xMax, g().RIGHT, 0.5) << where;
    int backdrops = 0, frames = 0;
    forEachShownPicture(layer, "menus/fondo", [&](const pk::DisplayObject& bg) {
      ++backdrops;
      EXPECT_TRUE(coversUnstretched(bg, g())) << where;
    });
    forEachShownPicture(layer, "menus/marco", [&](const pk::DisplayObject& f) {
      ++frames;
      EXPECT_NEAR(std::abs(f.xScale), std::abs(f.yScale), 1e-4) << where << ": " << f.name;
    });
    EXPECT_EQ(frames, 3) << where << ": the bands and the two sides";
    EXPECT_EQ(backdrops, backgrounds) << where;
    auto bands = named("frameBands");
    ASSERT_NE(bands, nullptr) << where;
    EXPECT_TRUE(coversUnstretched(*bands, g())) << where;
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

TEST_P(ScreenShapes, TheFrameShowsBothSidesOverBackgroundsInTheirOwnShape) {
  startOn(GetParam());
  toSettledMenu();
  const pk::Group& scenes = engine().stage().scenes();
  expectFrameAndBackdrops(scenes, 1, "menu");

  tapOn(*menu()->mainTiles()[1].group);
  engine().advance(4000);
  ASSERT_EQ(menu()->openPage(), 2);
  expectFrameAndBackdrops(scenes, 1, "level page");

  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = 1000;
  o.isModal = true;
  engine().scenes().showOverlay("gift", o);
  ASSERT_TRUE(runUntil([&] { return gift() != nullptr && settled(); }, 3000));
  // The gift's own frame (named() looks at the overlays before the scenes) on its plain pink.
  expectFrameAndBackdrops(engine().stage().overlays(), 0, "gift");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine,
                                           kTwentyOneByNinePhone),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pimka::testing
