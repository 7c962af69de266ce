// Start-up as a run sees it: the metrics on differently shaped screens, the order of the
// console lines, the globals, the jingle, the background, the scene hand-over timings, the
// language kept by the profile, and the frame rate of old phones.
#include <filesystem>

#include "app/app.hpp"
#include "app/records.hpp"
#include "app_fixture.hpp"
#include "engine/core/clock.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/stage.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka::testing {
namespace {

// One screen shape with the metrics it must give. The two strings are compared with console text,
// where fractions come out rounded, so the exact width is kept apart as a number:
// "1706.6666666667" is printed for 2560 / 1.5.
struct ScreenCase {
  const char* name;
  int w, h;
  const char* anchoT;  // as printed
  const char* left;
  // The visible width in content units when the height is fixed at 720: 720 * w / h, so 1024 by
  // 768 gives 960 and 1280 by 720 gives 1280.
  double anchoTValue;
};

class StartupMetricsTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

// Checks the numbers in the globals first, then how often they were printed. Exact counts are
// used, so one print too many fails as surely as a missing one.
TEST_P(StartupMetricsTest, MetricsAreSetAndPrintedThreeTimes) {
  const ScreenCase& c = GetParam();
  AppOptions o = options();
  o.width = c.w;
  o.height = c.h;
  App& app = start(o);
  const Globals& g = app.globals();
  EXPECT_NEAR(g.ANCHOt, c.anchoTValue, 1e-9);
  EXPECT_EQ(g.ALTOt, 720);
  // The width beyond 960 is shared equally by both sides: at 1280, LEFT is (960 - 1280) / 2 = -160
  // and RIGHT is 960 + 160 = 1120.
  EXPECT_NEAR(g.LEFT, (960 - c.anchoTValue) / 2, 1e-9);
  EXPECT_NEAR(g.RIGHT, 960 - g.LEFT, 1e-9);
  EXPECT_EQ(g.TOP, 0);
  EXPECT_EQ(g.BOTTOM, 720);
  const pk::Console& console = app.engine().console();
  EXPECT_EQ(countLine(console, std::string("ANCHOt=") + c.anchoT), 1);
  EXPECT_EQ(countLine(console, std::string("LEFT=") + c.left), 1);
  // Again when the logo hands over, and a third time once the splash has appeared.
  app.engine().advance(6000);
  EXPECT_EQ(countLine(console, std::string("ANCHOt=") + c.anchoT), 2);
  // The splash fades in for 300 ms after the hand-over at 6000 ms, so 400 ms more take the run
  // past its appearance.
  app.engine().advance(400);
  EXPECT_EQ(countLine(console, std::string("ANCHOt=") + c.anchoT), 3);
  // These two lines are the same on every screen shape; their count of three shows that the block
  // of metrics is repeated, not just the width.
  EXPECT_EQ(countLine(console, "ANCHO=960"), 3);
  EXPECT_EQ(countLine(console, "BOTTOM=720"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartupMetricsTest,
    ::testing::Values(ScreenCase{"FourByThree", 1024, 768, "960", "0", 960},
                      ScreenCase{"SixteenByNine", 1280, 720, "1280", "-160", 1280},
                      ScreenCase{"TwentyOneByNine", 2560, 1080, "1706.6666666667",
                                 "-373.33333333333", 2560.0 / 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of start-up that matter, in their order (other lines may come between).
TEST_F(AppTest, FirstStartPrintsItsStepsInOrder) {
  // Needs a data folder without a profile, since the "saving" lines expected here belong to the
  // creation of the records.
  App& app = start();
  const std::vector<std::string> expected = {"ANCHO=960",
                                             "BOTTOM=720",
                                             "fecha sorpresa = 17",
                                             "saving Preferencias App",
                                             "HighScore 100",
                                             "saving Compras App",
                                             "en_US",
                                             "IDIOMA=2"};
  const auto& all = app.engine().console().all();
  auto it = all.begin();
  for (const std::string& line : expected) {
    // Each search resumes at the line found last, which is enough because the expected lines all
    // differ. The assert below stops at the first miss: from end() every later search would fail
    // too.
    it = std::find(it, all.end(), line);
    ASSERT_NE(it, all.end()) << "missing or out of order: " << line;
  }
}

// Runs the app twice on the same data: the first run writes unusual values, the second must show
// them in its globals. Fields that are not stored must come back at their starting values.
TEST_F(AppTest, GlobalsAfterStartUp) {
  // A stored profile with values other than the creation ones shows they come from it.
  {
    App& first = start();
    first.globals().TablaSettings["HighScore"] = 345;
    first.globals().TablaSettings["IDIOMA"] = 4;
    first.globals().TablaSettings["SoundOn"] = false;
    first.globals().TablaSettings["numMonedas"] = 2500;
    first.globals().TablaSettings["NumInvitados"] = 3;
    // The table is only changed in memory until this call; it has to come before stop() for the
    // second run to find the values.
    first.SalvaPrefs();
    stop();
  }
  App& app = start();
  const Globals& g = app.globals();
  EXPECT_EQ(g.HighScore, 345);
  EXPECT_EQ(g.IDIOMA, 4);
  EXPECT_FALSE(g.SoundOn);
  // The first run left this switch alone, so it reads as created, next to a SoundOn that was
  // changed.
  EXPECT_TRUE(g.MusicOn);
  EXPECT_EQ(g.numMonedas, 2500);
  EXPECT_EQ(g.NumInvitados, 1);  // the profile's 3 minus 2
  EXPECT_EQ(g.nJuego, 1);
  EXPECT_EQ(g.nEscena, 1);
  EXPECT_EQ(g.nivel, 1);
  EXPECT_EQ(g.PREMIO, 0);
  EXPECT_EQ(g.nObjeto, 0);
  EXPECT_EQ(g.nTotJuegos, 13);
  EXPECT_FALSE(g.MainMenu);
  EXPECT_EQ(g.mfont, "frankfurter");
  // Drawn at random on each start, so only its range can be checked here.
  EXPECT_GE(g.nCelebration, 1);
  EXPECT_LE(g.nCelebration, 9);
  // The colour is 229, 102, 163 out of 255: 229 / 255 = 0.898, 102 / 255 = 0.4 and 163 / 255 =
  // 0.639.
  EXPECT_FLOAT_EQ(g.CROSA.r, 0.8980392156862745f);
  EXPECT_FLOAT_EQ(g.CROSA.g, 0.4f);
  EXPECT_FLOAT_EQ(g.CROSA.b, 0.6392156862745098f);
  // The shared sounds are loaded although the sound switch is off.
  EXPECT_EQ(g.soundButton.path(), "mp3/boton.mp3");
  EXPECT_EQ(g.SoundBoton.path(), "mp3/click1.mp3");
  // SoundButton and soundButton differ only in the case of their first letter, yet hold different
  // files, button.mp3 and boton.mp3. Mixing them up compiles without complaint.
  EXPECT_EQ(g.SoundButton.path(), "mp3/button.mp3");
  EXPECT_TRUE(app.analytics().initialised());
}

TEST_F(AppTest, CelebrationVariantIsRandomOneToNine) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    AppOptions o = options();
    o.seed = seed;
    const int v = start(o).globals().nCelebration;
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 9);
    seen.insert(v);
  }
  // A loose bound: forty starts must give at least five of the nine values, which a constant or a
  // very narrow draw would not.
  EXPECT_GT(seen.size(), 4u);
}

TEST_F(AppTest, JingleFollowsTheStoredMusicSwitch) {
  App& first = start();
  EXPECT_EQ(playsOf(first, "mp3/joyful.mp3"), 1);
  const auto& events = first.engine().audio().allEvents();
  ASSERT_FALSE(events.empty());
  // The jingle must be the first event in the audio log, so a sound played before it also fails
  // the test.
  EXPECT_EQ(events.front().path, "mp3/joyful.mp3");
  EXPECT_EQ(events.front().loops, 0);  // once, not looped
  first.globals().TablaSettings["MusicOn"] = false;
  first.SalvaPrefs();
  stop();

  App& app = start();
  EXPECT_FALSE(app.globals().MusicOn);
  // Going on to the menu shows that the jingle is left out altogether and not merely started
  // later.
  app.engine().advance(kToMenuMs);
  EXPECT_EQ(playsOf(app, "mp3/joyful.mp3"), 0);
}

TEST_F(AppTest, BackgroundLiesBeneathEveryScene) {
  App& app = start();
  pk::Group& layer = app.engine().stage().background();
  // An assert, because the next line takes child 0 and the cast result is used throughout the
  // test.
  ASSERT_EQ(layer.numChildren(), 1);
  auto* rect = dynamic_cast<pk::Rect*>(layer.child(0));
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect->x, 480);
  EXPECT_FLOAT_EQ(rect->y, 360);
  // That is 1536 units. Centred on x = 480 it spans -288 to 1248, more than the -160 to 1120 a
  // 16:9 screen shows.
  EXPECT_FLOAT_EQ(rect->width, 1.2f * 1280);
  EXPECT_FLOAT_EQ(rect->height, 720);
  EXPECT_FLOAT_EQ(rect->fill.r, 1);
  EXPECT_FLOAT_EQ(rect->fill.g, 0.7529411764705882f);
  EXPECT_FLOAT_EQ(rect->fill.b, 0.8313725490196079f);
  app.engine().advance(kToMenuMs);
  // Still one child after logo, splash and menu: the scene changes neither add a second background
  // nor remove this one.
  EXPECT_EQ(layer.numChildren(), 1);
}

TEST_F(AppTest, ScenesHandOverOnTime) {
  App& app = start();
  pk::Engine& e = app.engine();
  e.step();
  EXPECT_EQ(sceneOf(app), "miravo");
  // advance() takes a duration, so the current time is subtracted to reach an absolute moment. The
  // small overshoot of one step then does not add up over the following ones.
  e.advance(5960 - e.clock().now());
  EXPECT_EQ(sceneOf(app), "miravo");
  e.advance(6020 - e.clock().now());  // the 6000 ms timer
  EXPECT_EQ(sceneOf(app), "splash");
  // The splash appears after its 300 ms fade and leaves 6000 ms later.
  e.advance(12280 - e.clock().now());
  EXPECT_EQ(sceneOf(app), "splash");
  // The hand-over is due at 6000 + 300 + 6000 = 12300 ms; the checks at 12280 and about 12320 lie
  // on either side of it.
  e.advance(40);
  EXPECT_EQ(sceneOf(app), "intro");
  // The scene is already "intro" while its effect runs, but MainMenu turns true only once the menu
  // has appeared, at about 12300 + 500 = 12800 ms.
  EXPECT_FALSE(app.globals().MainMenu);
  // The menu has appeared after its 500 ms effect.
  e.advance(12820 - e.clock().now());
  EXPECT_TRUE(app.globals().MainMenu);
  EXPECT_EQ(app.globals().PREMIO, 0);
}

TEST_F(AppTest, DetectedLanguageIsStoredOnlyWhenTheProfileIsCreated) {
  AppOptions o = options();
  o.locale = "en-DE";
  App& first = start(o);
  // The region decides here: "en-DE" gives 7 where "en_US" gives 2, although both begin with the
  // same language.
  EXPECT_EQ(first.globals().IDIOMA, 7);
  EXPECT_EQ(first.records().settingsInt(first.globals().TablaSettings, "IDIOMA"), 7);
  EXPECT_TRUE(hasLine(first.engine().console(), "en-DE"));
  stop();

  // The device switched to French: the profile keeps German.
  o.locale = "fr_FR";
  // The same options with only the locale changed, on the same data, so a language detected anew
  // would show up as a value other than 7.
  App& later = start(o);
  EXPECT_EQ(later.globals().IDIOMA, 7);
  EXPECT_TRUE(hasLine(later.engine().console(), "IDIOMA=7"));
}

TEST_F(AppTest, InterfaceLanguageIsReadOnIos) {
  AppOptions o = options();
  o.platformName = "iPhone OS";
  o.platformVersion = "9.3";
  o.locale = "pt_BR";
  EXPECT_EQ(start(o).globals().IDIOMA, 5);
}

// Only "iPhone OS" below 3.2 runs at 30. "10.3" guards against comparing versions as text, where
// it would sort before "3.2"; a version that is no number or is empty gives 60, and so does an old
// version of another platform.
TEST(FrameRate, OldPhonesRunAtThirty) {
  struct Case {
    const char* platform;
    const char* version;
    int fps;
  };
  const Case cases[] = {{"iPhone OS", "3.1.3", 30}, {"iPhone OS", "3.2", 60},
                        {"iPhone OS", "2.0", 30},   {"iPhone OS", "10.3", 60},
                        {"iPhone OS", "beta", 60},  {"iPhone OS", "", 60},
                        {"Android", "2.1", 60},     {"Linux", "1.0", 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(frameRateFor(c.platform, c.version), c.fps) << c.platform << " " << c.version;
  }
}

TEST_F(AppTest, OldPhoneRunSetsTheEngineFrameRate) {
  AppOptions o = options();
  o.platformName = "iPhone OS";
  o.platformVersion = "3.1";
  App& app = start(o);
  EXPECT_EQ(app.engine().frameRate(), 30);
  // The hand-over timings hold at 30 frames a second too.
  app.engine().advance(6020);
  EXPECT_EQ(sceneOf(app), "splash");
}

// Only the day of the month is kept: the first start on 2024-05-03 stores 3, and a start on the
// 21st of the next month must neither print nor store 21.
TEST_F(AppTest, GiftDayIsTheDayOfTheFirstStart) {
  {
    AppOptions o = options();
    o.date = "2024-05-03";
    App& app = start(o);
    EXPECT_TRUE(hasLine(app.engine().console(), "fecha sorpresa = 3"));
    stop();
  }
  AppOptions o = options();
  o.date = "2024-06-21";
  App& app = start(o);
  EXPECT_TRUE(hasLine(app.engine().console(), "fecha sorpresa = 3"));
  EXPECT_EQ(app.engine().store().getNumber(Records::kCategory, Records::kDateKey), 3);
}

TEST_F(AppTest, DamagedProfileNeverStopsTheStart) {
  {
    pk::Console console;
    console.setEcho(false);
    // Writes the damaged records straight to disk before any app runs. The block ends the store's
    // life before start() reads the folder.
    pk::PreferenceStore store(data_.path(), console);
    // The closing brace is missing, so the text is cut short after a complete field. The wardrobe
    // on the next line is valid JSON but an array, which is another kind of damage.
    store.setText(Records::kCategory, Records::kSettingsKey, "{\"numMonedas\": 99");
    store.setText(Records::kCategory, Records::kComprasKey, "[]");
  }
  App& app = start();
  // What a profile cut short still holds is kept; a wardrobe that is no object is new.
  EXPECT_EQ(app.globals().numMonedas, 99);
  // This field was not in the damaged text, so it takes its creation value.
  EXPECT_EQ(app.globals().HighScore, 100);
  EXPECT_EQ(app.globals().TablaCompras["Vestido"], 1);
  EXPECT_TRUE(std::filesystem::exists(data_.file("app.myString.damaged-1.txt")));
  EXPECT_TRUE(std::filesystem::exists(data_.file("app.misCompras.damaged-1.txt")));
  app.engine().advance(kToMenuMs);
  EXPECT_TRUE(app.globals().MainMenu);
}

}  // namespace
}  // namespace pimka::testing
