// Command-line parsing of the desktop program. Every bad value is refused with a message
// saying what was expected; nothing from the command line reaches a shell.
#include "app/app_options.hpp"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/clock.hpp"

namespace pimka {
namespace {

// Turns the argument list into one CommandLine: an action, the options gathered and, for a refused
// argument, an error line. parseCommandLine walks the list once from left to right, splits
// "--name=value", and hands numbers, sizes and dates to the small functions before it. The first
// refused argument ends the walk, as does a request for help or the version. Rules that join
// several options are applied after the walk, so they hold whatever order the options came in.
constexpr int kMaxScreenSide = 16384;

bool parseUnsigned(std::string_view s, uint64_t& out) {
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  // from_chars reports where it stopped: "12px" gives 12 with p on the "p", so the end is compared
  // too. Overflow shows in ec. With trailing text, out has already been written, so callers use it
  // on true alone.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseSide(std::string_view s, int& out) {
  uint64_t v;
  // v has no value until parseUnsigned succeeds, so that test stands first. The range is checked
  // on the 64-bit number, before the cast to int could cut it short.
  if (!parseUnsigned(s, v) || v < 1 || v > kMaxScreenSide) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
  // "1024x768" splits at index 4 into "1024" and "768". "800x600x2" leaves "600x2" for the height,
  // which parseSide refuses, and "800x" leaves an empty part, refused too. The width may be set
  // even when the height is bad.
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parseSide(std::string_view(s).substr(0, x), w) &&
         parseSide(std::string_view(s).substr(x + 1), h);
}

}  // namespace

// One rule for --date and the automation's date command: the clock's own.
bool validDate(const std::string& text) {
  return pk::Clock::parseDate(text).has_value();
}

bool isMobilePlatform(const std::string& name) {
  return name == "Android" || name == "iPhone OS";
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/pimka";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/pimka";
  return {};
}

std::string helpText() {
  // The defaults are written out by hand: 1280x720 repeats AppOptions' width and height and has to
  // change with them.
  return "Usage: pimka [options]\n"
         "\n"
         "  --fullscreen          start in full screen (F11 toggles it; the window may be\n"
         "                        resized at any time, and the screen is laid out again)\n"
         "  --size WxH            screen size in pixels (default 1280x720)\n"
         "  --data-dir DIR        where the player's records are kept\n"
         "                        (default $XDG_DATA_HOME/pimka or ~/.local/share/pimka)\n"
         "  --assets DIR          the asset tree (default $PIMKA_ASSETS, else ../share/pimka\n"
         "                        beside the program's folder, else the build's own tree)\n"
         "  --locale CODE         the device locale, e.g. fr-FR (default from the environment)\n"
         "  --seed N              seed of the random generator (default from the clock)\n"
         "  --platform NAME       play as another platform: \"Android\", \"iPhone OS\", ...\n"
         "  --platform-version V  that platform's version string (e.g. 3.1)\n"
         "  --date YYYY-MM-DD     the device's calendar date (default today)\n"
         "  --headless            no window, no sound device, virtual time only\n"
         "  --automation          take commands on standard input (implies --headless;\n"
         "                        see docs/automation.md)\n"
         "  --dev                 development keys: \"s\" saves a screenshot, \"q\" goes back\n"
         "  --no-gate             no grown-ups' question before rating, store links or quitting\n"
         "                        (for kiosks and classrooms)\n"
         "  --help                show this text\n"
         "  --version             show the version\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  AppOptions& o = cl.options;
  // The screenshot key "s" is also a tilt key (WASD), so a player's desktop run leaves the
  // development keys off; developers ask for them.
  bool developmentKeys = false;
  // Returns a copy of cl, so "return fail(...)" both records the error and ends the parse.
  auto fail = [&cl](std::string msg) {
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(msg);
    return cl;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      const size_t eq = name.find('=');
      if (eq != std::string::npos) {
        // The first "=" ends the name, so "--data-dir=/a=b" gives "/a=b". The value is taken
        // before name is shortened, since both come from the same string.
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    auto flag = [&](bool& field) -> bool {
      if (inlineValue) return false;
      field = true;
      return true;
    };
    // Fetches the option's value; false when there is none.
    std::string value;
    auto takeValue = [&]() -> bool {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Stepping i here makes the loop pass over the value, so it is not read as an option itself.
      value = args[++i];
      return true;
    };

    if (name == "--help" || name == "-h") {
      cl.action = CommandLine::Action::Help;
      return cl;
    }
    if (name == "--version") {
      cl.action = CommandLine::Action::Version;
      return cl;
    }
    if (name == "--no-gate") {
      if (inlineValue) return fail(name + " takes no value");
      o.grownUpGate = false;
      continue;
    }
    if (name == "--fullscreen" || name == "--headless" || name == "--automation" ||
        name == "--dev") {
      // --automation is what remains when the other three names do not match, so a new switch
      // needs an arm here besides its place in the condition.
      bool& field = name == "--fullscreen" ? o.fullscreen
                    : name == "--headless" ? o.headless
                    : name == "--dev"      ? developmentKeys
                                           : o.automation;
      if (!flag(field)) return fail(name + " takes no value");
      continue;
    }
    // The last branch below treats whatever the others did not take as --date, so a name added
    // here needs its own branch.
    if (name == "--size" || name == "--data-dir" || name == "--assets" || name == "--locale" ||
        name == "--seed" || name == "--platform" || name == "--platform-version" ||
        name == "--date") {
      if (!takeValue()) return fail(name + " needs a value");
      if (name == "--size") {
        if (!parseSize(value, o.width, o.height)) {
          return fail("--size wants WIDTHxHEIGHT in pixels, each 1.." +
                      std::to_string(kMaxScreenSide) + ", e.g. 1024x768; got \"" + value + "\"");
        }
      } else if (name == "--data-dir" || name == "--assets") {
        // An empty folder in AppOptions means the default, so "--data-dir=" would otherwise pass
        // for an option not given.
        if (value.empty()) return fail(name + " needs a folder");
        (name == "--data-dir" ? o.dataDir : o.assetDir) = value;
      } else if (name == "--locale") {
        if (value.empty()) return fail("--locale needs a code such as en-US");
        o.locale = value;
      } else if (name == "--seed") {
        uint64_t seed;
        if (!parseUnsigned(value, seed)) {
          return fail("--seed wants a whole number 0.." + std::to_string(UINT64_MAX) + "; got \"" +
                      value + "\"");
        }
        o.seed = seed;
      } else if (name == "--platform") {
        if (value.empty()) return fail("--platform needs a name such as Android");
        o.platformName = value;
      } else if (name == "--platform-version") {
        if (value.empty()) return fail("--platform-version needs a version such as 3.1");
        o.platformVersion = value;
      } else {
        if (!validDate(value)) {
          return fail("--date wants a calendar date YYYY-MM-DD; got \"" + value + "\"");
        }
        o.date = value;
      }
      continue;
    }
    return fail("unknown option \"" + args[i] + "\" (try --help)");
  }
  // Automation drives virtual time, which only a headless run has.
  if (o.automation) o.headless = true;
  // Decided after the loop because --platform may follow --dev. It also replaces AppOptions'
  // default of true, so a command line without --dev has the keys off.
  o.developmentKeys = developmentKeys && !isMobilePlatform(o.platformName);
  return cl;
}

}  // namespace pimka
