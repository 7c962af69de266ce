// Every screen on every screen shape: each named object and each object that takes touches
// lies whole inside the visible area, on the menu and its level pages, the daily gift, the
// options, the room and both shops, and every game on its first and its largest levels; on
// the menu's pages no two touch targets overlap. The few objects meant to reach past an edge
// are listed below with the reason.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_catalog.hpp"
#include "app/globals.hpp"
#include "app/records.hpp"
#include "app/scene_registry.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/stage.hpp"
#include "menu/menu_scene.hpp"
#include "room/room_scene.hpp"
#include "support/scenario.hpp"
#include "support/screen_edges.hpp"

namespace pimka::testing {
namespace {

// What may reach past the visible area, and why. `what` is an object's name, or the start of
// its picture's path.
struct Allowed {
  const char* what;
  const char* reason;
};
const std::vector<Allowed> kAllowed = {
    // A scrolling window shows part of a wider picture; the window itself is checked, and a
    // child scrolls what it wants into view.
    {"room", "the room scrolls: its window is the screen, its picture is wider"},
    // Butterflies fly in from outside and out again.
    {"whack/mariposa", "the butterflies fly in from beyond the edges"},
    // The light behind each gift box is a glow for the box, not a thing to see whole; the
    // box itself is checked.
    {"images/brillos", "the rays behind a gift box shine past the edges"},
    // The how-to-play hand points with its fingertip at the move it shows; near the bottom
    // edge its wrist comes in from below the screen, as a grown-up's hand would.
    {"demoHand", "the demonstration hand's wrist may come in from past the bottom edge"},
};

bool allowed(const pk::DisplayObject& o) {
  const std::string* path = o.imagePath();
  for (const Allowed& a : kAllowed) {
    if (o.name == a.what) return true;
    if (path && path->rfind(a.what, 0) == 0) return true;
  }
  return false;
}

// What an object draws, in canvas units, the pictures allowed past the edges left out.
pk::Bounds drawnBounds(const pk::DisplayObject& o) {
  const auto* group = dynamic_cast<const pk::Group*>(&o);
  if (!group || dynamic_cast<const pk::ScrollView*>(&o)) return o.contentBounds();
  pk::Bounds b;
  for (const auto& child : group->children()) {
    if (!child->visible || child->alpha <= 0 || allowed(*child)) continue;
    const pk::Bounds c = drawnBounds(*child);
    if (c.empty()) continue;
    b.include({c.xMin, c.yMin});
    b.include({c.xMax, c.yMax});
  }
  return b;
}

// Every shown object under `root` that carries a name or takes touches and is not allowed
// past the edges; what a scrolling window holds is left to the window.
void collect(const pk::DisplayObject& root, std::vector<const pk::DisplayObject*>& out) {
  if (!root.visible || root.alpha <= 0 || allowed(root)) return;
  if ((!root.name.empty() || root.touchListener) && root.isShown()) out.push_back(&root);
  if (dynamic_cast<const pk::ScrollView*>(&root)) return;
  if (const auto* group = dynamic_cast<const pk::Group*>(&root)) {
    for (const auto& child : group->children()) collect(*child, out);
  }
}

// Every shown object under `root` that takes touches; what lies inside one is its own part.
void collectTouchTargets(const pk::DisplayObject& root,
                         std::vector<const pk::DisplayObject*>& out) {
  if (!root.visible || root.alpha <= 0) return;
  if (root.touchListener && root.isShown()) {
    out.push_back(&root);
    return;
  }
  if (dynamic_cast<const pk::ScrollView*>(&root)) return;
  if (const auto* group = dynamic_cast<const pk::Group*>(&root)) {
    for (const auto& child : group->children()) collectTouchTargets(*child, out);
  }
}

// Beside level 1, the levels whose fields are largest (as in the home button's check).
const std::map<std::string, std::vector<int>> kLargestLevels = {
    {"maze", {20}},        {"oneline", {2, 185}}, {"sticks", {20}},    {"bloques", {5, 30}},
    {"drawline", {2, 20}}, {"whack", {3}},        {"torbellino", {3}}, {"findwhat", {10}},
};

class VisibleArea : public Scenario, public ::testing::WithParamInterface<Screen> {
 protected:
  void expectInside(const std::string& where) {
    std::vector<const pk::DisplayObject*> found;
    collect(engine().stage().scenes(), found);
    collect(engine().stage().overlays(), found);
    const Globals& gl = g();
    const float slack = 0.5f;
    for (const pk::DisplayObject* o : found) {
      const pk::Bounds b = drawnBounds(*o);
      if (b.empty() || coversTheScreen(b, gl)) continue;
      EXPECT_TRUE(b.xMin >= gl.LEFT - slack && b.xMax <= gl.RIGHT + slack &&
                  b.yMin >= gl.TOP - slack && b.yMax <= gl.BOTTOM + slack)
          << where << ": " << label(*o) << " at " << describe(b) << " passes the visible area ["
          << gl.LEFT << ", " << gl.TOP << ", " << gl.RIGHT << ", " << gl.BOTTOM << "] on "
          << GetParam().name;
    }
  }

  // No two touch targets of the screen overlap (a backdrop over the whole screen aside): where
  // two pictures' boxes overlap, a tap meant for the one below lands on the one above, even
  // where the one above shows only its transparent margin.
  void expectTouchTargetsApart(const std::string& where) {
    std::vector<const pk::DisplayObject*> found;
    collectTouchTargets(engine().stage().scenes(), found);
    const Globals& gl = g();
    for (size_t i = 0; i < found.size(); ++i) {
      const pk::Bounds a = found[i]->contentBounds();
      if (a.empty() || coversTheScreen(a, gl)) continue;
      for (size_t j = i + 1; j < found.size(); ++j) {
        const pk::Bounds b = found[j]->contentBounds();
        if (b.empty() || coversTheScreen(b, gl)) continue;
        EXPECT_TRUE(a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin)
            << where << ": " << label(*found[i]) << " at " << describe(a) << " and "
            << label(*found[j]) << " at " << describe(b) << " overlap on " << GetParam().name;
      }
    }
  }

  bool enterGame(const GameInfo& game, int level) {
    if (!launch(game.scene, game.tile, level)) return false;
    advance(4000);  // entrances over, a heap at rest
    return true;
  }
  MenuScene& menu() { return *sceneAs<MenuScene>("intro"); }
};

TEST_P(VisibleArea, TheMenuItsPagesTheGiftAndTheOptionsShowEverythingWhole) {
  start(GetParam());
  untilShown("intro");
  advance(3000);
  expectInside("menu");
  expectTouchTargetsApart("menu");
  // The level pages, as a child opens them from their tiles.
  for (int tile : {1, 2, 4, 6}) {
    tapOn(*menu().mainTiles().at(static_cast<size_t>(tile - 1)).group);
    advance(4000);
    ASSERT_GT(menu().openPage(), 0) << "tile " << tile << " opens no page";
    expectInside("level page " + std::to_string(menu().openPage()));
    expectTouchTargetsApart("level page " + std::to_string(menu().openPage()));
    tapOn(*menu().backButton());
    advance(2000);
  }
  tapOn(*menu().settingsButton());
  ASSERT_TRUE(runUntil([&] { return overlayName() == "options" && settled(); }, 3000));
  advance(1500);
  expectInside("options");
  tapNamed("close");
  ASSERT_TRUE(runUntil([&] { return overlayName().empty() && settled(); }, 3000));
  pk::OverlayOptions o;
  o.effect = pk::SceneEffect::Fade;
  o.time = 300;
  o.isModal = true;
  engine().scenes().showOverlay("gift", o);
  ASSERT_TRUE(runUntil([&] { return overlayName() == "gift" && settled(); }, 3000));
  advance(1500);
  expectInside("gift");
}

// With a fourteenth row the grid has a second page of tiles and arrows between the pages:
// both pages show everything whole; the arrows cover no corner button, the heart counter or a
// tile, and the second page's tiles stand where the first page's do, so they cover nothing the
// thirteen do not.
TEST_P(VisibleArea, BothPagesOfTilesOfAFourteenthGameShowEverythingWholeAndCoverNoButton) {
  GameInfo extra;
  extra.tile = 14;
  extra.scene = "fourteenth";
  extra.icon = "menus/ico7.png";
  start(options(GetParam()), sceneTable({{extra, nullptr}}));
  untilShown("intro");
  advance(3000);
  ASSERT_EQ(menu().tilePages(), 2);
  const auto apart = [](const pk::Bounds& a, const pk::Bounds& b) {
    return a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
  };
  const auto expectArrowsClear = [&](const std::string& where) {
    std::vector<const pk::DisplayObject*> others = {menu().roomButton(), menu().settingsButton(),
                                                    menu().counter()->group().get()};
    for (const MenuScene::Tile& t : menu().mainTiles()) others.push_back(t.group.get());
    int arrows = 0;
    for (const pk::DisplayObject* arrow :
         {menu().nextTilesButton(), menu().previousTilesButton()}) {
      if (!arrow->isShown()) continue;
      ++arrows;
      for (const pk::DisplayObject* o : others) {
        if (!o->isShown()) continue;
        EXPECT_TRUE(apart(arrow->contentBounds(), o->contentBounds()))
            << where << ": " << label(*arrow) << " at " << describe(arrow->contentBounds())
            << " covers " << label(*o) << " at " << describe(o->contentBounds()) << " on "
            << GetParam().name;
      }
    }
    EXPECT_EQ(arrows, 1) << where;
  };
  expectInside("tile page 1");
  expectArrowsClear("tile page 1");
  expectTouchTargetsApart("tile page 1");
  tapNamed("tilesNext");
  advance(3000);
  ASSERT_EQ(menu().tilePage(), 2);
  expectInside("tile page 2");
  expectArrowsClear("tile page 2");
  expectTouchTargetsApart("tile page 2");
  const auto& tiles = menu().mainTiles();
  for (size_t i = menu::kTilesPerPage; i < tiles.size(); ++i) {
    const auto& first = tiles[i - menu::kTilesPerPage].group;
    EXPECT_EQ(tiles[i].group->x, first->x) << i + 1;
    EXPECT_EQ(tiles[i].group->y, first->y) << i + 1;
  }
}

TEST_P(VisibleArea, TheRoomAndBothShopsShowEverythingWhole) {
  start(GetParam());
  untilShown("intro");
  advance(3000);
  tapOn(*menu().roomButton());
  untilShown("room");
  advance(3000);
  expectInside("room");
  auto* room = sceneAs<RoomScene>("room");
  for (pk::ImageButton* shop : {room->clothesButton(), room->objectsButton()}) {
    tapOn(*shop);
    ASSERT_TRUE(runUntil([&] { return !overlayName().empty() && settled(); }, 3000));
    advance(1500);
    expectInside("shop " + overlayName());
    tapNamed("close");
    ASSERT_TRUE(runUntil([&] { return overlayName().empty() && settled(); }, 3000));
  }
}

TEST_P(VisibleArea, EveryGameShowsEverythingWholeOnItsFirstAndLargestLevels) {
  start(GetParam());
  untilShown("intro");
  for (const auto& [game, level] : gameLevels(app().games().rows(), kLargestLevels)) {
    const std::string where = game->scene + " level " + std::to_string(level);
    ASSERT_TRUE(enterGame(*game, level)) << where << " never settled";
    expectInside(where);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, VisibleArea,
                         ::testing::Values(kFourByThree, kSixteenByNine, kTwentyOneByNine,
                                           kTwentyOneByNinePhone),
                         sizeName);

}  // namespace
}  // namespace pimka::testing
