// A change of the screen's shape while the game runs: the menu and the room are laid out again
// at once for the new shape, a game that does not keep its level across a rebuild (a small test
// game) keeps everything in the middle of a level (shown whole in the new shape) and is laid out
// anew at the next scene, and the automation's "resize" does what a window's resize does.
#include <SDL.h>

#include "app/screen_metrics.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/game_road.hpp"
#include "room/room_scene.hpp"
#include "unkept_game.hpp"

namespace pimka::testing {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

// 4:3, 16:9, 21:9, a 16:10 monitor at F11, a letter-slot window, a portrait window.
constexpr Shape kShapes[] = {{"4:3", 1024, 768},    {"16:9", 1280, 720}, {"21:9", 2520, 1080},
                             {"16:10", 1680, 1050}, {"slot", 1400, 500}, {"tall", 600, 900}};

class ScreenShapeTest : public GameRoad {
 protected:
  void expectMetricsOf(int w, int h) {
    const ScreenMetrics m = computeScreenMetrics(w, h);
    EXPECT_DOUBLE_EQ(g().LEFT, m.LEFT);
    EXPECT_DOUBLE_EQ(g().RIGHT, m.RIGHT);
    EXPECT_DOUBLE_EQ(g().ANCHOt, m.ANCHOt);
    EXPECT_DOUBLE_EQ(g().TOP, m.TOP);
    EXPECT_DOUBLE_EQ(g().ALTOt, m.ALTOt);
  }
  // The object lies whole inside the visible canvas area.
  void expectOnScreen(const pk::DisplayObject& o, const char* what) {
    const pk::Bounds b = o.contentBounds();
    EXPECT_GE(b.xMin, g().LEFT - 0.5) << what;
    EXPECT_LE(b.xMax, g().RIGHT + 0.5) << what;
    EXPECT_GE(b.yMin, g().TOP - 0.5) << what;
    EXPECT_LE(b.yMax, g().BOTTOM + 0.5) << what;
  }
};

TEST_F(ScreenShapeTest, TheMenuIsLaidOutAgainAtOnceForEveryShape) {
  start(1280, 720);
  untilShown("intro");
  advance(3000);
  const int invitations = g().NumInvitados;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(engine().resize(s.width, s.height));
    EXPECT_EQ(engine().renderer().pixelWidth(), s.width);
    EXPECT_FALSE(app().layoutPending());
    EXPECT_TRUE(engine().renderer().layoutFollowsScreen());
    expectMetricsOf(s.width, s.height);
    EXPECT_TRUE(printed("screen " + std::to_string(s.width) + "x" + std::to_string(s.height)));
    EXPECT_TRUE(g().MainMenu);
    advance(3000);
    // The settings and room buttons no longer fall off a shape the start did not know.
    expectOnScreen(*menu()->settingsButton(), "settings");
    expectOnScreen(*menu()->roomButton(), "room");
  }
  EXPECT_EQ(g().NumInvitados, invitations) << "a rebuild is no showing of the menu";
  // The menu laid out again still works: a tile opens its game.
  tapOn(*menu()->mainTiles().at(9).group);
  ASSERT_TRUE(runUntil([&] { return scene() == "sopaletras"; }, 3000));
}

TEST_F(ScreenShapeTest, ALevelPageStaysOpenWhenTheMenuIsLaidOutAgain) {
  start(1280, 720);
  untilShown("intro");
  advance(3000);
  tapOn(*menu()->mainTiles().at(0).group);  // the first game's page of twenty levels
  ASSERT_TRUE(runUntil([&] { return menu()->openPage() > 0 && settled(); }, 2000));
  const int page = menu()->openPage();
  advance(1500);
  ASSERT_TRUE(engine().resize(1024, 768));
  EXPECT_FALSE(app().layoutPending());
  EXPECT_EQ(menu()->openPage(), page);
  EXPECT_TRUE(menu()->page(page)->visible);
  advance(2500);
  expectOnScreen(*menu()->backButton(), "back");
  // Its level tiles still open their levels.
  tapOn(*menu()->pageTiles(page).at(0).group);
  ASSERT_TRUE(runUntil([&] { return scene() != "intro"; }, 3000));
}

TEST_F(ScreenShapeTest, AGameInALevelKeepsEverythingAndIsLaidOutAnewAtTheNextScene) {
  // A game that does not keep its level across a rebuild.
  start(1280, 720);
  untilShown("intro");
  advance(3000);
  engine().scenes().registerScene("unkept", [this] { return std::make_unique<UnkeptGame>(app()); });
  engine().scenes().gotoScene("unkept");
  ASSERT_TRUE(runUntil([&] { return scene() == "unkept" && settled(); }, 3000));
  UnkeptGame& d = *game<UnkeptGame>("unkept");
  tapOn(*d.targets.at(0));
  advance(500);
  ASSERT_EQ(d.found, 1);
  const int premio = g().PREMIO;
  ASSERT_EQ(premio, UnkeptGame::kHearts);
  const pk::DisplayObject* home = d.home.get();

  ASSERT_TRUE(engine().resize(1024, 768));
  // The level goes on as it was, laid out for 16:9 and shown whole on the 4:3 screen.
  EXPECT_TRUE(app().layoutPending());
  expectMetricsOf(1280, 720);
  EXPECT_EQ(g().PREMIO, premio);
  EXPECT_EQ(d.found, 1);
  EXPECT_EQ(d.home.get(), home) << "the same display";
  EXPECT_EQ(d.creates, 1);
  const pk::Letterbox lb = engine().renderer().letterbox();
  EXPECT_FLOAT_EQ(lb.left, -160);
  EXPECT_FLOAT_EQ(lb.right, 1120);
  EXPECT_NEAR(lb.offsetX + lb.left * lb.scale, 0, 0.5);      // the 16:9 area spans
  EXPECT_NEAR(lb.offsetX + lb.right * lb.scale, 1024, 0.5);  // the width, with bars
  EXPECT_GT(lb.offsetY + lb.top * lb.scale, 1);              // above and below
  // Nothing is drawn in the bars: the top row of pixels is the clear colour.
  SDL_Surface* frame = engine().renderer().capture(engine().stage());
  ASSERT_NE(frame, nullptr);
  const auto* px = static_cast<const Uint32*>(frame->pixels);
  Uint8 r = 0, gr = 0, b = 0, a = 0;
  SDL_GetRGBA(px[512], frame->format, &r, &gr, &b, &a);
  EXPECT_EQ(r + gr + b, 0) << "the bar above the 16:9 picture";
  SDL_FreeSurface(frame);
  // A touch still finds a target where the child sees it.
  tapOn(*d.targets.at(2));
  advance(500);
  EXPECT_EQ(d.found, 2);
  EXPECT_EQ(g().PREMIO, premio + UnkeptGame::kHearts);
  advance(2000);
  EXPECT_TRUE(app().layoutPending()) << "never built again while it is on show";
  EXPECT_EQ(d.creates, 1);

  // Home: the menu is laid out for 4:3.
  tapOn(*d.home);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro" && settled(); }, 3000));
  EXPECT_FALSE(app().layoutPending());
  EXPECT_TRUE(engine().renderer().layoutFollowsScreen());
  expectMetricsOf(1024, 768);
}

TEST_F(ScreenShapeTest, AScreenWithAnOverlayOpenIsLaidOutOnceTheOverlayCloses) {
  start(1280, 720);
  untilShown("intro");
  advance(3000);
  tapOn(*menu()->roomButton());
  ASSERT_TRUE(runUntil([&] { return scene() == "room" && settled(); }, 3000));
  advance(1500);
  auto* room = sceneAs<RoomScene>("room");
  tapOn(*room->objectsButton());
  ASSERT_TRUE(runUntil([&] { return overlay() == "tiendaobjs" && settled(); }, 3000));
  ASSERT_TRUE(engine().resize(2520, 1080));
  EXPECT_TRUE(app().layoutPending());
  expectMetricsOf(1280, 720);
  engine().scenes().hideOverlay();
  ASSERT_TRUE(runUntil([&] { return overlay().empty() && !app().layoutPending(); }, 2000));
  expectMetricsOf(2520, 1080);
  expectOnScreen(*room->clothesButton(), "clothes shop button");
  expectOnScreen(*room->objectsButton(), "objects shop button");
  EXPECT_FLOAT_EQ(room->scroll()->x, static_cast<float>(g().LEFT));
}

TEST_F(ScreenShapeTest, AutomationResizeIsTheWindowsResize) {
  start(1280, 720);
  pk::AutomationDriver driver(engine());
  app().attachAutomation(driver);
  untilShown("intro");
  advance(3000);
  const double before = now();
  const nlohmann::json a = driver.execute("resize 2520 1080");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["width"], 2520);
  EXPECT_EQ(a["height"], 1080);
  EXPECT_DOUBLE_EQ(now(), before) << "no time passes";
  expectMetricsOf(2520, 1080);
  const nlohmann::json state = driver.execute("state");
  EXPECT_EQ(state["globals"]["LEFT"], computeScreenMetrics(2520, 1080).LEFT);
  EXPECT_EQ(state["layoutPending"], false);
  for (const char* bad : {"resize 0 720", "resize 1280", "resize 9000 720", "resize a b"}) {
    EXPECT_EQ(driver.execute(bad)["ok"], false) << bad;
  }
  EXPECT_EQ(engine().renderer().pixelWidth(), 2520);
}

}  // namespace
}  // namespace pimka::testing
