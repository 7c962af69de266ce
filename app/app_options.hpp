// What a run of the app is asked to do: screen size, folders, locale, seed, platform, date,
// headless and automation modes. The desktop program fills it from its command line; a test
// fills the few fields it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pimka {

struct AppOptions {
  bool headless = false;    // off-screen rendering, null audio, virtual time only
  bool automation = false;  // commands on standard input; implies headless
  bool fullscreen = false;
  int width = 1280;  // screen pixels
  int height = 720;
  std::string dataDir;              // preference store folder; empty = defaultDataDir()
  std::string assetDir;             // asset root; empty = the built asset tree
  std::string locale;               // empty = from the environment
  std::optional<uint64_t> seed;     // empty = from the clock
  std::string platformName;         // empty = the engine's own ("Linux")
  std::string platformVersion;      // empty = the engine's own
  std::optional<std::string> date;  // "YYYY-MM-DD"; empty = today
  // The desktop keys "s" (screenshot) and "q" (back to the menu). Never on the mobile
  // platforms, which have no keyboard to press them with, whatever this says.
  bool developmentKeys = true;
  bool echoConsole = true;  // console lines also go to standard error
  // The grown-ups' gate before anything sends the player out of the app (rating, more games,
  // a store link, quitting on a phone). Off only for kiosks and classrooms (--no-gate).
  bool grownUpGate = true;
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  AppOptions options;
  std::string error;  // for Action::Error: one line saying what was wrong
};

// Parses the desktop program's arguments (argv without the program name). Options take
// their value as the next argument or after "=" ("--size 1024x768", "--size=1024x768").
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string helpText();

// $XDG_DATA_HOME/pimka when that variable holds an absolute path, else $HOME/.local/share/
// pimka; empty when neither can be found. Takes the variables' values (null = unset).
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// Checks "YYYY-MM-DD" is a real calendar date (years 1..9999).
bool validDate(const std::string& text);

// True for the platform names that have no keyboard ("Android", "iPhone OS").
bool isMobilePlatform(const std::string& name);

}  // namespace pimka
