// The back key and the development keys: from the logo, the splash, the menu and the other
// screens, before and after a first back "down".
#include <filesystem>

#include "app_fixture.hpp"
#include "engine/core/clock.hpp"
#include "menu/menu_scene.hpp"

namespace pimka::testing {
namespace {

int menuShowings(App& app) {
  auto* menu = dynamic_cast<MenuScene*>(app.engine().scenes().find("intro"));
  return menu != nullptr ? menu->showings() : 0;
}

TEST_F(AppTest, BackDuringTheLogoOpensTheMenuAndTheSplashNeverFollows) {
  App& app = start();
  advanceTo(1000);
  ASSERT_EQ(sceneOf(app), "miravo");
  EXPECT_TRUE(pressBack(app));
  EXPECT_EQ(sceneOf(app), "intro");
  advanceTo(1500);
  EXPECT_TRUE(app.globals().MainMenu);
  EXPECT_EQ(menuShowings(app), 1);
  // Past the logo's 6000 ms hand-over and the splash's own: the player stays on the menu.
  advanceTo(14000);
  EXPECT_EQ(sceneOf(app), "intro");
  EXPECT_TRUE(app.globals().MainMenu);
  EXPECT_EQ(menuShowings(app), 1);
}

// A child who leaves the logo by the back key and starts a game keeps playing through the
// 6000 ms mark: the start-up does not pull them into the splash mid-level.
TEST_F(AppTest, AGameStartedAfterBackOnTheLogoIsNotInterruptedByTheStartUp) {
  App& app = start();
  advanceTo(800);
  EXPECT_TRUE(pressBack(app));
  advanceTo(1500);
  ASSERT_EQ(sceneOf(app), "intro");
  app.engine().scenes().gotoScene("diferencias", pk::SceneEffect::Fade, 300);
  advanceTo(2500);
  ASSERT_EQ(sceneOf(app), "diferencias");
  advanceTo(13000);
  EXPECT_EQ(sceneOf(app), "diferencias");
}

TEST_F(AppTest, BackDuringTheSplashOpensTheMenuOnce) {
  App& app = start();
  advanceTo(7000);
  ASSERT_EQ(sceneOf(app), "splash");
  EXPECT_TRUE(pressBack(app));
  advanceTo(7500);
  EXPECT_EQ(sceneOf(app), "intro");
  // The splash's own timer went with it.
  advanceTo(20000);
  EXPECT_EQ(sceneOf(app), "intro");
  EXPECT_EQ(menuShowings(app), 1);
}

TEST_F(AppTest, BackOnTheMenuOpensTheOptionsOverlay) {
  App& app = start();
  app.engine().advance(kToMenuMs);
  ASSERT_TRUE(app.globals().MainMenu);
  EXPECT_TRUE(pressBack(app));
  EXPECT_EQ(overlayOf(app), "options");
  EXPECT_EQ(sceneOf(app), "intro");
  app.engine().advance(300);
  // The menu stays beneath with MainMenu true, so the back key opens the overlay afresh.
  EXPECT_TRUE(app.globals().MainMenu);
  EXPECT_TRUE(pressBack(app));
  EXPECT_EQ(overlayOf(app), "options");
  EXPECT_EQ(sceneOf(app), "intro");
}

TEST_F(AppTest, BackElsewhereReturnsToTheMenu) {
  for (const char* scene : {"maze", "room", "simetria", "drawline"}) {
    SCOPED_TRACE(scene);
    App& app = start();
    app.engine().advance(kToMenuMs);
    app.engine().scenes().gotoScene(scene, pk::SceneEffect::Fade, 500);
    app.engine().advance(600);
    ASSERT_EQ(sceneOf(app), scene);
    ASSERT_FALSE(app.globals().MainMenu);
    EXPECT_TRUE(pressBack(app));
    app.engine().advance(400);
    EXPECT_EQ(sceneOf(app), "intro");
    EXPECT_TRUE(app.globals().MainMenu);
    EXPECT_EQ(overlayOf(app), "");
  }
}

TEST_F(AppTest, BackUpBeforeAnyDownIsNotHandled) {
  App& app = start();
  app.engine().advance(kToMenuMs);
  EXPECT_FALSE(app.backPressed());
  EXPECT_FALSE(pressKey(app, "back", "up"));
  app.engine().advance(300);
  EXPECT_EQ(overlayOf(app), "");
  // The first "down" arms it for the rest of the run.
  EXPECT_TRUE(pressKey(app, "back", "down"));
  EXPECT_TRUE(app.backPressed());
  EXPECT_TRUE(pressKey(app, "back", "up"));
  EXPECT_EQ(overlayOf(app), "options");
  EXPECT_TRUE(pressKey(app, "back", "up"));  // the flag is never cleared
}

TEST_F(AppTest, OtherKeysAreNotHandled) {
  AppOptions o = options();
  o.developmentKeys = false;
  App& app = start(o);
  const std::pair<const char*, const char*> keys[] = {
      {"a", "down"}, {"left", "down"}, {"s", "down"}, {"q", "down"}, {"back", "repeat"}};
  for (auto [name, phase] : keys) EXPECT_FALSE(pressKey(app, name, phase)) << name << " " << phase;
  EXPECT_EQ(sceneOf(app), "miravo");
}

TEST_F(AppTest, DevelopmentKeysSaveAPictureAndGoBack) {
  App& app = start();
  advanceTo(500);
  EXPECT_TRUE(pressKey(app, "s", "down"));
  EXPECT_TRUE(hasLine(app.engine().console(), "capturando"));
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0], "1280x720_516.png");  // the frame at 516.67 ms, whole milliseconds
  EXPECT_EQ(readFile(data_.file(pictures[0])).substr(1, 3), "PNG");
  EXPECT_FALSE(pressKey(app, "s", "up"));

  // "q" acts as a back press, even with no back "down" yet.
  EXPECT_TRUE(pressKey(app, "q", "down"));
  EXPECT_FALSE(app.backPressed());
  EXPECT_EQ(sceneOf(app), "intro");
  app.engine().advance(400);
  EXPECT_TRUE(pressKey(app, "q", "down"));
  EXPECT_EQ(overlayOf(app), "options");
}

TEST_F(AppTest, PhonesHaveNoDevelopmentKeys) {
  AppOptions o = options();
  o.platformName = "Android";
  App& app = start(o);
  EXPECT_FALSE(pressKey(app, "s", "down"));
  EXPECT_FALSE(hasLine(app.engine().console(), "capturando"));
}

// The stand-ins keep a run going from start-up through every screen and back.
TEST_F(AppTest, StandInScreensLeadBackToTheMenu) {
  App& app = start();
  app.engine().advance(kToMenuMs);
  pk::Input& input = app.engine().input();
  auto tap = [&](float x, float y) {
    input.pushTouch(pk::TouchPhase::Began, x, y);
    app.engine().step();
    input.pushTouch(pk::TouchPhase::Ended, x, y);
    app.engine().step();
  };
  // The options overlay closes with a touch on its panel between the buttons.
  ASSERT_TRUE(pressBack(app));
  ASSERT_EQ(overlayOf(app), "options");
  app.engine().advance(300);
  tap(480, 410);
  EXPECT_EQ(overlayOf(app), "");
  app.engine().advance(300);
  EXPECT_EQ(sceneOf(app), "intro");

  // A game's home button (bottom left of the visible area) returns to the menu.
  app.engine().scenes().gotoScene("critter", pk::SceneEffect::Fade, 500);
  app.engine().advance(600);
  ASSERT_EQ(sceneOf(app), "critter");
  tap(static_cast<float>(app.globals().LEFT) + 50, static_cast<float>(app.globals().ALTO) - 50);
  app.engine().advance(600);
  EXPECT_EQ(sceneOf(app), "intro");
  EXPECT_TRUE(app.globals().MainMenu);
}

}  // namespace
}  // namespace pimka::testing
