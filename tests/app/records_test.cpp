// The player profile and the wardrobe record on a real preference store: first start,
// upgrade, round trip, damaged records, typed reads, and saves cut short by a killed process.
#include "app/records.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"
#include "support/temp_dir.hpp"

namespace pimka {
namespace {

using pimka::testing::readFile;
using pimka::testing::TempDir;

// One "run" on a data folder: its own console, store and records.
struct StoreRun {
  // The language number goes to the records as the one a new profile takes: a first start built
  // with 3 stores IDIOMA 3. Echo is switched off only after the store and records are built.
  explicit StoreRun(const std::string& dir, int idioma = 2)
      : store(dir, console), records(store, console, idioma) {
    console.setEcho(false);
  }
  // Matches a whole line exactly, so the expected text must be the complete message.
  bool printed(const std::string& line) const {
    const auto& all = console.all();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  // rfind with position 0 can match only at the start of a line, so the prefix is not found
  // further in.
  bool printedStarting(const std::string& prefix) const {
    for (const auto& l : console.all()) {
      if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // Reads the record's text from the store without going through Records, so a test can compare
  // what was saved with what a load returned. No text gives null; text that does not parse gives a
  // discarded value instead of an exception, and the comparison then fails as an ordinary
  // expectation.
  Json stored(const char* key) {
    std::optional<std::string> text = store.getText(Records::kCategory, key);
    return text ? Json::parse(*text, nullptr, false) : Json();
  }
  // The order of these three members matters: they are built from top to bottom, the store needs
  // the console and the records need both, and they are destroyed in reverse.
  pk::Console console;
  pk::PreferenceStore store;
  Records records;
};

TEST(Records, FirstStartCreatesAndStoresBothRecords) {
  TempDir dir;
  StoreRun run(dir.path(), /*idioma=*/3);
  const Json s = run.records.loadSettings();
  const Json c = run.records.loadCompras();

  EXPECT_EQ(s["numMonedas"], 1000);
  EXPECT_EQ(s["IDIOMA"], 3);
  EXPECT_EQ(s["SoundOn"], true);
  EXPECT_EQ(s["MusicOn"], true);
  EXPECT_EQ(s["HighScore"], 100);
  EXPECT_EQ(s["NumInvitados"], 0);
  EXPECT_EQ(s["LEVELS"], Json(std::vector<int>(20, 0)));
  EXPECT_EQ(s["VALORES0"], Json(std::vector<int>(22, 0)));
  for (const char* f : {"VALORES1", "VALORES2", "VALORES3", "VALORES4"}) {
    EXPECT_EQ(s[f], Json(std::vector<int>(28, 0))) << f;
  }
  for (const char* f :
       {"Objetos", "Bolsos", "Vestidos", "Zapatos", "Lazos", "Sombreros", "Gafas", "Otros"}) {
    // Stops the test on a shorter list, because indexing a const Json array past its end is
    // undefined and entry 199 is read below. Indices start at 0 and items at 1, so index 3 is item
    // 4, the last at 150, and index 4 is item 5, the first at 160.
    ASSERT_EQ(c[f].size(), 200u) << f;
    EXPECT_EQ(c[f][0], 150) << f;
    EXPECT_EQ(c[f][3], 150) << f;
    EXPECT_EQ(c[f][4], 160) << f;
    EXPECT_EQ(c[f][199], 640) << f;
  }
  EXPECT_EQ(c["ObjetosX"], Json(std::vector<int>(200, 800)));
  EXPECT_EQ(c["ObjetosY"], Json(std::vector<int>(200, 600)));
  EXPECT_EQ(c["Vestido"], 1);
  EXPECT_EQ(c["Lazo"], 1);
  for (const char* f : {"Bolso", "Zapato", "Sombrero", "Gafa", "Otro"}) EXPECT_EQ(c[f], 0) << f;

  // Both are in the store already, exactly as in memory.
  EXPECT_EQ(run.stored(Records::kSettingsKey), s);
  EXPECT_EQ(run.stored(Records::kComprasKey), c);
  EXPECT_TRUE(run.printed("saving Preferencias App"));
  EXPECT_TRUE(run.printed("saving Compras App"));
  // A store with no records yet is a first start, not damage, so nothing is reported.
  EXPECT_FALSE(run.printedStarting("damaged"));
}

TEST(Records, PriceFormula) {
  // The price starts at 150 and rises by 10 after every four items: 150 + 10 * ((item - 1) / 4) in
  // whole numbers. Item 100 gives 99 / 4 = 24, so 390; items 197 and 200 both give 49, so 640.
  const std::pair<int, int> cases[] = {{1, 150}, {4, 150},   {5, 160},   {8, 160},
                                       {9, 170}, {100, 390}, {197, 640}, {200, 640}};
  for (auto [item, price] : cases) EXPECT_EQ(Records::price(item), price) << item;
}

TEST(Records, ProfileWithoutLevelsIsUpgradedAndSavedAtOnce) {
  TempDir dir;
  // The missing LEVELS is what triggers the upgrade. MusicOn is missing too and VALORES2 has only
  // three entries, which shows that the upgrade leaves other gaps alone.
  const Json old = Json::parse(R"({"numMonedas": 1234, "IDIOMA": 6, "SoundOn": false,
      "HighScore": 77, "NumInvitados": 3, "VALORES2": [-1, 0, -1], "Extra": {"a": [1]}})");
  {
    // The inner block ends this run before the next one opens the same folder, so the next one
    // starts from what was stored.
    StoreRun first(dir.path());
    first.store.setText(Records::kCategory, Records::kSettingsKey, old.dump());
  }
  // Language 1 differs from the stored 6, so a load that put the detected language over the
  // player's choice would fail the comparison below.
  StoreRun run(dir.path(), /*idioma=*/1);
  const Json s = run.records.loadSettings();
  EXPECT_EQ(s["LEVELS"], Json(std::vector<int>(20, 0)));
  // Everything else as stored: no defaults filled in, unknown fields kept.
  Json expected = old;
  expected["LEVELS"] = Json(std::vector<int>(20, 0));
  EXPECT_EQ(s, expected);
  // The loaded record may lack fields, which is why the game's reads go through the typed readers
  // with their creation values.
  EXPECT_FALSE(s.contains("MusicOn"));
  EXPECT_TRUE(run.printed("saving Preferencias App"));
  // Saved at once: a run that ends here has the upgrade in the store.
  StoreRun later(dir.path());
  // The earlier run is still alive here, so the upgrade must have reached the folder through the
  // save itself and not through the closing of its store.
  EXPECT_EQ(later.stored(Records::kSettingsKey), expected);
}

TEST(Records, ProfileWithLevelsIsNotSavedAtStart) {
  TempDir dir;
  {
    StoreRun first(dir.path());
    // Loads the settings only, so the folder holds a complete profile and no wardrobe record for
    // the second run.
    first.records.loadSettings();
  }
  StoreRun run(dir.path());
  run.records.loadSettings();
  run.records.loadCompras();  // first start of the wardrobe only
  EXPECT_FALSE(run.printed("saving Preferencias App"));
  EXPECT_TRUE(run.printed("saving Compras App"));
}

TEST(Records, RoundTripKeepsEveryChange) {
  TempDir dir;
  Json s, c;
  {
    StoreRun run(dir.path());
    s = run.records.loadSettings();
    c = run.records.loadCompras();
    s["numMonedas"] = 4321;
    s["IDIOMA"] = 7;
    s["MusicOn"] = false;
    // List entries are counted from 1 here, so entry 5 of VALORES3 is index 4 in the Json array.
    run.records.setSettingsListEntry(s, "VALORES3", 5, -1);
    run.records.setSettingsListEntry(s, "LEVELS", 12, 9);
    s["Unknown"] = "kept";
    c["Vestido"] = 4;
    run.records.setComprasListEntry(c, "Objetos", 7, 0);
    run.records.setComprasListEntry(c, "ObjetosX", 7, 123.5);
    // The changes above live only in s and c until these two saves; loading hands out a record,
    // and editing it does not touch the store.
    run.records.SalvaPrefs(s);
    run.records.SalvaCompras(c);
  }
  StoreRun run(dir.path());
  EXPECT_EQ(run.records.loadSettings(), s);
  const Json c2 = run.records.loadCompras();
  EXPECT_EQ(c2, c);
  // Neither value can come from a fallback: a created ObjetosX entry is 800 and the created price
  // of item 7 is 160.
  EXPECT_EQ(run.records.comprasListNumber(c2, "ObjetosX", 7), 123.5);
  EXPECT_EQ(run.records.comprasListInt(c2, "Objetos", 7), 0);
  EXPECT_FALSE(run.printed("saving Preferencias App"));
}

struct DamageCase {
  const char* name;
  const char* text;  // nullptr: a number is stored where the text belongs
};

class DamagedRecordTest : public ::testing::TestWithParam<DamageCase> {};

// Damage here means that nothing of the record can be used. The expected result is the same for
// both records: the old content in a side file, a fresh record returned, and the same fresh record
// in the store.
TEST_P(DamagedRecordTest, DamagedTextIsKeptAsideAndAFreshRecordSaved) {
  const DamageCase& dc = GetParam();
  for (const char* key : {Records::kSettingsKey, Records::kComprasKey}) {
    SCOPED_TRACE(key);
    // Each key gets its own folder, so one pass cannot leave files or records behind for the
    // other.
    TempDir dir;
    {
      StoreRun first(dir.path());
      if (dc.text != nullptr) {
        first.store.setText(Records::kCategory, key, dc.text);
      } else {
        first.store.setNumber(Records::kCategory, key, 17);
      }
    }
    StoreRun run(dir.path(), /*idioma=*/4);
    // The key is compared as a std::string so that the characters are compared and not the two
    // pointers.
    const Json rec = key == std::string(Records::kSettingsKey) ? run.records.loadSettings()
                                                               : run.records.loadCompras();
    const Json fresh =
        key == std::string(Records::kSettingsKey) ? Records::newSettings(4) : Records::newCompras();
    EXPECT_EQ(rec, fresh);
    EXPECT_EQ(run.stored(key), fresh);

    const std::string aside = dir.file(std::string("app.") + key + ".damaged-1.txt");
    ASSERT_TRUE(std::filesystem::exists(aside));
    // A number found in place of the text is kept aside too, written out as its digits.
    EXPECT_EQ(readFile(aside), dc.text != nullptr ? dc.text : "17");
    EXPECT_TRUE(run.printed(std::string("damaged record ") + key + " kept in " + aside +
                            "; a fresh one is used"));
  }
}

// Array, Number, Null and JsonText are valid JSON; they count as damage because a record has to be
// an object.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedRecordTest,
                         ::testing::Values(DamageCase{"Garbage", "not json at all"},
                                           DamageCase{"Empty", ""},
                                           DamageCase{"Array", "[1, 2, 3]"},
                                           DamageCase{"Number", "42"}, DamageCase{"Null", "null"},
                                           DamageCase{"JsonText", "\"text\""},
                                           DamageCase{"NumberNotText", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record with one damaged value: the text as the game wrote it, with the marker value
// 987654 replaced by something no JSON parser takes.
struct OneBadValue {
  const char* name;
  const char* key;    // which record
  const char* field;  // the field holding the marker
  // Entry 5 means index 4; the test subtracts one wherever it indexes the Json list.
  int entry;          // its list entry (from 1), 0 for a whole field
  std::string bad;    // what the marker becomes in the text
};

// Builds nested empty lists: 3 levels give [[[]]]. The brackets balance, so the text is well
// formed and only its depth makes it a bad value; the cases use 66 and 70 levels.
std::string deepList(int levels) {
  return std::string(static_cast<size_t>(levels), '[') +
         std::string(static_cast<size_t>(levels), ']');
}

class OneBadValueTest : public ::testing::TestWithParam<OneBadValue> {};

// The balance, every level mark and the high score (or every owned item and object place)
// survive a single bad value; the bad one reads as created, the damaged text is kept aside,
// the repaired record is saved, and the next start reads it as sound.
TEST_P(OneBadValueTest, EveryOtherFieldIsKeptAndTheBadOneReadsAsCreated) {
  const OneBadValue& c = GetParam();
  const bool settings = c.key == std::string(Records::kSettingsKey);
  // The profile is created with language 3 while the run below uses the default 2, so a repaired
  // IDIOMA can be told from a kept one.
  Json played = settings ? Records::newSettings(3) : Records::newCompras();
  if (settings) {
    // Each value set here differs from its creation value, so replacing the whole record by a
    // fresh one would be noticed.
    played["numMonedas"] = 4321;
    played["HighScore"] = 777;
    played["VALORES1"][1] = -1;
    played["VALORES2"][19] = -1;
    played["LEVELS"][10] = 7;
    played["SoundOn"] = false;
  } else {
    played["Objetos"][2] = 0;
    played["Objetos"][40] = 0;
    played["ObjetosX"][5] = 333.25;
    played["ObjetosY"][40] = 99;
    played["Vestido"] = 5;
  }
  Json marked = played;
  // A reference into the marked copy, so the assignment below plants the marker there while the
  // played record stays intact for the expected result.
  Json& at = c.entry > 0 ? marked[c.field][static_cast<size_t>(c.entry - 1)] : marked[c.field];
  at = 987654;
  std::string text = marked.dump();
  const size_t pos = text.find("987654");
  ASSERT_NE(pos, std::string::npos);
  // Works on the text because Json cannot hold most of these values. The marker is six characters
  // long and is swapped for the bad spelling, leaving the rest of the text as it was.
  text.replace(pos, 6, c.bad);

  TempDir dir;
  {
    StoreRun first(dir.path());
    first.store.setText(Records::kCategory, c.key, text);
  }
  Json expected = played;
  // Uses the same language as the run below, so a damaged IDIOMA is expected to come back as 2.
  const Json creation = settings ? Records::newSettings(2) : Records::newCompras();
  if (c.entry > 0) {
    // Only the damaged entry goes back to its creation value, not its whole list: a bad entry 7 of
    // Objetos becomes the price of item 7, 160.
    expected[c.field][static_cast<size_t>(c.entry - 1)] =
        creation[c.field][static_cast<size_t>(c.entry - 1)];
  } else {
    expected[c.field] = creation[c.field];
  }
  {
    StoreRun run(dir.path());
    const Json rec = settings ? run.records.loadSettings() : run.records.loadCompras();
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(run.stored(c.key), expected) << "the repaired record is saved";
    const std::string aside = dir.file(std::string("app.") + c.key + ".damaged-1.txt");
    EXPECT_EQ(readFile(aside), text) << "the damaged text is kept aside as it was";
    EXPECT_TRUE(run.printed(std::string("damaged record ") + c.key + " kept in " + aside +
                            "; the fields that read are kept, the others are new"));
    // The typed reads the game makes see the kept values.
    if (settings) {
      // When the balance itself is the damaged field it reads as created, 1000, so the check for
      // 4321 does not apply.
      if (c.field != std::string("numMonedas")) {
        EXPECT_EQ(run.records.settingsInt(rec, "numMonedas"), 4321);
      }
      // Entry 2 is index 1, set to -1 above. In the case that damages entry 5 of this same list,
      // this shows that its neighbours survive.
      EXPECT_EQ(run.records.settingsListInt(rec, "VALORES1", 2), -1);
    } else {
      EXPECT_EQ(run.records.comprasListInt(rec, "Objetos", 3), 0);
      EXPECT_EQ(run.records.comprasListNumber(rec, "ObjetosX", 6), 333.25);
    }
  }
  StoreRun next(dir.path());
  EXPECT_EQ(settings ? next.records.loadSettings() : next.records.loadCompras(), expected);
  // The first load saved the repaired record, so the second start finds nothing to report.
  EXPECT_FALSE(next.printedStarting("damaged"));
}

// NaN, Infinity, -Infinity and a bare word are not JSON at all. 1e400 and -1e999 are spelled like
// JSON numbers but lie beyond the range of a double, which ends near 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Values, OneBadValueTest,
    ::testing::Values(
        OneBadValue{"NaNHighScore", Records::kSettingsKey, "HighScore", 0, "NaN"},
        OneBadValue{"InfinityBalance", Records::kSettingsKey, "numMonedas", 0, "Infinity"},
        OneBadValue{"MinusInfinityLanguage", Records::kSettingsKey, "IDIOMA", 0, "-Infinity"},
        OneBadValue{"HugeNumberInALevelMark", Records::kSettingsKey, "VALORES1", 5, "1e400"},
        OneBadValue{"NestedPastTheLimitInLevels", Records::kSettingsKey, "LEVELS", 0, deepList(70)},
        OneBadValue{"NestedPastTheLimitInAnEntry", Records::kSettingsKey, "VALORES2", 3,
                    deepList(70)},
        OneBadValue{"WordForASwitch", Records::kSettingsKey, "MusicOn", 0, "yes"},
        OneBadValue{"NaNPlace", Records::kComprasKey, "ObjetosX", 3, "NaN"},
        OneBadValue{"HugePrice", Records::kComprasKey, "Objetos", 7, "-1e999"},
        OneBadValue{"NestedWornNumber", Records::kComprasKey, "Lazo", 0, deepList(66)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Records, ARecordCutShortKeepsWhatItHoldsAndTheRestReadsAsCreated) {
  TempDir dir;
  {
    StoreRun first(dir.path());
    // The text stops inside VALORES1, with neither the list nor the object closed. The two
    // complete fields are kept; the unfinished list is dropped whole, so its -1 is not expected
    // back.
    first.store.setText(Records::kCategory, Records::kSettingsKey,
                        R"({"numMonedas": 12, "HighScore": 300, "VALORES1": [0, -1, 0)");
  }
  StoreRun run(dir.path(), /*idioma=*/4);
  Json expected = Records::newSettings(4);
  expected["numMonedas"] = 12;
  expected["HighScore"] = 300;
  EXPECT_EQ(run.records.loadSettings(), expected);
  EXPECT_EQ(run.stored(Records::kSettingsKey), expected);
  EXPECT_EQ(readFile(dir.file("app.myString.damaged-1.txt")),
            R"({"numMonedas": 12, "HighScore": 300, "VALORES1": [0, -1, 0)");
}

// One bad value in the store's own file (the day of the gift) costs that key only: both
// records in the same file are read back and saved into the next file.
TEST(Records, ABadValueBesideTheRecordsInTheStoreFileKeepsTheRecords) {
  TempDir dir;
  Json s = Records::newSettings(2);
  s["numMonedas"] = 2500;
  {
    StoreRun first(dir.path());
    first.records.SalvaPrefs(s);
    first.records.SalvaCompras(Records::newCompras());
    first.store.setNumber(Records::kCategory, Records::kDateKey, 9);
  }
  const std::string file = dir.file("app.json");
  std::string text = readFile(file);
  const size_t pos = text.find("\"myDate\": 9");
  ASSERT_NE(pos, std::string::npos) << text;
  // The searched text is 11 characters long: the quoted key is 8, then the colon, the space and
  // the digit.
  text.replace(pos, 11, "\"myDate\": NaN");
  {
    // The block closes the stream, so the edited text is fully written before the next run opens
    // the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  StoreRun run(dir.path());
  // The bad day counts as missing, so today's 17 is returned and stored; the last line of the test
  // reads it back although it passes 3.
  EXPECT_EQ(run.records.loadDate(17), 17);
  EXPECT_EQ(run.records.loadSettings(), s);
  EXPECT_EQ(run.records.loadCompras(), Records::newCompras());
  // This copy is of the store's whole file, under the file's own name, unlike the copies of single
  // records, which are named after their key.
  EXPECT_EQ(readFile(file + ".damaged-1"), text);
  StoreRun next(dir.path());
  EXPECT_EQ(next.records.loadSettings(), s);
  EXPECT_EQ(next.records.loadDate(3), 17);
}

TEST(Records, SecondDamageNeverOverwritesTheFirstCopy) {
  TempDir dir;
  for (const char* text : {"first damage", "second damage"}) {
    // Each damage meets a new run, so the number for the second copy cannot rest on anything the
    // first run object remembered.
    StoreRun run(dir.path());
    run.store.setText(Records::kCategory, Records::kSettingsKey, text);
    run.records.loadSettings();
  }
  EXPECT_EQ(readFile(dir.file("app.myString.damaged-1.txt")), "first damage");
  EXPECT_EQ(readFile(dir.file("app.myString.damaged-2.txt")), "second damage");
}

TEST(Records, TypedReadsFallBackToCreationValues) {
  TempDir dir;
  StoreRun run(dir.path(), /*idioma=*/5);
  const Json s = Json::parse(R"({"numMonedas": "lots", "SoundOn": 1, "HighScore": 250,
      "VALORES1": "broken", "LEVELS": [3, null], "Other": 1})");
  EXPECT_EQ(run.records.settingsInt(s, "numMonedas"), 1000);
  EXPECT_EQ(run.records.settingsInt(s, "HighScore"), 250);
  EXPECT_EQ(run.records.settingsInt(s, "IDIOMA"), 5);  // missing: the detected language
  EXPECT_EQ(run.records.settingsInt(s, "NumInvitados"), 0);
  EXPECT_TRUE(run.records.settingsBool(s, "SoundOn"));
  EXPECT_TRUE(run.records.settingsBool(s, "MusicOn"));
  EXPECT_EQ(run.records.settingsListInt(s, "VALORES1", 3), 0);
  EXPECT_EQ(run.records.settingsListInt(s, "LEVELS", 1), 3);
  EXPECT_EQ(run.records.settingsListInt(s, "LEVELS", 2), 0);
  EXPECT_EQ(run.records.settingsListInt(s, "LEVELS", 20), 0);
  // Other is present in the record but has no creation value to fall back to, so asking for it is
  // an error in the caller and throws.
  EXPECT_THROW(run.records.settingsInt(s, "Other"), std::invalid_argument);

  const Json c = Json::parse(R"({"Objetos": [0, "x"], "ObjetosY": {}, "Lazo": 2.0})");
  EXPECT_EQ(run.records.comprasListInt(c, "Objetos", 1), 0);
  EXPECT_EQ(run.records.comprasListInt(c, "Objetos", 2), 150);
  // The stored list has two entries; entry 200 takes its creation value, the price of item 200.
  EXPECT_EQ(run.records.comprasListInt(c, "Objetos", 200), 640);
  // ObjetosY is an object here and not a list, so the read falls back to the created place, 600.
  EXPECT_EQ(run.records.comprasListNumber(c, "ObjetosY", 9), 600);
  EXPECT_EQ(run.records.comprasInt(c, "Lazo"), 2);
  EXPECT_EQ(run.records.comprasInt(c, "Vestido"), 1);
}

TEST(Records, GiftDayIsStoredOnlyWhenMissing) {
  TempDir dir;
  {
    StoreRun run(dir.path());
    EXPECT_EQ(run.records.loadDate(23), 23);
  }
  StoreRun run(dir.path());
  // The stored day wins over the one passed in, so a later start does not move it.
  EXPECT_EQ(run.records.loadDate(5), 23);
  EXPECT_EQ(run.store.getNumber(Records::kCategory, Records::kDateKey), 23);
  // A text where the number belongs holds no number: today's day replaces it.
  run.store.setText(Records::kCategory, Records::kDateKey, "x");
  EXPECT_EQ(run.records.loadDate(6), 6);
}

TEST(Records, SavingSomethingOtherThanAnObjectIsRefused) {
  TempDir dir;
  StoreRun run(dir.path());
  EXPECT_THROW(run.records.SalvaPrefs(Json::array()), std::invalid_argument);
  EXPECT_THROW(run.records.SalvaCompras(Json()), std::invalid_argument);
  // The refusal comes before anything is written, so the key is still without a record.
  EXPECT_FALSE(run.store.getText(Records::kCategory, Records::kSettingsKey).has_value());
}

// A child saves two alternating profiles as fast as it can; the parent kills it at varying
// moments. Whatever moment the kill came at, the next start reads one of the two profiles
// whole, never a broken one and never a fresh record.
TEST(Records, SaveKilledMidwayLeavesTheOldOrTheNewRecord) {
  TempDir dir;
  // The two profiles differ in language as well as balance, so a mix of both would equal neither.
  Json a = Records::newSettings(2), b = Records::newSettings(6);
  a["numMonedas"] = 111;
  b["numMonedas"] = 222;
  // Big enough that a write takes a while.
  b["Padding"] = std::string(200000, 'p');
  {
    // Stores a complete profile before the first kill, so a child killed before its first save
    // still leaves one to read.
    StoreRun seed(dir.path());
    seed.records.SalvaPrefs(a);
  }
  // The wait grows by 1.5 ms a round, from 2 ms to 38 ms, so that the kills fall at different
  // points of the saving.
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    // A failed fork returns -1, and kill with -1 would signal every process this one may signal,
    // so the test must stop here.
    ASSERT_GE(child, 0);
    if (child == 0) {
      StoreRun run(dir.path());
      // The loop has no end, so the child never returns into the test framework or removes the
      // folder it shares with the parent; only the kill stops it. The first save is b, which
      // differs from the seeded a.
      for (int i = 0;; ++i) run.records.SalvaPrefs(i % 2 ? a : b);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 1500));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Waiting first makes sure that the child is gone before the folder is read, and this check
    // shows that a signal ended it.
    ASSERT_TRUE(WIFSIGNALED(status));

    StoreRun run(dir.path());
    const Json s = run.records.loadSettings();
    EXPECT_TRUE(s == a || s == b) << "round " << round;
    EXPECT_FALSE(run.printedStarting("damaged")) << "round " << round;
  }
}

}  // namespace
}  // namespace pimka
