// Several children on one device: today's one-child file opened as the first child with
// nothing changed, two children kept apart (and the device's settings shared) through
// restarts, the conversion to several children cut short at every write step by a kill, a
// damaged child record or roster set aside without touching the others, and the daily play
// time ending in Pimka's break on the virtual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/children/children_store.hpp"
#include "app/children/progress.hpp"
#include "app/records.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

namespace fs = std::filesystem;

// A one-child device as the game wrote it before there were several children: a profile with
// some progress, the wardrobe record and the gift day, nothing else.
std::string todaysFile() {
  Json settings = Records::newSettings(3);
  settings["numMonedas"] = 4321;
  settings["VALORES2"][2] = -1;
  settings["HighScore"] = 250;
  settings["SoundOn"] = false;
  Json compras = Records::newCompras();
  compras["Vestidos"][4] = 0;
  Json file = Json::object();
  file["myString"] = settings.dump();
  file["misCompras"] = compras.dump();
  file["myDate"] = 17;
  return file.dump(1) + "\n";
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool anyDamagedIn(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
  }
  return false;
}

class ChildrenTest : public Scenario {
 protected:
  App& toMenu(const std::string& date = "2024-05-17") {
    start(options(kSixteenByNine, 5, date));
    untilShown("intro");
    return app();
  }
  // Runs start-up past the title to the choice of child and taps `slot`'s avatar.
  void chooseChild(int slot, const std::string& date = "2024-05-17") {
    start(options(kSixteenByNine, 5, date));
    untilShown("whoIsPlaying");
    tapNamed("child" + std::to_string(slot));
    untilShown("intro");
  }
  DeviceSettings deviceNow() { return {g().SoundOn, g().MusicOn, g().IDIOMA}; }
};

TEST_F(ChildrenTest, TodaysFileOpensAsTheFirstChildWithNothingChanged) {
  const std::string before = todaysFile();
  writeText(data_.file("app.json"), before);
  toMenu();
  // No question asked: the menu comes as it always did, with the stored child's records.
  EXPECT_EQ(app().children().count(), 1);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 4321);
  EXPECT_EQ(g().TablaSettings["VALORES2"][2], -1);
  EXPECT_EQ(g().HighScore, 250);
  EXPECT_EQ(g().IDIOMA, 3);
  EXPECT_FALSE(g().SoundOn);
  EXPECT_EQ(g().TablaCompras["Vestidos"][4], 0);
  EXPECT_EQ(named("currentChild"), nullptr);  // one child: no avatar on the menu
  advance(60000);
  stop();
  EXPECT_EQ(readFile(data_.file("app.json")), before);
  EXPECT_FALSE(fs::exists(data_.file("children.json")));
}

TEST_F(ChildrenTest, TwoChildrenKeepTheirOwnRecordsAndShareTheDevicesSettings) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  const std::optional<int> slot = app().children().addChild(deviceNow(), 17);
  ASSERT_EQ(slot, 2);
  // The first child wins hearts; the second is fresh, wins a level, and turns the music off.
  app().wallet().pay(9);
  app().useChild(2);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1000);
  EXPECT_EQ(g().TablaSettings["VALORES2"][2], 0);
  EXPECT_EQ(g().IDIOMA, 3);   // the device's language, not the creation default
  EXPECT_FALSE(g().SoundOn);  // and its sound switch
  app().records().setSettingsListEntry(g().TablaSettings, "VALORES4", 5, -1);
  g().MusicOn = false;
  app().records().setSettingsField(g().TablaSettings, "MusicOn", false);
  app().SalvaPrefs();
  app().wallet().pay(5);

  // Each restart asks who is playing; each child finds their own records.
  struct Case {
    int slot, hearts, valores2, valores4;
  };
  for (const Case c : {Case{1, 4330, -1, 0}, Case{2, 1005, 0, -1}, Case{1, 4330, -1, 0}}) {
    SCOPED_TRACE(c.slot);
    chooseChild(c.slot);
    EXPECT_EQ(app().children().current(), c.slot);
    EXPECT_EQ(g().TablaSettings["numMonedas"], c.hearts);
    EXPECT_EQ(g().numMonedas, c.hearts);
    EXPECT_EQ(g().TablaSettings["VALORES2"][2], c.valores2);
    EXPECT_EQ(g().TablaSettings["VALORES4"][4], c.valores4);
    EXPECT_FALSE(g().MusicOn);  // the device's setting, whoever changed it
    EXPECT_EQ(g().IDIOMA, 3);
    // The menu shows the avatar of the child who plays.
    auto avatar = named("currentChild");
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar->find("child" + std::to_string(c.slot)), nullptr);
  }
}

TEST_F(ChildrenTest, TheSecondChildsRecordsLiveInTheirOwnFileAndTheFirstsStayWhereTheyWere) {
  writeText(data_.file("app.json"), todaysFile());
  const std::string before = readFile(data_.file("app.json"));
  toMenu();
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  // The child who was playing goes on playing: the back key leads to the menu, not the choice.
  EXPECT_EQ(app().menuScene(), "intro");
  stop();
  EXPECT_EQ(readFile(data_.file("app.json")), before);
  EXPECT_TRUE(fs::exists(data_.file("child2.json")));
  const Json roster =
      Json::parse(Json::parse(readFile(data_.file("children.json")))["roster"].get<std::string>());
  ASSERT_EQ(roster["children"].size(), 2u);
  EXPECT_EQ(roster["children"][1]["slot"], 2);
  // The second child wears another animal and colour than the first.
  EXPECT_NE(roster["children"][1]["animal"], roster["children"][0]["animal"]);
  EXPECT_NE(roster["children"][1]["colour"], roster["children"][0]["colour"]);
}

// The conversion: a child process adds the second child and is ended (_exit, as a kill) at
// write step k of the saves, for every k until the add runs through. After each, the folder
// holds the old device (one child, today's file untouched) or the new one (two children, both
// readable), never a damaged or half-named one.
TEST(ChildrenConversion, AKillAtAnyWriteStepLeavesTheOldDeviceOrTheNewOne) {
  const std::string before = todaysFile();
  int sawOld = 0, sawNew = 0;
  for (int k = 0;; ++k) {
    SCOPED_TRACE("killed at write step " + std::to_string(k));
    ASSERT_LT(k, 200) << "the add never ran through";
    TempDir dir;
    writeText(dir.file("app.json"), before);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      pk::Console console;
      console.setEcho(false);
      pk::PreferenceStore store(dir.path(), console);
      ChildrenStore kids(store, console);
      kids.load();
      int step = 0;
      store.setSaveStepHook([&](const char*, const std::string&) {
        if (step++ == k) ::_exit(3);
      });
      ::_exit(kids.addChild({true, true, 3}, 17) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == 3) << "the add failed without a kill";

    // Today's file is never written by the conversion.
    EXPECT_EQ(readFile(dir.file("app.json")), before);
    pk::Console console;
    console.setEcho(false);
    pk::PreferenceStore store(dir.path(), console);
    ChildrenStore kids(store, console);
    kids.load();
    EXPECT_FALSE(anyDamagedIn(dir.path()));
    if (kids.count() == 1) {
      ++sawOld;
      EXPECT_FALSE(kids.stored());
      EXPECT_EQ(code, 3);
    } else {
      ++sawNew;
      ASSERT_EQ(kids.count(), 2);
      // The roster names no child whose records are not on disk.
      for (const char* key : {Records::kSettingsKey, Records::kComprasKey}) {
        EXPECT_TRUE(store.getText(ChildrenStore::categoryOf(2), key)) << key;
      }
      EXPECT_TRUE(store.getNumber(ChildrenStore::categoryOf(2), Records::kDateKey));
      Records second(store, console, 3, ChildrenStore::categoryOf(2));
      const Json s = second.loadSettings();
      EXPECT_EQ(s["numMonedas"], 1000);
      EXPECT_EQ(s["IDIOMA"], 3);
      EXPECT_TRUE(second.loadCompras().contains("Vestidos"));
      for (const auto& line : console.all()) EXPECT_EQ(line.find("damaged"), std::string::npos);
    }
    Records first(store, console, 2);
    EXPECT_EQ(first.loadSettings()["numMonedas"], 4321);
    if (code == 0) break;
  }
  // Kills before the roster's rename leave the old device, kills after it the new one: the
  // 12 steps of the child's three saves and the roster's open, write and rename are old; the
  // roster's folder sync and the end are new.
  EXPECT_EQ(sawOld, 15);
  EXPECT_EQ(sawNew, 2);
}

TEST_F(ChildrenTest, ADamagedChildRecordStartsThatChildAfreshAndLeavesTheOthers) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  app().useChild(3);
  app().wallet().pay(77);
  stop();
  const std::string first = readFile(data_.file("app.json"));
  const std::string third = readFile(data_.file("child3.json"));
  writeText(data_.file("child2.json"), "{\"myString\": \"{not json");

  chooseChild(2);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1000);
  EXPECT_TRUE(fs::exists(data_.file("child2.json.damaged-1")));
  EXPECT_EQ(readFile(data_.file("child2.json.damaged-1")), "{\"myString\": \"{not json");
  EXPECT_EQ(readFile(data_.file("app.json")), first);
  EXPECT_EQ(readFile(data_.file("child3.json")), third);
  chooseChild(3);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1077);
}

TEST_F(ChildrenTest, ADamagedRosterIsKeptAsideAndTheChildrenAreFoundAgain) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  app().useChild(2);
  app().wallet().pay(3);
  stop();
  Json file = Json::parse(readFile(data_.file("children.json")));
  file["roster"] = "{\"children\": [";
  writeText(data_.file("children.json"), file.dump());

  chooseChild(2);
  EXPECT_EQ(app().children().count(), 2);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1003);
  EXPECT_EQ(readFile(data_.file("children.roster.damaged-1.txt")), "{\"children\": [");
}

TEST(ChildrenRoster, ADamagedRosterThatCannotBeKeptAsideStaysInPlace) {
  TempDir dir;
  pk::Console console;
  console.setEcho(false);
  {
    pk::PreferenceStore store(dir.path(), console);
    store.setText(ChildrenStore::kCategory, ChildrenStore::kRosterKey, "{damaged");
  }
  for (int n = 1; n < 1000; ++n) {  // every aside name is taken
    writeText(dir.file("children.roster.damaged-" + std::to_string(n) + ".txt"), "x");
  }
  pk::PreferenceStore store(dir.path(), console);
  ChildrenStore kids(store, console);
  kids.load();
  EXPECT_EQ(kids.count(), 1);  // the run goes on with the first child
  EXPECT_FALSE(kids.addChild({true, true, 2}, 17));
  kids.setPlayTime(1, 30);
  EXPECT_EQ(pk::PreferenceStore(dir.path(), console)
                .getText(ChildrenStore::kCategory, ChildrenStore::kRosterKey),
            "{damaged");
}

TEST_F(ChildrenTest, StartingAfreshAndRemovingTouchOnlyThatChild) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  ChildrenStore& kids = app().children();
  ASSERT_TRUE(kids.addChild(deviceNow(), 17));
  ASSERT_TRUE(kids.addChild(deviceNow(), 17));
  app().useChild(2);
  app().wallet().pay(50);
  app().useChild(1);
  ASSERT_TRUE(kids.startAfresh(1, 17));
  app().useChild(1);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1000);
  EXPECT_EQ(g().TablaSettings["VALORES2"][2], 0);
  // The last child cannot be removed; a removed child's slot holds nothing of them.
  ASSERT_TRUE(kids.remove(2, 17));
  EXPECT_EQ(kids.count(), 2);
  EXPECT_EQ(kids.find(2), nullptr);
  ASSERT_TRUE(kids.remove(3, 17));
  EXPECT_FALSE(kids.remove(1, 17));
  // A child added now takes the free slot 2 with fresh records.
  ASSERT_EQ(kids.addChild(deviceNow(), 17), 2);
  app().useChild(2);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1000);
}

// Progress at a glance: hearts a game paid, per child and per game (the shape cycle's games
// count as the tile that opens it), and levels done as the child's stored profile says.
TEST_F(ChildrenTest, ProgressCountsEachChildsHeartsPerGameAndReadsTheirLevels) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  pk::PreferenceStore& store = engine().store();
  const std::string first = ChildrenStore::categoryOf(1), second = ChildrenStore::categoryOf(2);
  const int kTiles = app().games().tileCount();
  ASSERT_EQ(kTiles, 13);
  for (const char* sceneName : {"huecos", "simetria"}) {
    engine().scenes().gotoScene(sceneName);
    frames(2);
    app().noteHeartsEarned(10);
  }
  EXPECT_EQ(Progress::heartsByTile(store, first, kTiles)[2], 20);  // tile 3 opens the shape cycle
  EXPECT_EQ(Progress::heartsByTile(store, second, kTiles)[2], 0);
  Progress::addHearts(store, second, 10, 7, kTiles);
  Progress::addHearts(store, second, 14, 7, kTiles);  // no such tile: nothing
  EXPECT_EQ(Progress::heartsByTile(store, second, kTiles)[9], 7);
  EXPECT_EQ(Progress::heartsByTile(store, first, kTiles)[9], 0);
  // Levels: the first child has level 3 of spot the differences (VALORES2) done.
  const GameInfo* spot = app().games().byTile(2);
  ASSERT_NE(spot, nullptr);
  ASSERT_EQ(spot->levelList, "VALORES2");
  EXPECT_EQ(Progress::levelsDone(store, first, *spot), 1);
  EXPECT_EQ(Progress::levelsDone(store, second, *spot), 0);
  // A damaged tally reads as nothing earned and is never a crash.
  store.setText(second, Progress::kKey, "{\"hearts\": [1, ");
  EXPECT_EQ(Progress::heartsByTile(store, second, kTiles), std::vector<int>(kTiles, 0));
}

// Play time on the virtual clock: a 15-minute limit ends on the menu in Pimka's break, which
// the back key and a restart on the same day do not leave; a grown-up's gate lifts it for the
// day, and the next day opens the games again.
TEST_F(ChildrenTest, TheBreakComesOnTheMenuOnceTodaysPlayTimeReachesTheLimit) {
  toMenu();
  app().children().setPlayTime(1, 15);
  advance(14 * 60000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_FALSE(app().breakDue());
  // Play not yet saved when the run ends is kept for the next one.
  advance(30000);
  toMenu();
  EXPECT_NEAR(app().playClock().playedMs(), 14.5 * 60000, 1000);
  advance(30000 + 500);
  EXPECT_TRUE(app().breakDue());
  untilShown("breakTime");
  EXPECT_GT(plays("mp3/lullaby.mp3"), 0);
  // Neither the back key nor a restart the same day gets past it.
  pressKey(app(), "back", "down");
  pressKey(app(), "back", "up");
  advance(3000);
  EXPECT_EQ(scene(), "breakTime");
  toMenu();
  untilShown("breakTime");
  // A grown-up lets the child play on for the rest of the day.
  tapNamed("breakGrownUp");
  answerGate();
  untilShown("intro");
  advance(20 * 60000);
  EXPECT_EQ(scene(), "intro");
  // The next day starts with the whole limit again.
  toMenu("2024-05-18");
  EXPECT_FALSE(app().breakDue());
  advance(10 * 60000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_NEAR(app().playClock().playedMs(), 10 * 60000 + 500, 1000);
}

TEST_F(ChildrenTest, OnlyTheChildWhoseTimeIsUpTakesABreak) {
  toMenu();
  ASSERT_TRUE(app().children().addChild(deviceNow(), 17));
  app().children().setPlayTime(1, 15);
  app().useChild(1);
  advance(16 * 60000);
  untilShown("breakTime");
  EXPECT_EQ(named("child2"), nullptr);  // no road to a sibling's games past the gate
  chooseChild(1);
  untilShown("breakTime");
  chooseChild(2);
  advance(30 * 60000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_EQ(app().children().current(), 2);
}

// The corner, as a grown-up uses it: the gate first, then adding a child, the two settings,
// a fresh start and a removal each behind the gate again and a second yes, and the credits.
TEST_F(ChildrenTest, TheCornerOpensBehindTheGateAndChangesOnlyWhatTheGrownUpConfirms) {
  writeText(data_.file("app.json"), todaysFile());
  toMenu();
  pressKey(app(), "back", "down");
  pressKey(app(), "back", "up");
  untilOverlay("options");
  tapNamed("grownUps");
  answerGate(false);  // a child's guess: nothing opens
  advance(500);
  EXPECT_EQ(overlayName(), "options");
  tapNamed("grownUps");
  answerGate();
  untilOverlay("corner");

  tapNamed("addChild");
  frames(2);
  ASSERT_EQ(app().children().count(), 2);
  EXPECT_NE(named("child2"), nullptr);
  // The new child is the one shown: their settings change, not the first child's.
  tapNamed("littleOnes");
  frames(2);
  tapNamed("playTime");
  frames(2);
  tapNamed("playTime");
  frames(2);
  EXPECT_TRUE(app().children().find(2)->littleOnes);
  EXPECT_EQ(app().children().find(2)->playTime, 30);
  EXPECT_FALSE(app().children().find(1)->littleOnes);
  EXPECT_EQ(app().children().find(1)->playTime, 0);

  // A fresh start of the first child: the gate, then "no" keeps everything.
  tapNamed("child1");
  frames(2);
  tapNamed("startAfresh");
  answerGate();
  ASSERT_NE(named("confirm"), nullptr);
  tapNamed("confirmNo");
  frames(2);
  EXPECT_EQ(named("confirm"), nullptr);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 4321);
  tapNamed("startAfresh");
  answerGate();
  tapNamed("confirmYes");
  frames(2);
  EXPECT_EQ(g().TablaSettings["numMonedas"], 1000);  // the child who plays was started afresh

  tapNamed("child2");
  frames(2);
  tapNamed("removeChild");
  answerGate();
  tapNamed("confirmYes");
  frames(2);
  EXPECT_EQ(app().children().count(), 1);
  EXPECT_EQ(named("removeChild"), nullptr);  // the last child cannot be removed

  tapNamed("credits");
  ASSERT_NE(named("creditsPage"), nullptr);
  EXPECT_NE(named("notices"), nullptr);
  tapNamed("creditsClose");
  frames(2);
  EXPECT_EQ(named("creditsPage"), nullptr);
  tapNamed("close");
  advance(500);
  EXPECT_EQ(overlayName(), "");
}

}  // namespace
}  // namespace pimka::testing
