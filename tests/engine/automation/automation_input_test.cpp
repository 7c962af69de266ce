// Bad automation input: screenshots only into regular files they may create, checked writes
// (a full disk is an error answer), NUL refused; long commands capped; one rule for numbers.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "../core/engine_fixture.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/clock.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

// Sends text commands to an automation driver bound to a headless engine and checks the JSON
// answers, along with the files and the virtual time the commands leave behind. Every test goes
// through send(), and at() places its files inside the test's own folder. The engine is declared
// before the driver because members are built in that order and the driver is built on the engine.
class AutomationInput : public ::testing::Test {
 protected:
  OJson send(const std::string& line) { return driver.execute(line); }
  std::string at(const std::string& rel) const { return folder.root() + "/" + rel; }
  std::unique_ptr<Engine> engine = testing::headlessEngine();
  AutomationDriver driver{*engine};
  testing::AssetFolder folder;
};

TEST_F(AutomationInput, AScreenshotIsAWholePngInARegularFile) {
  for (const std::string& path : {at("shot.png"), at("shot.png")}) {  // created, then replaced
    const OJson a = send("screenshot " + path);
    ASSERT_EQ(a["ok"], true) << a.dump();
    // Decoding the file shows that a usable PNG was written, which finding it on disk would not.
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, a["width"]);
    SDL_FreeSurface(s);
  }
}

TEST_F(AutomationInput, AScreenshotRefusesDevicesFifosFoldersAndNul) {
  // Nothing reads from this FIFO, so a plain blocking open for writing would hang the test here.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directories(at("dir"));
  for (const std::string& path :
       {std::string("/dev/stdout"), std::string("/dev/null"), at("fifo"), at("dir")}) {
    const OJson a = send("screenshot " + path);
    EXPECT_EQ(a["ok"], false) << path;
    EXPECT_EQ(a["error"], "screenshot: " + path + " is not a regular file") << path;
  }
  // The NUL is added as its own string because a C string literal would end at it. A C file call
  // would see only the part up to "a", hence the check that no such file appeared.
  const OJson nul = send("screenshot " + at("a") + std::string(1, '\0') + "b.png");
  EXPECT_EQ(nul["ok"], false);
  EXPECT_EQ(nul["error"], "screenshot: the path holds a NUL character");
  EXPECT_FALSE(fs::exists(at("a")));
  EXPECT_EQ(send("screenshot " + at("no/such/folder/x.png"))["ok"], false);
}

TEST_F(AutomationInput, AScreenshotCutShortByAFullDiskIsAnErrorAndLeavesNothing) {
  // A file size limit makes the write fail part way, as a full disk does. It is set for this
  // one command only (each test runs in its own process; the renderer's threads write no
  // files).
  const std::string path = at("full.png");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
  // error instead.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops to 100 bytes. The hard limit stays, since an unprivileged process
  // could not raise it again afterwards.
  rlimit limit{100, before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const OJson a = send("screenshot " + path);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(a["ok"], false) << a.dump();
  // rfind from position 0 tests for a prefix, so the text after the path is free to vary.
  EXPECT_EQ(a.value("error", "").rfind("screenshot: could not write " + path, 0), 0u) << a.dump();
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(AutomationInput, LongCommandsAreCappedAndTheCapsRunQuickly) {
  EXPECT_EQ(send("drag 0 0 10 10 60001")["error"], "MS must be 0..60000");
  EXPECT_EQ(send("frames 5184001")["error"], "N must be 0..5184000");
  EXPECT_EQ(send("wait 86400001")["error"], "MS must be 0..86400000");
  // Refused commands must not have run even in part, so no virtual time has passed.
  EXPECT_EQ(engine->clock().now(), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(send("drag 0 0 10 10 60000")["ok"], true);
  EXPECT_EQ(send("wait 86400000")["ok"], true);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 60) << "the longest legal commands took " << seconds << " s";
}

TEST_F(AutomationInput, WholeNumbersAndNumbersFollowOneRule) {
  // One leading plus is accepted, a second sign or a bare plus is not; only wait takes a fraction.
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"frames +3", true},        {"wait +5", true},         {"frames 3", true},
      {"tap +1 +2 +0", true},     {"frames +-3", false},     {"wait +-5", false},
      {"frames ++3", false},      {"wait ++5", false},       {"frames +", false},
      {"wait +", false},          {"frames 3.5", false},     {"wait 3.5", true},
      {"date 0000-01-01", false}, {"date 0001-01-01", true},
  };
  for (const Case& c : cases) EXPECT_EQ(send(c.line)["ok"], c.ok) << c.line;
}

}  // namespace
}  // namespace pk
