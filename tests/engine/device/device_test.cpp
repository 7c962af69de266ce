// Device services: locale parsing, store links per platform, the URL allow-list, launching a
// program without a shell, quitting, and the alert model.
#include "engine/device/device.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/console.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Each case cuts the raw text at the first ".", "@" or ":", so "de_DE.UTF-8@euro" gives "de_DE"
// and the list "de:en_GB:en" gives its first entry, "de". A bare language, "C" and the empty text
// pass through unchanged.
TEST(DeviceLocale, ParsesLanguageAndTerritory) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "en_US"},
      {"es_US", "es_US"},
      {"pt_BR.utf8", "pt_BR"},
      {"fr_FR@euro", "fr_FR"},
      {"de_DE.UTF-8@euro", "de_DE"},
      {"ru", "ru"},
      {"de:en_GB:en", "de"},
      {"C.UTF-8", "C"},
      {"", ""},
  };
  for (const auto& [raw, parsed] : cases) EXPECT_EQ(Device::parseLocale(raw), parsed) << raw;
}

// The first non-empty one of LC_ALL, LC_MESSAGES and LANG fixes the locale, so an empty LC_ALL
// yields to LC_MESSAGES. LANGUAGE then overrides it with its first non-empty entry: ":fr::en"
// gives "fr", while "::" has none and leaves "es_ES". A locale of C or POSIX, or no locale at all,
// switches LANGUAGE off.
TEST(DeviceLocale, FollowsGettextsOrderWithLanguageFirstUnlessTheLocaleIsPlain) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* locale;
  };
  const Case cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr_FR"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de_DE"},
      // LANGUAGE, the desktop's list of languages, comes first...
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "it:en"}}, "it"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:en"}}, "pt_BR"},
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", ":fr::en"}}, "fr"},
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", ""}}, "es_ES"},
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "::"}}, "es_ES"},
      // ...unless the locale is C or POSIX, or none is set (which is C).
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "it:en"}}, "C"},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "it"}}, "POSIX"},
      {{{"LANGUAGE", "it:en"}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // Stands in for getenv, so the test neither reads nor changes the process's environment. An
    // unset name gives null while a name set to nothing gives "", and the cases need both. The
    // pointer refers into the case's own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Device::localeFromEnvironment(lookup), c.locale);
  }
}

// Gives each test its own folder with a small store.json and a quiet console. The test bodies
// construct the Device themselves, since they differ in platform, locale and headless mode.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("pimka-device-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, since TearDown would
    // not have run then.
    fs::remove_all(root_);
    fs::create_directories(root_);
    console_.setEcho(false);
    // "moreGames" has no "ios" or "web" entry on purpose, so that those platforms must fall back
    // to "default". The stream is a temporary: it is closed at the end of this statement, so the
    // file is complete before a Device is made.
    std::ofstream(root_ / "store.json") << R"({
      "rate": {"android": "market://details?id=a", "ios": "itms-apps://app/1",
               "web": "https://x/web-rate", "default": "https://x/rate"},
      "moreGames": {"android": "market://search?q=pub", "default": "https://x/more"}
    })";
  }
  void TearDown() override { fs::remove_all(root_); }
  // Headless by default, so a test that opens a link starts no program. Tests that want a launch
  // turn it off themselves.
  DeviceConfig config(const char* platform = "Linux") {
    DeviceConfig c;
    c.headless = true;
    c.locale = "en_US.UTF-8";
    c.platformName = platform;
    c.storeConfigPath = (root_ / "store.json").string();
    return c;
  }

  fs::path root_;
  Console console_;
};

TEST_F(DeviceTest, ConfigLocaleAndPlatformAreReported) {
  DeviceConfig c = config("iPhone OS");
  c.locale = "pt_BR.UTF-8";
  c.platformVersion = "3.1.3";
  Device device(c, console_, nullptr);
  EXPECT_EQ(device.locale(), "pt_BR");
  // Both names report the parsed form: "pt_BR.UTF-8" has lost its encoding.
  EXPECT_EQ(device.interfaceLanguage(), "pt_BR");
  EXPECT_EQ(device.platformName(), "iPhone OS");
  EXPECT_EQ(device.platformVersion(), "3.1.3");
}

TEST_F(DeviceTest, StoreLinksFollowThePlatformWithADefault) {
  struct Case {
    const char* platform;
    const char* rate;
    const char* more;
  };
  const Case cases[] = {
      {"Android", "market://details?id=a", "market://search?q=pub"},
      {"iPhone OS", "itms-apps://app/1", "https://x/more"},
      {"Linux", "https://x/rate", "https://x/more"},
      {"Win", "https://x/rate", "https://x/more"},
      {"Web", "https://x/web-rate", "https://x/more"},  // no web page of its own: the default
  };
  // A fresh Device per platform starts with an empty list of opened URLs, so after one rate popup
  // the list must hold exactly that platform's rate link. An unknown kind such as "nothing" has no
  // link, not even a default.
  for (const auto& c : cases) {
    Device device(config(c.platform), console_, nullptr);
    EXPECT_EQ(device.storeLink("rate"), c.rate) << c.platform;
    EXPECT_EQ(device.storeLink("moreGames"), c.more) << c.platform;
    EXPECT_FALSE(device.storeLink("nothing")) << c.platform;
    EXPECT_TRUE(device.showRatePopup());
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{c.rate}) << c.platform;
  }
}

TEST_F(DeviceTest, OurStoreLinksFileHasEveryLinkOnAnAllowedScheme) {
  DeviceConfig c = config();
  // The macro is a string literal joined to the path at compile time, so the project's own
  // store.json is found whatever the working directory is.
  c.storeConfigPath = PIMKA_SOURCE_DIR "/assets/store.json";
  // A phone opens its store's own scheme; a desktop has no store app to take market: or
  // itms-apps: (xdg-open fails and nothing happens), so it gets web pages.
  const std::pair<const char*, const char*> platforms[] = {
      {"Android", "market:"}, {"iPhone OS", "itms-apps:"}, {"Linux", "https:"}};
  for (const auto& [platform, scheme] : platforms) {
    c.platformName = platform;
    Device device(c, console_, nullptr);
    for (const char* kind : {"rate", "moreGames"}) {
      const auto link = device.storeLink(kind);
      ASSERT_TRUE(link) << platform << " " << kind;
      EXPECT_TRUE(Device::urlAllowed(*link)) << *link;
      // rfind with position 0 can match only at the start, so a result of 0 means the link begins
      // with this scheme.
      EXPECT_EQ(link->rfind(scheme, 0), 0u) << platform << " " << *link;
    }
  }
  // A browser opens only web pages: the web build's links are https.
  c.platformName = "Web";
  Device web(c, console_, nullptr);
  for (const char* kind : {"rate", "moreGames"}) {
    const auto link = web.storeLink(kind);
    ASSERT_TRUE(link) << kind;
    EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
  }
  // Loading the file and looking up the links for all four platforms must print nothing to the
  // console.
  EXPECT_TRUE(console_.all().empty());
}

TEST_F(DeviceTest, OnlyAllowedSchemesAreOpened) {
  // The refusals cover more than foreign schemes: a scheme with nothing after it, capitals in the
  // scheme, a space or line break inside the URL, and text that a program would read as an option.
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=com.pimka.kids", true},
      {"itms-apps://itunes/app/id1", true},
      {"https://example.invalid/x", true},
      {"http://example.invalid/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"market:", false},
      {"MARKET://details", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"", false},
  };
  std::vector<std::vector<std::string>> launched;
  DeviceConfig c = config();
  // The launcher set below takes the place of the real one, so the command can be examined without
  // opening a browser.
  c.headless = false;
  Device device(c, console_, nullptr);
  device.setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  std::vector<std::string> expected;
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(Device::urlAllowed(url), allowed) << url;
    // openUrl must agree with urlAllowed, and a refused URL may appear neither among the opened
    // URLs nor among the launches checked after the loop.
    EXPECT_EQ(device.openUrl(url), allowed) << url;
    if (allowed) expected.push_back(url);
  }
  EXPECT_EQ(device.openedUrls(), expected);
  // An ASSERT, because the loop below indexes both lists by the same position.
  ASSERT_EQ(launched.size(), expected.size());
  for (size_t i = 0; i < launched.size(); ++i) {
    EXPECT_EQ(launched[i], (std::vector<std::string>{"xdg-open", expected[i]}));
  }
}

TEST_F(DeviceTest, HeadlessRunsOnlyRecordUrls) {
  // With no launcher set, a headless Device reports success and records the URL.
  Device device(config(), console_, nullptr);
  EXPECT_TRUE(device.openUrl("market://details?id=x"));
  EXPECT_EQ(device.openedUrls().size(), 1u);
  // A failing launcher is a failure, not a success.
  device.setLauncher([](const std::vector<std::string>&) { return false; });
  // The scheme is allowed, so the false can come only from the launcher, which is consulted here
  // even though the configuration is headless.
  EXPECT_FALSE(device.openUrl("market://details?id=y"));
}

TEST_F(DeviceTest, SpawnRunsTheProgramWithItsArgumentsAsGiven) {
  // The argument carries shell syntax; without a shell it is just a file name.
  const fs::path made = root_ / "made; echo no > oops";
  ASSERT_TRUE(Device::spawnDetached({"touch", made.string()}));
  // The program runs on its own after spawnDetached returns, so the file may appear later. The
  // wait is at most about 200 x 10 ms = 2 seconds and ends as soon as the file exists.
  for (int i = 0; i < 200 && !fs::exists(made); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(made));
  EXPECT_FALSE(fs::exists(root_ / "oops"));
  // A program that cannot be started is reported to the caller as false, as is an empty argument
  // list.
  EXPECT_FALSE(Device::spawnDetached({"/nonexistent/program-pimka"}));
  EXPECT_FALSE(Device::spawnDetached({}));
}

TEST_F(DeviceTest, QuitAsksTheEngine) {
  int asked = 0;
  Device device(config(), console_, [&] { ++asked; });
  device.quit();
  EXPECT_EQ(asked, 1);
}

TEST_F(DeviceTest, AnAlertButtonCallsTheCallbackOnceAndCloses) {
  Device device(config(), console_, nullptr);
  int observed = 0;
  // The observer hears of each change of the alert: once when it opens and once when it closes,
  // which makes 2 at the end. The refused presses in between and afterwards add nothing.
  device.setAlertObserver([&] { ++observed; });
  std::vector<int> pressed;
  device.showAlert("RATE OUR APP",
                   "If you love our app, please take a moment to rate it in the Store",
                   {"Rate", "No Thanks"}, [&](int i) {
                     pressed.push_back(i);
                     EXPECT_FALSE(device.alertOpen()) << "closed before the callback runs";
                   });
  EXPECT_EQ(observed, 1);
  EXPECT_TRUE(device.alertOpen());
  EXPECT_EQ(device.alertTitle(), "RATE OUR APP");
  EXPECT_EQ(device.alertButtons(), (std::vector<std::string>{"Rate", "No Thanks"}));
  // Buttons are numbered from 1, so with two buttons both 0 and 3 are out of range. Such a press
  // returns false and leaves the alert open.
  EXPECT_FALSE(device.pressAlertButton(0));
  EXPECT_FALSE(device.pressAlertButton(3));
  EXPECT_TRUE(device.alertOpen());
  EXPECT_TRUE(device.pressAlertButton(2));
  EXPECT_FALSE(device.alertOpen());
  EXPECT_EQ(observed, 2);
  // Once the alert is closed, even a number that was valid before is refused, and the callback
  // does not run a second time.
  EXPECT_FALSE(device.pressAlertButton(2));
  EXPECT_FALSE(device.pressAlertButton(1));
  EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(DeviceTest, AnAlertCallbackMayOpenTheNextAlert) {
  Device device(config(), console_, nullptr);
  int second = 0;
  // The second alert opens while pressAlertButton is still handling the first. This works because
  // the first is closed before its callback runs; closing afterwards would take the new alert
  // away.
  device.showAlert("one", "", {"Next"},
                   [&](int) { device.showAlert("two", "", {}, [&](int i) { second = i; }); });
  ASSERT_TRUE(device.pressAlertButton(1));
  EXPECT_TRUE(device.alertOpen());
  EXPECT_EQ(device.alertTitle(), "two");
  // An alert shown with no buttons gets a single "OK", so it can still be closed, and pressing it
  // reports button 1.
  EXPECT_EQ(device.alertButtons(), std::vector<std::string>{"OK"});
  ASSERT_TRUE(device.pressAlertButton(1));
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(device.alertOpen());
}

}  // namespace
}  // namespace pk
