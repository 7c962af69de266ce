// The preference store: values survive the process, saves are atomic even under SIGKILL, and
// a damaged file is set aside instead of being overwritten.
#include "engine/store/preference_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/console.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Runs the preference store against real files in a temporary folder and checks three things: what
// its getters return, what lands on disk, and which console lines it emits. Tests either save
// through a store or plant the bytes of `<category>.json` first, then open a store on the same
// folder. Reading back through a second store proves that a value came from disk and not from the
// first one's memory. Unreadable files are expected to move to `.damaged-N` before a fresh one is
// written. The last test forks a child and kills it between or during saves.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of test processes running side by side
    // apart. The folder is removed first because an earlier run that died before TearDown may have
    // left one with the same name.
    root_ = fs::temp_directory_path() /
            ("pimka-store-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    console_.setEcho(false);
  }
  void TearDown() override { fs::remove_all(root_); }
  // SetUp creates only root_, not this subfolder. A test that plants a file must create it first,
  // while the others rely on the store to create it on the first save.
  std::string dir() const { return (root_ / "data").string(); }

  fs::path root_;
  Console console_;
};

TEST_F(PreferenceStoreTest, TextsAndNumbersComeBackAsStored) {
  PreferenceStore store(dir(), console_);
  // The text is itself JSON with quotes, backslashes and non-ASCII letters, so it comes back equal
  // only if the store escapes it on writing and unescapes it on reading.
  const std::string profile = R"({"numMonedas":1000,"IDIOMA":6,"name":"ЖИРАФ \"quoted\""})";
  EXPECT_TRUE(store.setText("app", "myString", profile));
  EXPECT_TRUE(store.setNumber("app", "myDate", 17));
  EXPECT_TRUE(store.setNumber("app", "half", -2.5));
  EXPECT_TRUE(store.setText("app", "empty", ""));
  EXPECT_EQ(store.getText("app", "myString"), profile);
  EXPECT_EQ(store.getNumber("app", "myDate"), 17.0);
  EXPECT_EQ(store.getNumber("app", "half"), -2.5);
  // An empty text is a stored value and differs from a missing key, which yields no value at all,
  // as "absent" does below.
  EXPECT_EQ(store.getText("app", "empty"), "");
  // A key holds one kind of value; asking for the other kind finds nothing.
  EXPECT_FALSE(store.getNumber("app", "myString"));
  EXPECT_FALSE(store.getText("app", "myDate"));
  EXPECT_FALSE(store.getText("app", "absent"));
  // A set replaces the value and its kind.
  EXPECT_TRUE(store.setText("app", "myDate", "later"));
  EXPECT_EQ(store.getText("app", "myDate"), "later");
  EXPECT_FALSE(store.getNumber("app", "myDate"));
  // The four keys are myString, myDate, half and empty. Changing myDate from a number to a text
  // must not leave a second entry behind.
  EXPECT_EQ(store.all("app").size(), 4u);
}

TEST_F(PreferenceStoreTest, ValuesPersistIntoTheNextStoreOnTheSameFolder) {
  {
    // The inner scope destroys this store before the next one opens, so nothing can be shared in
    // memory.
    PreferenceStore first(dir(), console_);
    ASSERT_TRUE(first.setText("app", "misCompras", "{\"Lazo\":1}"));
    ASSERT_TRUE(first.setNumber("app", "myDate", 31));
    ASSERT_TRUE(first.setNumber("other", "x", 0.125));
  }
  PreferenceStore second(dir(), console_);
  EXPECT_EQ(second.getText("app", "misCompras"), "{\"Lazo\":1}");
  EXPECT_EQ(second.getNumber("app", "myDate"), 31.0);
  EXPECT_EQ(second.getNumber("other", "x"), 0.125);
  // One JSON object per category, whole numbers written as integers.
  EXPECT_EQ(second.pathOf("app"), dir() + "/app.json");
  const auto doc = nlohmann::json::parse(slurp(second.pathOf("app")));
  ASSERT_TRUE(doc.is_object());
  // The parser keeps 31 and 31.0 apart: the second would count as a floating-point number and fail
  // here, although getNumber would return the same value.
  EXPECT_TRUE(doc["myDate"].is_number_integer());
  EXPECT_EQ(doc["misCompras"], "{\"Lazo\":1}");
  // No temporary file may remain beside the real one once a save has succeeded.
  EXPECT_FALSE(fs::exists(second.pathOf("app") + ".tmp"));
}

TEST_F(PreferenceStoreTest, TheDataFolderIsCreatedWithItsParents) {
  const std::string deep = (root_ / "a" / "b" / "c").string();
  PreferenceStore store(deep, console_);
  EXPECT_FALSE(fs::exists(deep));  // nothing is written before the first save
  EXPECT_TRUE(store.setNumber("app", "myDate", 3));
  EXPECT_TRUE(fs::is_regular_file(deep + "/app.json"));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreSetAsideAndReported) {
  // No row leaves a readable key behind. The last row marks the depth limit: 64 arrays inside the
  // object make 65 levels, which is refused, while 63 arrays, 64 levels in all, are accepted in
  // KeysOfOtherJsonTypesAreKeptAsTheyAreAndWrittenBack. The row with 30000 arrays checks that
  // extreme depth is reported in the same way and does not end the process.
  const std::pair<const char*, std::string> damaged[] = {
      {"not json", "hello"},
      {"truncated", "{\"myString\": \"{\\\"numMon"},
      {"empty file", ""},
      {"an array", "[1, 2]"},
      {"nested too deep", "{\"later\": " + std::string(30000, '[') + std::string(30000, ']') + "}"},
      {"nested one level too deep",
       "{\"later\": " + std::string(64, '[') + std::string(64, ']') + "}"},
  };
  for (const auto& [name, bytes] : damaged) {
    // Each row needs an empty folder, otherwise the file set aside by the row before would push
    // this one to `.damaged-2`.
    fs::remove_all(dir());
    fs::create_directories(dir());
    const std::string file = dir() + "/app.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    // Drops the lines of the previous row, so the comparison below sees only what this store
    // reports.
    console_.take();

    PreferenceStore store(dir(), console_);
    EXPECT_TRUE(store.all("app").empty()) << name;
    EXPECT_FALSE(store.getText("app", "myString")) << name;
    const std::string aside = file + ".damaged-1";
    EXPECT_EQ(slurp(aside), bytes) << name << ": the damaged bytes are kept as they were";
    // The category has been queried twice by now, yet exactly one line is expected: the file is
    // set aside and reported once.
    EXPECT_EQ(console_.take(),
              std::vector<std::string>{"preference store: damaged " + file + ", kept as " + aside})
        << name;
    // The category starts empty and saves normally.
    EXPECT_TRUE(store.setNumber("app", "myDate", 5)) << name;
    EXPECT_EQ(PreferenceStore(dir(), console_).getNumber("app", "myDate"), 5.0) << name;
    EXPECT_EQ(slurp(aside), bytes) << name;
  }
}

// One bad value costs its own key: the others are read back (and saved into the next file),
// while the damaged file itself is kept aside byte for byte.
TEST_F(PreferenceStoreTest, ADamagedFileKeepsTheKeysThatStillRead) {
  // In each row only myDate is bad. 1e400 is beyond the range of a double (about 1.8e308), and 70
  // arrays inside the object exceed the 64 levels allowed. In the last row the bad token sits
  // inside an array, and the whole key is lost, not just the element.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NaN", R"({"myString": "kept", "myDate": NaN, "other": [1, 2]})"},
      {"huge", R"({"myString": "kept", "myDate": 1e400, "other": [1, 2]})"},
      {"deep", R"({"myString": "kept", "myDate": )" + std::string(70, '[') + std::string(70, ']') +
                   R"(, "other": [1, 2]})"},
      {"bad inside another key", R"({"myString": "kept", "myDate": [Infinity], "other": [1, 2]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir());
    fs::create_directories(dir());
    const std::string file = dir() + "/app.json";
    std::ofstream(file, std::ios::binary) << c.bytes;
    console_.take();
    PreferenceStore store(dir(), console_);
    EXPECT_EQ(store.getText("app", "myString"), "kept");
    EXPECT_FALSE(store.getNumber("app", "myDate"));
    EXPECT_FALSE(store.getOther("app", "myDate"));
    // Values that are neither text nor number come back as compact JSON, so the space in "[1, 2]"
    // is gone.
    EXPECT_EQ(store.getOther("app", "other"), "[1,2]");
    EXPECT_EQ(slurp(file + ".damaged-1"), c.bytes);
    EXPECT_EQ(console_.take(),
              (std::vector<std::string>{
                  "preference store: damaged " + file + ", kept as " + file + ".damaged-1",
                  "preference store: 2 keys of " + file + ".damaged-1 read back"}));
    // This save writes the recovered keys together with the new one. The next store must then find
    // both and report nothing, since app.json is well formed again.
    ASSERT_TRUE(store.setNumber("app", "myDate", 4));
    PreferenceStore next(dir(), console_);
    EXPECT_EQ(next.getText("app", "myString"), "kept");
    EXPECT_EQ(next.getNumber("app", "myDate"), 4.0);
    EXPECT_TRUE(console_.take().empty());
  }
}

TEST_F(PreferenceStoreTest, KeysOfOtherJsonTypesAreKeptAsTheyAreAndWrittenBack) {
  fs::create_directories(dir());
  const std::string file = dir() + "/app.json";
  // With the enclosing object this makes 64 levels, the deepest nesting that still loads. One more
  // array and the file counts as damaged.
  const std::string deepest = std::string(63, '[') + std::string(63, ']');
  std::ofstream(file, std::ios::binary)
      << R"({"myDate": 4, "myString": "{}", "SoundOn": true, "nothing": null,
            "list": [1, "two", {"three": 3}], "deepest": )"
      << deepest << "}";
  {
    PreferenceStore store(dir(), console_);
    EXPECT_EQ(store.getNumber("app", "myDate"), 4.0);
    EXPECT_EQ(store.getText("app", "myString"), "{}");
    EXPECT_FALSE(store.getText("app", "SoundOn"));
    EXPECT_EQ(store.getOther("app", "SoundOn"), "true");
    EXPECT_EQ(store.getOther("app", "list"), R"([1,"two",{"three":3}])");
    EXPECT_EQ(store.all("app").size(), 2u);  // texts and numbers only
    EXPECT_FALSE(fs::exists(file + ".damaged-1"));
    EXPECT_TRUE(store.setNumber("app", "myDate", 5));
    // A set also replaces a value of another JSON type, here null.
    EXPECT_TRUE(store.setText("app", "nothing", "now a text"));
  }
  // The comparison works on parsed values because the spacing of the planted file need not survive
  // a save.
  const auto doc = nlohmann::json::parse(slurp(file));
  EXPECT_EQ(doc["myDate"], 5);
  EXPECT_EQ(doc["SoundOn"], true);
  EXPECT_EQ(doc["list"], nlohmann::json::parse(R"([1, "two", {"three": 3}])"));
  EXPECT_EQ(doc["deepest"], nlohmann::json::parse(deepest));
  EXPECT_EQ(doc["nothing"], "now a text");
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsSetAsideLikeADamagedFile) {
  const std::string file = dir() + "/app.json";
  // Creates a directory under the very name the store wants for its file. It has to be moved away
  // whole, or the save below would have no free path to write to.
  fs::create_directories(file);
  PreferenceStore store(dir(), console_);
  EXPECT_TRUE(store.all("app").empty());
  EXPECT_TRUE(fs::is_directory(file + ".damaged-1"));
  EXPECT_TRUE(store.setNumber("app", "myDate", 5));
  EXPECT_EQ(PreferenceStore(dir(), console_).getNumber("app", "myDate"), 5.0);
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileTakesTheNextFreeNumber) {
  fs::create_directories(dir());
  const std::string file = dir() + "/app.json";
  // Both lower numbers are taken by files with distinct contents, so overwriting either one would
  // show. The text "third" is not JSON, which makes app.json the damaged file.
  std::ofstream(file + ".damaged-1") << "first";
  std::ofstream(file + ".damaged-2") << "second";
  std::ofstream(file) << "third";
  PreferenceStore store(dir(), console_);
  EXPECT_TRUE(store.all("app").empty());
  EXPECT_EQ(slurp(file + ".damaged-1"), "first");
  EXPECT_EQ(slurp(file + ".damaged-2"), "second");
  EXPECT_EQ(slurp(file + ".damaged-3"), "third");
}

TEST_F(PreferenceStoreTest, AnUnwritableFolderIsAFailedSaveThatKeepsTheValue) {
  // A folder below a plain file can never be created, whoever runs the test.
  std::ofstream(root_ / "plain") << "x";
  PreferenceStore store((root_ / "plain" / "data").string(), console_);
  EXPECT_FALSE(store.setText("app", "myString", "{}"));
  EXPECT_FALSE(store.setNumber("app", "myDate", 2));
  // A false result means "not on disk", not "not stored": the running program still sees the new
  // values.
  EXPECT_EQ(store.getText("app", "myString"), "{}");
  EXPECT_EQ(store.getNumber("app", "myDate"), 2.0);
  const auto& lines = console_.all();
  ASSERT_FALSE(lines.empty());
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // rest of the message is left open.
  EXPECT_EQ(lines.back().rfind("preference store: cannot save " + store.pathOf("app"), 0), 0u)
      << lines.back();
}

TEST_F(PreferenceStoreTest, ValuesJsonCannotHoldAreRefusedAndNotKept) {
  PreferenceStore store(dir(), console_);
  ASSERT_TRUE(store.setNumber("app", "myDate", 9));
  // JSON has no notation for NaN or infinity, and the byte 0xFF never occurs in UTF-8. A refused
  // set must leave the previous value, 9, in place both in memory and on disk.
  EXPECT_FALSE(store.setNumber("app", "myDate", std::nan("")));
  EXPECT_FALSE(store.setNumber("app", "myDate", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(store.setText("app", "myString", "bad \xFF byte"));
  EXPECT_EQ(store.getNumber("app", "myDate"), 9.0);
  EXPECT_FALSE(store.getText("app", "myString"));
  // The file on disk still decodes, so the next start finds the last good value.
  PreferenceStore next(dir(), console_);
  EXPECT_EQ(next.getNumber("app", "myDate"), 9.0);
  // Makes sure the folder holds something, since the loop below would pass on an empty one without
  // checking anything.
  EXPECT_TRUE(fs::directory_iterator(dir()) != fs::directory_iterator());
  for (const auto& e : fs::directory_iterator(dir())) {
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
  }
}

TEST_F(PreferenceStoreTest, CategoriesThatAreNotPlainNamesAreRefused) {
  PreferenceStore store(dir(), console_);
  // A category becomes part of a file name. From the data folder "../escape" would resolve to
  // escape.json directly under root_, which is where the check after the loop looks.
  for (const char* category : {"../escape", "a/b", "", ".hidden", "x y"}) {
    EXPECT_FALSE(store.setText(category, "k", "v")) << category;
    EXPECT_FALSE(store.getText(category, "k")) << category;
  }
  EXPECT_FALSE(fs::exists(root_ / "escape.json"));
  EXPECT_TRUE(store.setText("app-2_b", "k", "v"));
}

// A child saves bigger and bigger values in a loop and is killed at a random moment; the file
// must then hold one whole value the child wrote, never a mix or a cut.
TEST_F(PreferenceStoreTest, AKillDuringSavesLeavesTheOldOrTheNewValue) {
  // The fixed seed repeats the same series of delays in every run, though where the kill lands
  // still depends on scheduling.
  std::mt19937 rng(12345);
  for (int round = 0; round < 12; ++round) {
    fs::remove_all(dir());
    // The child writes one byte after its first save has returned. Waiting for it guarantees that
    // a value exists before the kill, so a missing value later is a real failure.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Console quiet;
      quiet.setEcho(false);
      PreferenceStore store(dir(), quiet);
      store.setText("app", "myString", "v0:");
      (void)!write(ready[1], "r", 1);
      // The loop has no exit, so the child never returns into the test framework. For example, k =
      // 2000 gives 74000 % 50000 = 24000 copies of 'y', as 2000 % 26 is 24.
      for (int k = 1;; ++k) {
        // value k: "v<k>:" then k*37 % 50000 copies of a letter, so lengths differ every time
        store.setText("app", "myString",
                      "v" + std::to_string(k) + ":" + std::string((k * 37) % 50000, 'a' + k % 26));
        // Saves the same file again with another key changed, so the kill may also land in a save
        // that must carry myString over unchanged.
        store.setNumber("app", "k", k);
      }
    }
    // With the parent's write end closed, read returns 0 if the child dies early. Left open, it
    // would block forever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nothing is still writing when the folder is read. The
    // status must show death by signal, which proves the loop was still running.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Console check;
    check.setEcho(false);
    PreferenceStore store(dir(), check);
    const auto value = store.getText("app", "myString");
    ASSERT_TRUE(value) << "round " << round;
    // A console line would mean that the file was found damaged. The message after << is evaluated
    // only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(check.all().empty()) << check.all().front();
    // The value must be exactly what the child wrote for its k.
    const size_t colon = value->find(':');
    ASSERT_NE(colon, std::string::npos);
    // The number between "v" and the colon tells which value this is: "v12:..." gives 12. From it
    // the full expected text is rebuilt, so a cut or mixed value cannot pass.
    const int k = std::stoi(value->substr(1, colon - 1));
    const std::string expected =
        k == 0 ? "v0:"
               : "v" + std::to_string(k) + ":" + std::string((k * 37) % 50000, 'a' + k % 26);
    EXPECT_EQ(*value, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace pk
