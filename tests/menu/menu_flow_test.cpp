// The menu on the road of a run: start-up to the menu, what each showing does and undoes,
// the tiles that launch a game, the level pages and their back button, and the buttons.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "app/records.hpp"
#include "app/scene_registry.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/sprite.hpp"
#include "engine/tween/tween_manager.hpp"
#include "menu/coming_soon.hpp"
#include "menu/menu_tables.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

// Runs the game in simulated time and judges the menu from outside: by scene names, recorded audio
// events, the shared globals and the state of its display objects. A test starts a run, waits
// until the menu appears or has settled, then touches something or changes scene, advances the
// clock and checks what followed. The touch handlers and the later launch share nJuego, nEscena,
// nivel and PREMIO through g(), so several tests set these first to see them overwritten. Checks
// on the first values of an animation come before the clock moves on, those on its rest values
// after a wait that outlasts it. Time limits allow a few frames of kFrame, about 16.7 ms each.
constexpr double kFrame = 1000.0 / 60;

// Compares red, green and blue within 1e-4, since the channels are floats such as 0.6f; alpha is
// not compared.
bool sameColor(const pk::Color& a, const pk::Color& b) {
  return std::abs(a.r - b.r) < 1e-4 && std::abs(a.g - b.g) < 1e-4 && std::abs(a.b - b.b) < 1e-4;
}

TEST_F(MenuTest, MenuAppearsSixSecondsAfterTheSplashHasAppearedWithItsZoom) {
  start();
  ASSERT_TRUE(runUntil(
      [&] {
        return engine().scenes().currentSceneName() == "splash" &&
               !engine().scenes().transitioning();
      },
      8000));
  const double splashAppeared = now();
  // The name turns to "intro" when the change of scene begins, so this wait ends at 6000 ms; the
  // wait above also asks that no transition runs, because the count starts from a splash that is
  // fully in.
  ASSERT_TRUE(runUntil([&] { return engine().scenes().currentSceneName() == "intro"; }, 8000));
  EXPECT_NEAR(now() - splashAppeared, 6000, 2 * kFrame) << "the menu is entered by the timer";
  const double menuAppeared = untilMenuAppears();
  EXPECT_NEAR(menuAppeared - splashAppeared, 6500, 3 * kFrame) << "plus the 500 ms zoom";
  EXPECT_TRUE(g().MainMenu);
  EXPECT_EQ(engine().scenes().overlayName(), "") << "a first start never opens the gift";
}

TEST_F(MenuTest, FirstShowingPlaysItsSoundsAndMusicAndDoesNotInviteToRate) {
  start();
  untilMenuAppears();
  EXPECT_EQ(plays("mp3/pop3.mp3"), 1);
  // Stays false both when the music never started and when it started with a finite loop count, so
  // the one check below covers both.
  bool looped = false;
  for (const auto& e : engine().audio().allEvents()) {
    if (e.kind == pk::AudioEvent::Kind::Play && e.path == "mp3/musicaintro.mp3") {
      looped = e.loops == -1;
    }
  }
  EXPECT_TRUE(looped) << "the menu music loops without end";
  EXPECT_EQ(lines("invi"), 0);
  const int v = menu()->characterVariant();
  EXPECT_GE(v, 2);
  EXPECT_LE(v, 6);
  EXPECT_EQ(g().PREMIO, 0);
}

TEST_F(MenuTest, SecondShowingCallsTheRatingInvitationOnce) {
  start();
  untilMenuAppears();
  // Read before the second showing, so the test asks for a rise of one and does not depend on the
  // number the profile starts with.
  const int stored = app().records().settingsInt(g().TablaSettings, "NumInvitados");
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 500);
  // 1000 ms outlasts the 500 ms fade, so the menu has really gone before it is called back.
  engine().advance(1000);
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  untilMenuAppears();
  EXPECT_EQ(lines("invi"), 1);
  EXPECT_EQ(app().records().settingsInt(g().TablaSettings, "NumInvitados"), stored + 1);
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 500);
  engine().advance(1000);
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  untilMenuAppears();
  EXPECT_EQ(lines("invi"), 1) << "at most once in a run";
}

TEST_F(MenuTest, LayersAreDrawnInTheirOrder) {
  start();
  toSettledMenu();
  MenuScene& m = *menu();
  const pk::Group& view = m.view();
  std::vector<const pk::DisplayObject*> order = {m.background(1), m.background(4)};
  order.push_back(m.effectsLayer());
  order.push_back(m.counter()->group().get());
  order.push_back(m.roomButton());
  order.push_back(m.grid());
  for (int p = 1; p <= 4; ++p) order.push_back(m.page(p));
  order.push_back(m.settingsButton());
  order.push_back(m.backButton());
  order.push_back(m.character());
  // Each layer need only stand somewhere after the one before it; other children may lie between
  // them. Comparing neighbours is enough, since the order of the rest follows from it.
  for (size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(view.indexOf(order[i - 1]), view.indexOf(order[i])) << "layer " << i;
  }
}

TEST_F(MenuTest, MainTilesStandInTheirRowsWithTheirIds) {
  start();
  toSettledMenu();
  const auto& tiles = menu()->mainTiles();
  // An assertion that stops the test, because the loop below indexes the tiles up to 12.
  ASSERT_EQ(tiles.size(), 13u);
  // Rows of 4, 5 and 4 tiles, 192 apart; the middle row starts half a step to the left, at 96
  // instead of 192, and rows are 165 apart.
  const float xs[13] = {192, 384, 576, 768, 96, 288, 480, 672, 864, 192, 384, 576, 768};
  const float ys[13] = {250, 250, 250, 250, 415, 415, 415, 415, 415, 580, 580, 580, 580};
  // A tile that opens a level page has the id 100 plus the page number, the others their own place
  // in the grid: tile 6 opens page 4 and has 104, tile 7 has 7.
  const int ids[13] = {101, 102, 3, 103, 5, 104, 7, 8, 9, 10, 11, 12, 13};
  for (int i = 0; i < 13; ++i) {
    EXPECT_FLOAT_EQ(tiles[i].group->x, xs[i]) << "tile " << i + 1;
    EXPECT_FLOAT_EQ(tiles[i].group->y, ys[i]) << "tile " << i + 1;
    EXPECT_EQ(tiles[i].id, ids[i]) << "tile " << i + 1;
    EXPECT_FLOAT_EQ(tiles[i].group->xScale, 0.75f) << "grown in and at rest";
    EXPECT_FLOAT_EQ(tiles[i].group->alpha, 1.0f);
  }
}

// --- tiles that start a game ---

struct LaunchCase {
  // Counted from 1, so the tile's index in mainTiles() is one less. It is also the value expected
  // in nJuego and nEscena.
  int tile;
  // Also the suffix of the test's name, so it must be unique in the list and hold only letters,
  // digits or underscores.
  const char* scene;
};

class TileLaunch : public MenuTest, public ::testing::WithParamInterface<LaunchCase> {};

// Follows one touch through its three moments: at once nJuego and nEscena are set and the spring
// starts with its sound, at 300 ms the launch clicks and resets nivel, and at 800 ms the game's
// scene is fully in.
TEST_P(TileLaunch, SpringsThenFadesIntoTheGame) {
  const LaunchCase c = GetParam();
  start();
  toSettledMenu();
  // Any value but 1 would do: the check for 7 before the spring ends and for 1 after it shows that
  // the launch resets the level, not the touch.
  g().nivel = 7;
  g().PREMIO = 30;  // hearts of an unfinished level never reach the game
  const MenuScene::Tile& tile = menu()->mainTiles()[static_cast<size_t>(c.tile - 1)];
  // Clicks are counted against this number, so one heard earlier in the run would not pass for the
  // launch.
  const int clicksBefore = plays("mp3/click4.mp3");
  touch(pk::TouchPhase::Began, tile.group->x, tile.group->y);
  const double touched = now();
  EXPECT_EQ(g().nJuego, c.tile);
  EXPECT_EQ(g().nEscena, c.tile);
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 1);
  EXPECT_FLOAT_EQ(tile.group->xScale, 1.0f) << "the spring jumps to full size";
  touch(pk::TouchPhase::Ended, tile.group->x, tile.group->y);

  // Three frames are 50 ms, so this stops at 250 ms, close to the end of the spring but still
  // before it.
  engine().advance(300 - 3 * kFrame);
  EXPECT_EQ(plays("mp3/click4.mp3"), clicksBefore) << "no launch before the spring has ended";
  EXPECT_EQ(g().nivel, 7);
  ASSERT_TRUE(runUntil([&] { return plays("mp3/click4.mp3") > clicksBefore; }, 200));
  EXPECT_NEAR(now() - touched, 300, 2 * kFrame);
  EXPECT_EQ(g().nivel, 1);
  ASSERT_TRUE(runUntil(
      [&] {
        return engine().scenes().currentSceneName() == c.scene &&
               !engine().scenes().transitioning();
      },
      1000));
  EXPECT_NEAR(now() - touched, 800, 3 * kFrame) << "the 300 ms spring plus the 500 ms fade";
  EXPECT_FALSE(g().MainMenu);
  EXPECT_EQ(g().PREMIO, 0);
}

// The test expects nJuego to equal the tile number, so only tiles whose id is their own number
// belong here. Tiles 1, 2, 4 and 6 open pages and are covered by LevelPages.
INSTANTIATE_TEST_SUITE_P(Games, TileLaunch,
                         ::testing::Values(LaunchCase{3, "huecos"}, LaunchCase{5, "findwhat"},
                                           LaunchCase{7, "whack"}, LaunchCase{9, "critter"},
                                           LaunchCase{13, "oneline"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Tile 1 writes 101 to nJuego, and 100 ms later tile 7 overwrites it with 7. When the first spring
// ends at 300 ms it finds 7, so whack starts and page 1 stays closed. Neither touch gets an Ended
// phase: the launch hangs on the spring, not on lifting the finger.
TEST_F(MenuTest, ASecondTileTouchedDuringTheSpringDecidesWhereBothLaunchesGo) {
  start();
  toSettledMenu();
  const auto& tiles = menu()->mainTiles();
  touch(pk::TouchPhase::Began, tiles[0].group->x, tiles[0].group->y);  // opens page 1...
  engine().advance(100);
  touch(pk::TouchPhase::Began, tiles[6].group->x, tiles[6].group->y);  // ...but whack comes next
  EXPECT_EQ(g().nJuego, 7);
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 2) << "each touch springs its own tile";
  ASSERT_TRUE(runUntil(
      [&] {
        return engine().scenes().currentSceneName() == "whack" &&
               !engine().scenes().transitioning();
      },
      1500));
  EXPECT_EQ(menu()->openPage(), 0) << "the launch reads nJuego when the spring ends";
}

// --- level pages ---

struct PageCase {
  int tile;  // the opener on the main grid
  // Opening the page sets nJuego to 100 plus this number.
  int page;
  // The number a level tile puts in nJuego. It can differ from the page: page 3 belongs to game 4,
  // page 4 to game 6.
  int game;
  // The settings list with the levels of this page, where an entry of -1 marks a level as done.
  // Its digit follows the page, not the game.
  const char* valores;
  // The one background of the four that is shown with the page; pages 3 and 4 share number 4.
  int background;
  const char* scene;
};

class LevelPages : public MenuTest, public ::testing::WithParamInterface<PageCase> {};

// Takes one page from its opener to a running game. The profile has to be changed between start()
// and the menu's appearance, or the tiles would be built without levels 3 and 20 done.
TEST_P(LevelPages, OpenWithTheStoredLevelsAndLaunchLikeAnyTile) {
  const PageCase c = GetParam();
  start();
  // Levels 3 and 20 are done in the profile the menu reads when it appears.
  for (int k : {3, 20}) app().records().setSettingsListEntry(g().TablaSettings, c.valores, k, -1);
  toSettledMenu();
  MenuScene& m = *menu();
  const int balance = g().numMonedas;

  tapOn(*m.mainTiles()[static_cast<size_t>(c.tile - 1)].group);
  EXPECT_EQ(g().nJuego, 100 + c.page);
  // 400 ms outlasts the opener's 300 ms spring, after which the page is opened.
  engine().advance(400);
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro") << "a page opens inside the menu";
  EXPECT_EQ(m.openPage(), c.page);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(m.background(n)->visible, n == c.background) << "background " << n;
  }
  EXPECT_TRUE(m.backButton()->visible);
  EXPECT_FALSE(m.grid()->visible);
  EXPECT_FALSE(m.counter()->group()->visible) << "the counter is hidden on a page";
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(m.page(p)->visible, p == c.page);

  engine().advance(4000);  // every level tile has grown in
  const auto& tiles = m.pageTiles(c.page);
  ASSERT_EQ(tiles.size(), 20u);
  for (int k = 1; k <= 20; ++k) {
    const auto& t = tiles[static_cast<size_t>(k - 1)];
    // Five tiles to a row, with integer division giving the row. Level 8 has column 7 % 5 = 2 and
    // row 7 / 5 = 1, so it stands at x = 96 + 384 = 480 and y = 132 + 152 = 284.
    const float x = 96 + 192 * ((k - 1) % 5), y = 132 + 152 * ((k - 1) / 5);
    // Maps the tile's origin through all its parents, so this checks the place on the screen. It
    // holds only once the page has come to rest, as its own scale and y move during the entry.
    const pk::Vec2 at = t.group->localToContent({0, 0});
    EXPECT_NEAR(at.x, x, 0.01) << "level " << k;
    EXPECT_NEAR(at.y, y, 0.01) << "level " << k;
    EXPECT_EQ(t.id, c.game);
    EXPECT_EQ(t.level, k);
    EXPECT_FLOAT_EQ(t.group->xScale, 0.7f);
    // The tile's second child must be the number and its first the picture measured and turned
    // below; a change in the order they are added breaks these checks.
    auto* number = dynamic_cast<pk::EmbossedText*>(t.group->child(1));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), std::to_string(k));
    const bool done = k == 3 || k == 20;
    EXPECT_TRUE(sameColor(number->fill, done ? g().CROSA : pk::Color{0.6f, 0.6f, 0.6f, 1}))
        << "level " << k << (done ? " is done: pink" : " is not done: grey");
    // A done level also carries the tick badge on its corner, inside the tile.
    auto mark = t.group->find("doneMark");
    EXPECT_EQ(mark != nullptr, done) << "level " << k;
    if (mark) {
      // The badge is measured against the tile's picture, not the whole group, whose bounds would
      // take in the badge itself. Smaller y is higher on the screen.
      const pk::Bounds tb = t.group->child(0)->contentBounds(), mb = mark->contentBounds();
      EXPECT_GT(mb.xMax, (tb.xMin + tb.xMax) / 2) << "the badge sits at the top right";
      EXPECT_LT(mb.yMin, (tb.yMin + tb.yMax) / 2);
      EXPECT_LT(mb.xMax - mb.xMin, (tb.xMax - tb.xMin) / 2) << "a badge, not a cover";
    }
    // The picture may stand in any of four quarter turns, and the unturned one counts as 360, not
    // 0.
    const float turn = t.group->child(0)->rotation;
    EXPECT_TRUE(turn == 90 || turn == 180 || turn == 270 || turn == 360) << turn;
  }

  // A done level launches like any other; nothing is paid, it stays done.
  tapOn(*tiles[2].group);
  EXPECT_EQ(g().nJuego, c.game);
  // A level tile puts its level in nEscena and its game in nJuego, while a game tile of the main
  // grid puts the same number in both.
  EXPECT_EQ(g().nEscena, 3);
  ASSERT_TRUE(runUntil(
      [&] {
        return engine().scenes().currentSceneName() == c.scene &&
               !engine().scenes().transitioning();
      },
      1500));
  EXPECT_EQ(g().numMonedas, balance);
  EXPECT_EQ(app().records().settingsListInt(g().TablaSettings, c.valores, 3), -1);
}

INSTANTIATE_TEST_SUITE_P(Pages, LevelPages,
                         ::testing::Values(PageCase{1, 1, 1, "VALORES1", 2, "findit"},
                                           PageCase{2, 2, 2, "VALORES2", 3, "diferencias"},
                                           PageCase{4, 3, 4, "VALORES3", 4, "sticks"},
                                           PageCase{6, 4, 6, "VALORES4", 4, "maze"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MenuTest, PageComesInFromItsStretchAndSettles) {
  start();
  toSettledMenu();
  MenuScene& m = *menu();
  touch(pk::TouchPhase::Began, 384, 250);  // tile 2: page 2 comes in from y-scale 12, y 1000
  // Stops as soon as the page is open, while the page and its tiles still hold their starting
  // values; the exact comparisons below would fail after more time.
  runUntil([&] { return m.openPage() == 2; }, 500);
  EXPECT_FLOAT_EQ(m.page(2)->yScale, 12);
  EXPECT_FLOAT_EQ(m.page(2)->y, 1000);
  const auto& first = m.pageTiles(2)[0].group;
  EXPECT_FLOAT_EQ(first->xScale, 2) << "level tiles grow in from x-scale 2";
  EXPECT_FLOAT_EQ(first->alpha, 0);
  engine().advance(700);
  EXPECT_FLOAT_EQ(m.page(2)->yScale, 1);
  EXPECT_FLOAT_EQ(m.page(2)->y, 0);
}

TEST_F(MenuTest, BackButtonRestoresTheGridWithoutLeaving) {
  start();
  toSettledMenu();
  MenuScene& m = *menu();
  tapOn(*m.mainTiles()[5].group);  // tile 6, the maze's page
  // Covers the 300 ms spring and the page's entry, so the back button is tapped on a page at rest.
  engine().advance(1500);
  ASSERT_EQ(m.openPage(), 4);
  tapOn(*m.backButton());
  EXPECT_EQ(plays("mp3/boton1.mp3"), 1);
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
  EXPECT_EQ(m.openPage(), 0);
  EXPECT_TRUE(m.background(1)->visible);
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(m.background(n)->visible);
  EXPECT_TRUE(m.counter()->group()->visible);
  EXPECT_TRUE(m.grid()->visible);
  EXPECT_FALSE(m.backButton()->visible);
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(m.page(p)->visible);
  const auto& first = m.mainTiles()[0].group;
  // Checked with no advance after the tap, while the tile still holds the value it grows from.
  EXPECT_FLOAT_EQ(first->yScale, 0.1f) << "tiles grow in again from y-scale 0.1";
  engine().advance(3000);
  for (const auto& t : m.mainTiles()) {
    EXPECT_FLOAT_EQ(t.group->xScale, 0.75f);
    EXPECT_FLOAT_EQ(t.group->alpha, 1);
  }
  // The back button is gone: a touch there reaches the room button beneath.
  EXPECT_TRUE(m.roomButton()->visible);
}

// The menu is left with page 1 open and without its back button, so it is the return to the menu
// that must restore the grid.
TEST_F(MenuTest, MenuAlwaysComesBackOnTheGrid) {
  start();
  toSettledMenu();
  tapOn(*menu()->mainTiles()[0].group);
  engine().advance(1000);
  ASSERT_EQ(menu()->openPage(), 1);
  engine().scenes().gotoScene("bloques", pk::SceneEffect::Fade, 300);
  engine().advance(1000);
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  untilMenuAppears();
  EXPECT_EQ(menu()->openPage(), 0);
  EXPECT_TRUE(menu()->background(1)->visible);
  EXPECT_FALSE(menu()->backButton()->visible);
  EXPECT_TRUE(menu()->grid()->visible);
}

// Covers two separate resets: 45 is set inside a game and cleared when the menu shows, 12 is set
// while the menu is up and cleared when it hides.
TEST_F(MenuTest, PremioIsZeroWhenTheMenuShowsAndWhenItHides) {
  start();
  untilMenuAppears();
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 500);
  engine().advance(1000);
  g().PREMIO = 45;  // won, then left by the home button
  engine().scenes().gotoScene("intro", pk::SceneEffect::ZoomInOutFade, 500);
  untilMenuAppears();
  EXPECT_EQ(g().PREMIO, 0);
  g().PREMIO = 12;
  engine().scenes().gotoScene("critter", pk::SceneEffect::Fade, 500);
  // Two steps are enough for the hide to begin; waiting out the fade would let the game's own
  // start take part in the result.
  engine().step();
  engine().step();
  EXPECT_EQ(g().PREMIO, 0) << "the menu's hide zeroes it as it goes";
  EXPECT_FALSE(g().MainMenu);
}

TEST_F(MenuTest, HidingStopsTransitionsAndAudio) {
  start();
  toSettledMenu();
  ASSERT_GT(engine().tweens().count(), 0);
  engine().scenes().gotoScene("sopaletras", pk::SceneEffect::Fade, 500);
  engine().step();
  engine().step();
  bool stoppedAll = false;
  for (const auto& e : engine().audio().allEvents())
    stoppedAll |= e.kind == pk::AudioEvent::Kind::Stop && e.all;
  EXPECT_TRUE(stoppedAll);
  // Taken after the menu has begun to hide. A loop still alive would add passes during the next
  // 5000 ms.
  const int passes = menu()->effects()->passes();
  engine().advance(5000);
  EXPECT_EQ(menu()->effects()->passes(), passes) << "the effects loop ended with the menu";
}

TEST_F(MenuTest, SettingsButtonOpensTheOptionsWithTheButtonSound) {
  start();
  toSettledMenu();
  tapOn(*menu()->settingsButton());
  EXPECT_EQ(plays("mp3/button.mp3"), 1);
  engine().advance(300);
  EXPECT_EQ(engine().scenes().overlayName(), "options");
  // The options open as an overlay, so the menu remains the current scene and MainMenu stays true,
  // unlike when a game is launched.
  EXPECT_EQ(engine().scenes().currentSceneName(), "intro");
  EXPECT_TRUE(g().MainMenu);
}

TEST_F(MenuTest, RoomButtonHidesAndGoesToTheRoom) {
  start();
  toSettledMenu();
  tapOn(*menu()->roomButton());
  EXPECT_FALSE(menu()->roomButton()->visible);
  ASSERT_TRUE(runUntil(
      [&] {
        return engine().scenes().currentSceneName() == "room" && !engine().scenes().transitioning();
      },
      500));
}

TEST_F(MenuTest, ActuaMarcadorIsCalledByNameAndBouncesTheCounter) {
  start();
  toSettledMenu();
  g().numMonedas = 4321;
  EXPECT_TRUE(menu()->call("ActuaMarcador"));
  const auto& counter = *menu()->counter();
  // The counter shows at least five digits, filled with zeros on the left: 4321 becomes 04321.
  EXPECT_EQ(counter.text().text(), "04321");
  // The bounce starts large and invisible, and these values are read before the clock moves.
  EXPECT_FLOAT_EQ(counter.group()->xScale, 1.5f);
  EXPECT_FLOAT_EQ(counter.group()->alpha, 0);
  // About 1333 ms: the bounce's full 1300 ms and two frames to spare.
  engine().advance(600 + 700 + 2 * kFrame);
  EXPECT_FLOAT_EQ(counter.group()->xScale, 1);
  EXPECT_FLOAT_EQ(counter.group()->alpha, 1);
}

// Counts the starts of level music over the whole run, so callers compare the number before and
// after. Searching with rfind from position 0 is a test for the prefix; the menu's own tune has
// that prefix too and is left out by name.
int levelMusicPlays(pk::Engine& e) {
  int n = 0;
  for (const auto& ev : e.audio().allEvents()) {
    if (ev.kind == pk::AudioEvent::Kind::Play && ev.path.rfind("mp3/musica", 0) == 0 &&
        ev.path != "mp3/musicaintro.mp3") {
      ++n;
    }
  }
  return n;
}

TEST_F(MenuTest, AGameNotBuiltOpensAComingSoonScreenWithMusicAndAHomeButton) {
  // Every game is built; a table that marks two of them not built shows the screen a new
  // game has until its row gets a factory.
  SceneTable table = sceneTable();
  for (GameInfo& game : table.games) {
    if (game.scene == "whack" || game.scene == "sombras") game.built = false;
  }
  // Calls the base class's start directly in order to hand over the altered table. Only this run's
  // copy is changed, not the shipped catalog.
  Scenario::start(menuOptions(data_.path(), kFirstDay), std::move(table));
  untilMenuAppears();
  for (const std::string name : {"whack", "sombras"}) {
    const int musicBefore = levelMusicPlays(engine());
    engine().scenes().gotoScene(name, pk::SceneEffect::Fade, 300);
    ASSERT_TRUE(runUntil(
        [&] {
          return engine().scenes().currentSceneName() == name && !engine().scenes().transitioning();
        },
        1000))
        << name;
    // Taken before the home button is tapped, so that only a new showing of the menu ends the wait
    // below.
    const int before = showings();
    ASSERT_NE(dynamic_cast<ComingSoon*>(engine().scenes().find(name)), nullptr) << name;
    EXPECT_EQ(levelMusicPlays(engine()), musicBefore + 1) << name << " plays level music";
    tapNamed("home");
    ASSERT_TRUE(runUntil([&] { return showings() > before; }, 1500)) << name << "'s home button";
  }
}

// The coming-soon line in each language fits the narrowest screen at its size.
TEST_F(MenuTest, TheComingSoonLineReadsInEveryLanguageInsideTheScreen) {
  for (int idioma = 1; idioma <= 7; ++idioma) {
    EXPECT_FALSE(std::string(ComingSoon::text(idioma)).empty()) << idioma;
    // Built anew for each language, since the table is moved into the run that start() begins and
    // stop() ends.
    SceneTable table = sceneTable();
    for (GameInfo& game : table.games) {
      if (game.scene == "whack") game.built = false;
    }
    Scenario::start(menuOptions(data_.path(), kFirstDay, 1024, 768), std::move(table));
    untilMenuAppears();
    // Set before the scene is entered, so the screen is made with this language's line.
    g().IDIOMA = idioma;
    engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
    ASSERT_TRUE(runUntil([&] { return engine().scenes().currentSceneName() == "whack"; }, 1000));
    const pk::DisplayObject* line = nullptr;
    for (const auto& child : engine().scenes().find("whack")->view().children()) {
      // Null for a child that holds no text, which is why the pointer is tested before the
      // comparison.
      const std::string* text = child->textContent();
      if (text && *text == ComingSoon::text(idioma)) line = child.get();
    }
    ASSERT_NE(line, nullptr) << idioma;
    const pk::Bounds b = line->contentBounds();
    // Asks for a margin of 20 units on both sides, not just that the line is uncut.
    EXPECT_GE(b.xMin, g().LEFT + 20) << ComingSoon::text(idioma);
    EXPECT_LE(b.xMax, g().RIGHT - 20) << ComingSoon::text(idioma);
    stop();
  }
}

TEST_F(MenuTest, EveryGameOfTheShippedCatalogIsBuilt) {
  start();
  // Reads the rows of the running game without altering them. A failed row does not end the loop,
  // so all unbuilt games are reported together.
  for (const GameInfo& game : app().games().rows()) {
    EXPECT_TRUE(game.built) << game.scene << " still shows the coming-soon screen";
  }
}

}  // namespace
}  // namespace pimka::testing
