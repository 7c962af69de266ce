// The line protocol that drives a headless run: one command a line, words separated by
// spaces, each answered by exactly one line of JSON, {"ok":true, ...} or
// {"ok":false,"error":"..."}. Virtual time moves only with the commands that say so (wait,
// touch, tap, drag, key, frames); a frame is rendered only for a screenshot.
//
// The driver knows only the engine. The app adds its own state to the answer of "state"
// through a hook and may add commands of its own. docs/automation.md is the reference.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace pk {

class Engine;

// Thrown by a command handler for a bad request; becomes {"ok":false,"error":what()}.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationDriver {
 public:
  using Json = nlohmann::ordered_json;
  // One parsed command: its words (words[0] is the command) and the text after the first
  // `n` words for commands that take the rest of the line (a path or a text with spaces).
  struct Command {
    std::vector<std::string> words;
    std::string line;  // the whole line as given (without the line end)
    // The rest of the line after the first `n` words, with the one separating space removed.
    std::string restAfter(size_t n) const;
  };
  // Fills `answer` (which already holds "ok": true). Throws AutomationError on bad input.
  using Handler = std::function<void(const Command& command, Json& answer)>;

  // The engine must outlive the driver.
  explicit AutomationDriver(Engine& engine);

  // Adds the app's fields to the answer of "state" (after "time", "scene", "overlay").
  void setStateHook(std::function<void(Json& state)> hook) { stateHook_ = std::move(hook); }
  // The preference category listed as "prefs" in "state" (default "app").
  void setPrefsCategory(std::string category) { prefsCategory_ = std::move(category); }
  // Adds (or replaces) a command. `usage` is shown by "help".
  void addCommand(const std::string& name, std::string usage, Handler handler);

  // Runs one command line and returns its answer. Never throws.
  Json execute(const std::string& line);
  // Reads lines until "quit" or the end of input, writing one answer line per command and
  // flushing after each. Blank lines and lines starting with "#" are skipped unanswered.
  // Returns the process exit code (0).
  int run(std::istream& in, std::ostream& out);
  bool quitRequested() const { return quit_; }

  Engine& engine() { return engine_; }

  // Parsing helpers for handlers: a finite number / a whole number, or AutomationError
  // naming `what`.
  static double number(const std::string& word, const char* what);
  static int integer(const std::string& word, const char* what);

 private:
  struct Entry {
    std::string usage;
    Handler handler;
  };
  void addBuiltins();
  void runFrame();
  void touchAt(const std::string& phase, float x, float y, int id);

  Engine& engine_;
  std::map<std::string, Entry> commands_;
  std::function<void(Json&)> stateHook_;
  std::string prefsCategory_ = "app";
  bool quit_ = false;
};

}  // namespace pk
