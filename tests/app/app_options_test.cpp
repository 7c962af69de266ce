// The desktop program's command line: every option, both value forms, and refusals.
#include "app/app_options.hpp"

#include <gtest/gtest.h>

namespace pimka {
namespace {

// Hands argument lists to the command line parser and compares the action, the options and the
// error text that come back, with no App started. The last two tests call the data folder rule and
// the date check directly, with their inputs passed as plain arguments.
CommandLine parse(std::vector<std::string> args) {
  return parseCommandLine(args);
}

TEST(CommandLineTest, DefaultsWithoutArguments) {
  const CommandLine cl = parse({});
  ASSERT_EQ(cl.action, CommandLine::Action::Run);
  EXPECT_EQ(cl.options.width, 1280);
  EXPECT_EQ(cl.options.height, 720);
  EXPECT_FALSE(cl.options.headless);
  EXPECT_FALSE(cl.options.fullscreen);
  EXPECT_FALSE(cl.options.seed.has_value());
  EXPECT_FALSE(cl.options.date.has_value());
  EXPECT_TRUE(cl.options.dataDir.empty());
  // "s" also tilts (WASD): a player's run has no screenshot key.
  EXPECT_FALSE(cl.options.developmentKeys);
}

TEST(CommandLineTest, DevelopmentKeysOnlyWhenAskedForAndNeverOnAPhone) {
  EXPECT_TRUE(parse({"--dev"}).options.developmentKeys);
  EXPECT_FALSE(parse({"--dev", "--platform", "Android"}).options.developmentKeys);
  // A flag takes no value, so even "=1" turns the whole command line into an error.
  EXPECT_EQ(parse({"--dev=1"}).action, CommandLine::Action::Error);
}

TEST(CommandLineTest, EveryOptionIsRead) {
  // Only --assets uses the joined "=" form here; the others take the next argument, which may
  // contain a space, as "iPhone OS" does.
  const CommandLine cl =
      parse({"--fullscreen", "--size", "1024x768", "--data-dir", "/tmp/d", "--assets=/tmp/a",
             "--locale", "fr-FR", "--seed", "42", "--platform", "iPhone OS", "--platform-version",
             "3.1", "--date", "2024-02-29", "--headless", "--dev"});
  // Stops here on a refusal and prints the parser's reason, since the option values would then
  // mean little.
  ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.error;
  const AppOptions& o = cl.options;
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetDir, "/tmp/a");
  EXPECT_EQ(o.locale, "fr-FR");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.platformName, "iPhone OS");
  EXPECT_EQ(o.platformVersion, "3.1");
  EXPECT_EQ(o.date, "2024-02-29");
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.automation);
  // A phone has no keyboard for the development keys.
  EXPECT_FALSE(o.developmentKeys);
}

TEST(CommandLineTest, AutomationImpliesHeadless) {
  const CommandLine cl = parse({"--automation"});
  ASSERT_EQ(cl.action, CommandLine::Action::Run);
  EXPECT_TRUE(cl.options.automation);
  EXPECT_TRUE(cl.options.headless);
}

TEST(CommandLineTest, HelpAndVersionStopParsing) {
  // "--bogus" alone would be an error, so Help as the answer shows that nothing after --help was
  // looked at.
  EXPECT_EQ(parse({"--help", "--bogus"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::Help);
  // The size is read first and accepted; --version still decides the action.
  EXPECT_EQ(parse({"--size", "10x10", "--version"}).action, CommandLine::Action::Version);
  EXPECT_NE(helpText().find("--data-dir DIR"), std::string::npos);
}

TEST(CommandLineTest, BadValuesAreRefusedWithAReason) {
  // Each case pairs the arguments with words the error must contain. A missing value ("--size" at
  // the end) and an empty one ("--locale=") are both refused, and the long seed has 23 digits,
  // more than 64 bits can hold.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--size", "1024"}, "--size"},
      {{"--size", "0x768"}, "--size"},
      {{"--size", "1024x-768"}, "--size"},
      {{"--size", "1024x768x2"}, "--size"},
      {{"--size", "99999x768"}, "--size"},
      {{"--size"}, "needs a value"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--date", "2023-02-29"}, "--date"},
      {{"--date", "2024-13-01"}, "--date"},
      {{"--date", "2024-1-01"}, "--date"},
      {{"--date", "today"}, "--date"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--locale="}, "--locale"},
      {{"--headless=yes"}, "takes no value"},
      {{"--frobnicate"}, "unknown option"},
      {{"stray"}, "unknown option"},
  };
  for (const auto& [args, words] : cases) {
    const CommandLine cl = parse(args);
    EXPECT_EQ(cl.action, CommandLine::Action::Error) << args[0];
    // Looks for a part of the message only, so the rest of the wording may change.
    EXPECT_NE(cl.error.find(words), std::string::npos) << cl.error;
  }
}

TEST(CommandLineTest, DataFolderFollowsTheDesktopConvention) {
  EXPECT_EQ(defaultDataDir("/x/share", "/home/p"), "/x/share/pimka");
  // A relative XDG_DATA_HOME is to be ignored.
  EXPECT_EQ(defaultDataDir("rel/share", "/home/p"), "/home/p/.local/share/pimka");
  EXPECT_EQ(defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/pimka");
  // An empty variable counts as unset, the same as null above.
  EXPECT_EQ(defaultDataDir("", "/home/p"), "/home/p/.local/share/pimka");
  // With neither folder known the answer is empty, not a path relative to the current folder.
  EXPECT_EQ(defaultDataDir(nullptr, nullptr), "");
}

TEST(CommandLineTest, CalendarDates) {
  // Century years test the leap rule: 2000 divides by 400 and has a February 29, 1900 does not.
  // Year, month and day 0 are refused, and so are slashes.
  const std::pair<const char*, bool> cases[] = {
      {"2024-02-29", true},  {"2000-02-29", true},  {"1900-02-29", false},
      {"2023-04-31", false}, {"2023-12-31", true},  {"0000-01-01", false},
      {"2023-00-10", false}, {"2023-01-00", false}, {"2023/01/01", false},
  };
  for (auto [text, ok] : cases) EXPECT_EQ(validDate(text), ok) << text;
}

}  // namespace
}  // namespace pimka
