// Damaged stored data that once crashed a start or lost a record: records nested too deep,
// numbers out of range, a damaged record that cannot be kept aside, and a whole start on a
// profile full of extreme numbers.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>

#include "app/records.hpp"
#include "app/wallet.hpp"
#include "app_fixture.hpp"
#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka::testing {
namespace {

namespace fs = std::filesystem;

// The store and records of one run, without an app around them. Building another on the same
// folder stands for a restart: it sees what reached the disk, not what an earlier one holds in
// memory.
struct StoreOnDisk {
  explicit StoreOnDisk(const std::string& dir) : store(dir, console), records(store, console, 2) {
    console.setEcho(false);
  }
  bool printedStarting(const std::string& prefix) const {
    for (const auto& l : console.all()) {
      // rfind with position 0 can match only at the start of the line, which makes this a prefix
      // test.
      if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // Members are built in the order they are declared, whatever the initialiser list says. The
  // console must stay first and the store second, because each is handed to the members after it.
  pk::Console console;
  pk::PreferenceStore store;
  Records records;
};

// {"numMonedas": 7, "x": [[[...]]]} with `arrays` arrays nested inside the record.
std::string nested(int arrays) {
  // nested(2) gives {"numMonedas": 7, "x": [[]]}. The record itself is one level, so the whole is
  // arrays + 1 levels deep.
  return R"({"numMonedas": 7, "x": )" + std::string(static_cast<size_t>(arrays), '[') +
         std::string(static_cast<size_t>(arrays), ']') + "}";
}

TEST(StoredData, ARecordNestedTooDeepIsKeptAsideAndReadWithoutItsDeepField) {
  // kMaxDepth arrays inside the record make kMaxDepth + 1 levels, the first depth that is refused;
  // 30000 is far beyond it.
  for (int arrays : {Records::kMaxDepth, 30000}) {
    SCOPED_TRACE(arrays);
    TempDir dir;
    StoreOnDisk first(dir.path());
    first.store.setText(Records::kCategory, Records::kSettingsKey, nested(arrays));
    StoreOnDisk run(dir.path());
    // Saves what was read: the deep field is gone, so no deep writer recursion.
    const Json s = run.records.loadSettings();
    EXPECT_EQ(s["numMonedas"], 7);
    EXPECT_FALSE(s.contains("x"));
    // The aside copy holds the original text in full, including the field that the loaded record
    // lost.
    EXPECT_EQ(readFile(dir.file("app.myString.damaged-1.txt")), nested(arrays));
    StoreOnDisk next(dir.path());
    // A further run reads the same record, so the version without the deep field was saved and
    // loads normally.
    EXPECT_EQ(next.records.loadSettings(), s);
  }
}

TEST(StoredData, ARecordAtTheDepthLimitIsReadAsItIs) {
  TempDir dir;
  StoreOnDisk first(dir.path());
  // One array fewer, with the record's own level, is exactly the limit. Together with the test
  // above this pins the limit from both sides.
  first.store.setText(Records::kCategory, Records::kSettingsKey, nested(Records::kMaxDepth - 1));
  StoreOnDisk run(dir.path());
  EXPECT_EQ(run.records.loadSettings()["numMonedas"], 7);
  EXPECT_FALSE(fs::exists(dir.file("app.myString.damaged-1.txt")));
}

// One stored number and the value it must read as. The number is JSON text so that values no int
// can hold, such as 1e300, reach the parser unchanged.
struct OutOfRange {
  const char* field;
  const char* stored;  // JSON text of the stored value
  int reads;           // what settingsInt gives
};

// A number out of range is not clamped to the nearest limit but replaced by the field's creation
// value. The range belongs to the field: 2147483647 is a legal numMonedas, yet NumInvitados reads
// it as 0.
TEST(StoredData, NumbersOutsideTheirRangeReadAsTheirCreationValue) {
  TempDir dir;
  StoreOnDisk run(dir.path());
  const OutOfRange cases[] = {
      {"NumInvitados", "-2147483648", 0},
      {"NumInvitados", "2147483647", 0},
      {"NumInvitados", "5", 5},
      {"numMonedas", "-5", -5},               // any int: the wallet reads a negative balance as 0
      {"numMonedas", "2147483647", INT_MAX},  // the top is a legal balance
      {"numMonedas", "18446744073709551615", 1000},
      {"numMonedas", "1e300", 1000},
      {"IDIOMA", "0", 2},
      {"IDIOMA", "99", 2},
      {"HighScore", "-1", 100},
  };
  for (const OutOfRange& c : cases) {
    const Json record = Json::parse(std::string(R"({")") + c.field + R"(": )" + c.stored + "}");
    EXPECT_EQ(run.records.settingsInt(record, c.field), c.reads) << c.field << " " << c.stored;
  }
  const Json compras = Json::parse(R"({"ObjetosX": [1e300, -7], "Lazo": 4000000000})");
  // List positions count from 1: position 1 is 1e300 and falls back to 800, position 2 is -7 and
  // is kept. Lazo's 4000000000 is above the int maximum of 2147483647 and reads as 1.
  EXPECT_EQ(run.records.comprasListNumber(compras, "ObjetosX", 1), 800);
  EXPECT_EQ(run.records.comprasListNumber(compras, "ObjetosX", 2), -7);
  EXPECT_EQ(run.records.comprasInt(compras, "Lazo"), 1);
  const Json levels = Json::parse(R"({"VALORES1": [-1, -2, 18446744073709551615]})");
  // In this list -1 is kept, while -2 and 18446744073709551615 both read as 0.
  EXPECT_EQ(run.records.settingsListInt(levels, "VALORES1", 1), -1);
  EXPECT_EQ(run.records.settingsListInt(levels, "VALORES1", 2), 0);
  EXPECT_EQ(run.records.settingsListInt(levels, "VALORES1", 3), 0);
}

TEST(StoredData, AGiftDayThatIsNoDayOfTheMonthIsReplacedByToday) {
  // 0 and 32 lie just outside the days 1 to 31; the two huge values cannot be converted to an int
  // at all.
  for (double stored : {1e300, -1e300, 0.0, 32.0, -3.0}) {
    SCOPED_TRACE(stored);
    TempDir dir;
    StoreOnDisk run(dir.path());
    run.store.setNumber(Records::kCategory, Records::kDateKey, stored);
    EXPECT_FALSE(run.records.storedDay().has_value());
    // storedDay() gives nothing for such a day, so loadDate() takes the day it is passed and also
    // stores it, as the next line checks.
    EXPECT_EQ(run.records.loadDate(9), 9);
    EXPECT_EQ(run.records.storedDay(), 9);
  }
}

TEST(StoredData, ADamagedRecordThatCannotBeKeptAsideStaysInPlace) {
  TempDir dir;
  {
    StoreOnDisk first(dir.path());
    first.store.setText(Records::kCategory, Records::kSettingsKey, "damaged {");
  }
  // Takes the names damaged-1 to damaged-999, so that no free one is left for the copy.
  for (int n = 1; n < 1000; ++n) {  // every aside name is taken
    std::ofstream(dir.file("app.myString.damaged-" + std::to_string(n) + ".txt")) << n;
  }
  StoreOnDisk run(dir.path());
  Json s = run.records.loadSettings();
  EXPECT_EQ(s["numMonedas"], 1000);  // the run goes on with a fresh record
  // A held record is one that later saves must not overwrite, since the text on disk is its only
  // copy.
  EXPECT_TRUE(run.records.held(Records::kSettingsKey));
  EXPECT_TRUE(run.printedStarting("damaged record myString could not be kept aside"));
  // Later saves of the profile leave it alone; saving the other record keeps it too.
  run.records.setSettingsField(s, "numMonedas", 5);
  run.records.SalvaPrefs(s);
  // The two records share one category of the store, so saving this one must not write the fresh
  // profile over the damaged text either.
  run.records.SalvaCompras(run.records.loadCompras());
  EXPECT_TRUE(run.printedStarting("not saving myString"));
  StoreOnDisk after(dir.path());
  EXPECT_EQ(after.store.getText(Records::kCategory, Records::kSettingsKey), "damaged {");
}

TEST(StoredData, APartialAsideCopyIsRemovedAndTheRecordStaysInPlace) {
  // A file size limit makes the aside copy's write fail half way, as a full disk would.
  TempDir dir;
  const std::string damaged = "damaged " + std::string(4000, 'x');
  {
    StoreOnDisk first(dir.path());
    first.store.setText(Records::kCategory, Records::kSettingsKey, damaged);
  }
  // The limit is set in a child process because it applies to the whole process; set here, it
  // would also break the writes of the tests that follow.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends a process that writes past its limit. Ignored, it lets the write
    // fail with an error that the code can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The record is 8 + 4000 = 4008 bytes, so a copy stops after at most 1000.
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    StoreOnDisk run(dir.path());
    run.records.loadSettings();
    // The result travels in the exit code, as a failed check in the child would not reach the
    // parent. _exit runs no destructors, so the child leaves alone the folder that the parent
    // still uses.
    _exit(run.records.held(Records::kSettingsKey) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the record was not held";
  EXPECT_FALSE(fs::exists(dir.file("app.myString.damaged-1.txt")));
  StoreOnDisk after(dir.path());
  EXPECT_EQ(after.store.getText(Records::kCategory, Records::kSettingsKey), damaged);
}

TEST(StoredData, ARecordStoredAsAnotherJsonTypeIsKeptAside) {
  TempDir dir;
  // A profile is normally a string holding JSON text; here it is a nested object. The aside copy
  // is written out again from that object, which is why the space after its colon is gone.
  std::ofstream(dir.file("app.json")) << R"({"myString": {"numMonedas": 3}})";
  StoreOnDisk run(dir.path());
  EXPECT_EQ(run.records.loadSettings()["numMonedas"], 1000);
  EXPECT_EQ(readFile(dir.file("app.myString.damaged-1.txt")), R"({"numMonedas":3})");
}

class ExtremeProfile : public AppTest {};

TEST_F(ExtremeProfile, AnExtraKeyOfAnotherTypeInTheFileKeepsThePlayerAndTheKey) {
  // The raw string keeps the backslashes: the profile is JSON inside a JSON string, so its quotes
  // must be escaped in the file.
  const std::string profile = R"({\"numMonedas\": 55})";
  std::ofstream(data_.file("app.json"))
      << R"({"myDate": 17, "myString": ")" << profile << R"(", "later": [true, null]})";
  App& app = start();
  EXPECT_EQ(app.wallet().balance(), 55);
  EXPECT_EQ(app.globals().numMonedas, 55);
  // pay() adds to the balance, 55 + 1 = 56, and saves. That save is what could lose the "later"
  // key.
  app.wallet().pay(1);
  const auto file = nlohmann::json::parse(readFile(data_.file("app.json")));
  EXPECT_EQ(file["later"], nlohmann::json::parse("[true, null]"));
  EXPECT_EQ(storedProfileIn(data_)["numMonedas"], 56);
  EXPECT_FALSE(fs::exists(data_.file("app.json.damaged-1")));
}

// The balance is 47 below the int maximum of 2147483647, so adding 1000 would overflow by 953. It
// must stop at the maximum, as a wrapped sum would be stored as a negative balance.
TEST_F(ExtremeProfile, AStartOnExtremeNumbersNeitherOverflowsNorSavesANegativeBalance) {
  {
    StoreOnDisk first(data_.path());
    first.store.setText(Records::kCategory, Records::kSettingsKey,
                        R"({"numMonedas": 2147483600, "NumInvitados": -2147483648,
                            "HighScore": 1e300, "IDIOMA": 18446744073709551615,
                            "LEVELS": [1e300]})");
    first.store.setNumber(Records::kCategory, Records::kDateKey, 1e300);
  }
  App& app = start();
  EXPECT_EQ(app.globals().NumInvitados, -2);  // the creation value 0, minus 2
  EXPECT_EQ(app.globals().IDIOMA, 2);
  EXPECT_EQ(app.wallet().pay(1000), INT_MAX);  // a gift or a celebration saturates
  EXPECT_EQ(storedProfileIn(data_)["numMonedas"], INT_MAX);
  app.engine().advance(kToMenuMs);
  // Read as 64 bits, so that a stored number too big for an int is not narrowed before the check.
  EXPECT_GE(storedProfileIn(data_)["numMonedas"].get<int64_t>(), 0);
}

TEST_F(ExtremeProfile, AFolderWhereASoundShouldBeIsAMissingSoundAtStartUp) {
  const fs::path jingle = fs::path(assets_.path()) / "mp3" / "joyful.mp3";
  // The file has to go first, because a folder cannot be created under a name that a file still
  // has. The path then exists but cannot be read as a sound.
  fs::remove(jingle);
  fs::create_directories(jingle);
  App& app = start();
  app.engine().advance(kToMenuMs);
  EXPECT_TRUE(app.globals().MainMenu);
  EXPECT_TRUE(hasLine(app.engine().console(), "missing asset: mp3/joyful.mp3"));
}

}  // namespace
}  // namespace pimka::testing
