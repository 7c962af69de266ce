// The built-in commands of the automation protocol and the read-answer loop.
#include "engine/automation/automation_driver.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/audio/audio.hpp"
#include "engine/automation/display_description.hpp"
#include "engine/automation/screenshot_file.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/decimal.hpp"
#include "engine/core/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"

namespace pk {
namespace {

// No command runs more than a day of virtual time (a few seconds of a headless run on the
// menu): a typo must not hang the run for hours. A drag carries a touch event in every frame,
// which costs more, so it is held to a minute.
constexpr double kMaxWaitMs = 24.0 * 3600 * 1000;
constexpr double kMaxDragMs = 60.0 * 1000;
// A day of frames at 60 a second is 5184000, well inside an int. The limit counts frames, not
// time, so at 30 frames a second the same number covers two days.
constexpr int kMaxFrames = 24 * 3600 * 60;
// A frame of 8192 x 8192 is 256 MB; no screen is larger.
constexpr int kMostPixels = 8192;

// Runs of whitespace count as one separator and leading blanks vanish, so a blank line gives an
// empty vector. Quotes have no meaning here; commands that take text with spaces go back to the
// raw line through restAfter().
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

void needWords(const AutomationDriver::Command& c, size_t least, size_t most,
               const std::string& usage) {
  // The command word itself is not counted. The subtraction needs at least one word, or the
  // unsigned result would wrap; execute() turns away an empty line before any handler is called.
  const size_t n = c.words.size() - 1;
  if (n < least || n > most) throw AutomationError("usage: " + usage);
}

// The match is exact and case-sensitive. It serves both as the conversion in touchAt() and as an
// early check in the touch command, where the result is dropped and only the throw matters.
TouchPhase touchPhase(const std::string& word) {
  if (word == "began") return TouchPhase::Began;
  if (word == "moved") return TouchPhase::Moved;
  if (word == "ended") return TouchPhase::Ended;
  if (word == "cancelled") return TouchPhase::Cancelled;
  throw AutomationError("touch phase must be began, moved, ended or cancelled, not \"" + word +
                        "\"");
}

}  // namespace

// For "find text Play now " and n = 2, the loop stops at offset 4 after "find" and at 9 after
// "text"; one step over the space gives 10, and with the trailing blank cut the result is "Play
// now". A line that ends inside the skipped words gives an empty string.
std::string AutomationDriver::Command::restAfter(size_t n) const {
  // Skip n words and the spaces around them; the rest is kept as typed.
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  if (pos < line.size()) ++pos;  // the one separating space
  // Only one separator was skipped, so further spaces belong to the text: "find text  Hi" with two
  // spaces looks for " Hi". Blanks at the end are cut, so a text ending in a space cannot be asked
  // for exactly.
  std::string rest = line.substr(pos);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  return rest;
}

AutomationDriver::AutomationDriver(Engine& engine) : engine_(engine) {
  // "console" and "sounds" answer what happened since their last call: from here on those
  // lines and events are kept until read (and only until then).
  engine_.console().keepUnread();
  engine_.audio().keepUnread();
  addBuiltins();
}

// The built-ins are registered in the constructor, so a later call with the same name replaces
// one. A handler must not replace its own command while it runs, because the assignment would
// destroy the function being executed.
void AutomationDriver::addCommand(const std::string& name, std::string usage, Handler handler) {
  commands_[name] = Entry{std::move(usage), std::move(handler)};
}

double AutomationDriver::number(const std::string& word, const char* what) {
  std::string_view text(word);
  // One leading plus is dropped, so "+5" reads as 5. "+-5" keeps its plus, so that it does not
  // quietly turn into -5, and a lone "+" is passed on as it is.
  if (!text.empty() && text[0] == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  const std::optional<double> v = parseDecimal(text);
  if (!v) throw AutomationError(std::string(what) + " must be a number, not \"" + word + "\"");
  return *v;
}

int AutomationDriver::integer(const std::string& word, const char* what) {
  // The same rule as number(): an optional sign, "+" included.
  int v = 0;
  const char* begin = word.data();
  const char* end = begin + word.size();
  // std::from_chars accepts a minus but no plus, so the plus is stepped over here. "+-5" is left
  // whole and fails to parse.
  if (!word.empty() && word[0] == '+' && word.size() > 1 && word[1] != '-') ++begin;
  auto [p, ec] = std::from_chars(begin, end, v);
  // The error code catches an empty word and a value outside int, such as 3000000000. The end
  // check catches leftovers: "3.5" and "12px" both stop before the end of the word.
  if (ec != std::errc() || p != end) {
    throw AutomationError(std::string(what) + " must be a whole number, not \"" + word + "\"");
  }
  return v;
}

void AutomationDriver::runFrame() {
  engine_.step(false);
}

// The event goes to the input before the frame runs, and each call costs one frame. Commands built
// on this therefore spend virtual time for every phase they send.
void AutomationDriver::touchAt(const std::string& phase, float x, float y, int id) {
  engine_.input().pushTouch(touchPhase(phase), x, y, id);
  runFrame();
}

AutomationDriver::Json AutomationDriver::execute(const std::string& line) {
  Command c;
  c.line = line;
  c.words = splitWords(line);
  Json answer = Json::object();
  answer["ok"] = true;
  try {
    if (c.words.empty()) throw AutomationError("empty command");
    auto it = commands_.find(c.words[0]);
    if (it == commands_.end()) {
      throw AutomationError("unknown command \"" + c.words[0] + "\" (try help)");
    }
    it->second.handler(c, answer);
  } catch (const AutomationError& e) {
    // The answer is rebuilt from nothing, so fields the handler wrote before it threw do not
    // appear beside the error. What it already did to the engine is not undone, which is why
    // handlers check their words first. This catch must stay ahead of the one for std::exception,
    // its base class.
    answer = Json::object();
    answer["ok"] = false;
    answer["error"] = e.what();
  } catch (const std::exception& e) {
    // A fault inside the game while running the command: report it, keep the run alive.
    answer = Json::object();
    answer["ok"] = false;
    answer["error"] = std::string("internal error: ") + e.what();
  }
  return answer;
}

int AutomationDriver::run(std::istream& in, std::ostream& out) {
  std::string line;
  // The quit flag is tested before reading, so no line after "quit" is taken from the input, while
  // the answer to "quit" itself is still written.
  while (!quit_ && std::getline(in, line)) {
    // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
    // command's raw text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // Indent -1 keeps the JSON on one line, as the protocol needs. The replace handler puts U+FFFD
    // in place of invalid UTF-8, for instance from a path or a text; the default handler would
    // throw here, outside the try block of execute().
    out << execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // A script may wait for this answer before it sends its next command; left in a buffer, the
    // answer would leave both sides waiting.
    out.flush();
  }
  return 0;
}

// The handlers capture this, so the driver must stay at its address as long as they can be called;
// a copied driver's commands would still act on the first one. Handlers check their words before
// they touch the engine, so a mistyped command has no half-done effect.
void AutomationDriver::addBuiltins() {
  addCommand("wait", "wait MS", [this](const Command& c, Json& a) {
    needWords(c, 1, 1, "wait MS");
    const double ms = number(c.words[1], "MS");
    if (ms < 0 || ms > kMaxWaitMs) throw AutomationError("MS must be 0..86400000");
    engine_.advance(ms);
    // The time is read back from the clock instead of being added up from MS, because the clock
    // moves by whole frames.
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("frames", "frames N", [this](const Command& c, Json& a) {
    needWords(c, 1, 1, "frames N");
    const int n = integer(c.words[1], "N");
    if (n < 0 || n > kMaxFrames) {
      throw AutomationError("N must be 0.." + std::to_string(kMaxFrames));
    }
    for (int i = 0; i < n; ++i) runFrame();
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("touch", "touch PHASE X Y [ID]", [this](const Command& c, Json& a) {
    needWords(c, 3, 4, "touch PHASE X Y [ID]");
    touchPhase(c.words[1]);  // checked before anything runs
    const float x = static_cast<float>(number(c.words[2], "X"));
    const float y = static_cast<float>(number(c.words[3], "Y"));
    const int id = c.words.size() > 4 ? integer(c.words[4], "ID") : 0;
    touchAt(c.words[1], x, y, id);
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("tap", "tap X Y [ID]", [this](const Command& c, Json& a) {
    needWords(c, 2, 3, "tap X Y [ID]");
    const float x = static_cast<float>(number(c.words[1], "X"));
    const float y = static_cast<float>(number(c.words[2], "Y"));
    // The ID is parsed before the first touch, so a bad one cannot leave a touch begun and never
    // ended. The tap then takes two frames, about 33.3 ms at 60 frames a second.
    const int id = c.words.size() > 3 ? integer(c.words[3], "ID") : 0;
    touchAt("began", x, y, id);
    touchAt("ended", x, y, id);
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("drag", "drag X1 Y1 X2 Y2 MS [ID]", [this](const Command& c, Json& a) {
    needWords(c, 5, 6, "drag X1 Y1 X2 Y2 MS [ID]");
    const double x1 = number(c.words[1], "X1"), y1 = number(c.words[2], "Y1");
    const double x2 = number(c.words[3], "X2"), y2 = number(c.words[4], "Y2");
    const double ms = number(c.words[5], "MS");
    if (ms < 0 || ms > kMaxDragMs) throw AutomationError("MS must be 0..60000");
    const int id = c.words.size() > 6 ? integer(c.words[6], "ID") : 0;
    touchAt("began", static_cast<float>(x1), static_cast<float>(y1), id);
    // One "moved" per frame, the last one on the end point.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / engine_.frameMs() - 1e-9)));
    // The 1e-9 taken off before rounding up stops a quotient a hair above a whole number from
    // costing an extra step. At 60 frames a second 100 ms gives 6 steps, 110 ms (6.6 frames) gives
    // 7, and 0 ms still gives 1. The "began" and "ended" frames come on top, so a 100 ms drag runs
    // 8 frames.
    for (int i = 1; i <= steps; ++i) {
      // Counting starts at 1 because "began" already reported the start point. With 4 steps from 0
      // to 100 the moves land on 25, 50, 75 and 100.
      const double t = static_cast<double>(i) / steps;
      touchAt("moved", static_cast<float>(x1 + (x2 - x1) * t),
              static_cast<float>(y1 + (y2 - y1) * t), id);
    }
    touchAt("ended", static_cast<float>(x2), static_cast<float>(y2), id);
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("key", "key NAME PHASE", [this](const Command& c, Json& a) {
    needWords(c, 2, 2, "key NAME PHASE");
    if (c.words[2] != "down" && c.words[2] != "up") {
      throw AutomationError("key phase must be down or up, not \"" + c.words[2] + "\"");
    }
    bool handled = false;
    // The callback holds a reference to the local flag, so it must not be called once this handler
    // has returned. The flag is read after the frame and stays false if no reply came by then.
    engine_.input().pushKey(c.words[1], c.words[2], [&handled](bool h) { handled = h; });
    runFrame();
    a["handled"] = handled;
    a["time"] = outputNumber(engine_.clock().now());
  });

  addCommand("tilt", "tilt GX GY GZ", [this](const Command& c, Json&) {
    needWords(c, 3, 3, "tilt GX GY GZ");
    const double gx = number(c.words[1], "GX"), gy = number(c.words[2], "GY"),
                 gz = number(c.words[3], "GZ");
    // No frame runs here; virtual time passes with the new tilt only when a later command moves
    // it.
    engine_.input().setTilt(static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(gz));
  });

  addCommand("date", "date YYYY-MM-DD", [this](const Command& c, Json& a) {
    needWords(c, 1, 1, "date YYYY-MM-DD");
    std::optional<CalendarDate> d = Clock::parseDate(c.words[1]);
    if (!d)
      throw AutomationError("date must be a calendar date YYYY-MM-DD, not \"" + c.words[1] + "\"");
    engine_.clock().setDate(*d);
    a["date"] = c.words[1];
  });

  addCommand("state", "state", [this](const Command& c, Json& a) {
    needWords(c, 0, 0, "state");
    a["time"] = outputNumber(engine_.clock().now());
    const std::string scene = engine_.scenes().currentSceneName();
    // An empty name becomes null, so the key is present either way and a script need not test for
    // it.
    a["scene"] = scene.empty() ? Json(nullptr) : Json(scene);
    const std::string overlay = engine_.scenes().overlayName();
    a["overlay"] = overlay.empty() ? Json(nullptr) : Json(overlay);
    const Device& device = engine_.device();
    if (device.alertOpen()) {
      Json alert = Json::object();
      alert["title"] = device.alertTitle();
      alert["message"] = device.alertMessage();
      alert["buttons"] = device.alertButtons();
      a["alert"] = std::move(alert);
    } else {
      a["alert"] = nullptr;
    }
    // The JSON type keeps insertion order, so the app's fields stand between "alert" and "prefs".
    // A "prefs" field set by the hook is overwritten below.
    if (stateHook_) stateHook_(a);
    Json prefs = Json::object();
    for (const auto& [key, value] : engine_.store().all(prefsCategory_)) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        prefs[key] = *text;
      } else {
        // A value that is not a string is taken to be a double. Any other type in the variant
        // would make std::get throw and turn the whole answer into an internal error, so a new
        // preference type needs its own branch.
        prefs[key] = std::get<double>(value);
      }
    }
    a["prefs"] = std::move(prefs);
  });

  addCommand("tree", "tree", [this](const Command& c, Json& a) {
    needWords(c, 0, 0, "tree");
    a["tree"] = describeTree(engine_.stage());
  });

  addCommand("find",
             "find image PATH | find text TEXT | find name NAME (a trailing * matches a prefix)",
             [this](const Command& c, Json& a) {
               static const std::map<std::string, FindKind> kinds = {
                   {"image", FindKind::Image}, {"text", FindKind::Text}, {"name", FindKind::Name}};
               // The word count is tested first, so words[1] is read only when it exists. A
               // missing argument and an unknown kind both end up at the same usage error. There
               // is no upper limit, since the text may contain spaces.
               const auto kind = c.words.size() >= 3 ? kinds.find(c.words[1]) : kinds.end();
               if (kind == kinds.end()) {
                 throw AutomationError("usage: find image PATH | find text TEXT | find name NAME");
               }
               a["found"] = findObjects(engine_.stage(), kind->second, c.restAfter(2));
             });

  addCommand("sounds", "sounds", [this](const Command& c, Json& a) {
    needWords(c, 0, 0, "sounds");
    Json events = Json::array();
    // Taking the events also removes them, so each is reported by one "sounds" call only.
    for (const AudioEvent& e : engine_.audio().takeEvents()) {
      Json o = Json::object();
      o["t"] = outputNumber(e.t);
      if (e.kind == AudioEvent::Kind::Play) {
        o["play"] = e.path;
        o["loops"] = e.loops;
        o["channel"] = e.channel;
      } else if (e.all) {
        o["stop"] = "all";
      } else {
        // "stop" holds a channel number here but the string "all" above, so a script has to expect
        // both types.
        o["stop"] = e.channel;
      }
      events.push_back(std::move(o));
    }
    a["events"] = std::move(events);
  });

  addCommand("screenshot", "screenshot PATH", [this](const Command& c, Json& a) {
    // The rest of the line is the path, spaces included, so the word count is not checked and an
    // empty rest is the only usage error.
    const std::string path = c.restAfter(1);
    if (path.empty()) throw AutomationError("usage: screenshot PATH");
    const std::string failed = writeScreenshot(engine_.renderer(), engine_.stage(), path);
    if (!failed.empty()) throw AutomationError("screenshot: " + failed);
    a["path"] = path;
    a["width"] = engine_.renderer().pixelWidth();
    a["height"] = engine_.renderer().pixelHeight();
  });

  addCommand("resize", "resize W H", [this](const Command& c, Json& a) {
    needWords(c, 2, 2, "resize W H");
    const int w = integer(c.words[1], "W"), h = integer(c.words[2], "H");
    if (w < 1 || h < 1 || w > kMostPixels || h > kMostPixels) {
      throw AutomationError("resize: W and H are 1.." + std::to_string(kMostPixels));
    }
    // Exactly what a window resized by the window system does; no time passes.
    if (!engine_.resize(w, h)) throw AutomationError("resize: the frame keeps its size");
    // The size is read back from the renderer, so the answer gives what is in force and not merely
    // what was asked for.
    a["width"] = engine_.renderer().pixelWidth();
    a["height"] = engine_.renderer().pixelHeight();
  });

  addCommand("alert", "alert INDEX", [this](const Command& c, Json&) {
    needWords(c, 1, 1, "alert INDEX");
    const int index = integer(c.words[1], "INDEX");
    Device& device = engine_.device();
    // Asked first, so that a closed alert gets its own error and not a message about button
    // numbers.
    if (!device.alertOpen()) throw AutomationError("no alert is open");
    if (!device.pressAlertButton(index)) {
      throw AutomationError("the alert has buttons 1.." +
                            std::to_string(device.alertButtons().size()));
    }
  });

  addCommand("console", "console", [this](const Command& c, Json& a) {
    needWords(c, 0, 0, "console");
    a["lines"] = engine_.console().take();
  });

  addCommand("quit", "quit", [this](const Command& c, Json&) {
    needWords(c, 0, 0, "quit");
    // This flag ends the loop in run(), while requestQuit() tells the engine itself.
    quit_ = true;
    engine_.requestQuit();
  });

  addCommand("help", "help", [this](const Command& c, Json& a) {
    needWords(c, 0, 0, "help");
    Json list = Json::array();
    // The map is sorted by name, so the usages come out in that order, with the app's own commands
    // among them.
    for (const auto& [name, entry] : commands_) list.push_back(entry.usage);
    a["commands"] = std::move(list);
  });

  addCommand("hits", "hits X Y", [this](const Command& c, Json& a) {
    needWords(c, 2, 2, "hits X Y");
    const Vec2 p{static_cast<float>(number(c.words[1], "X")),
                 static_cast<float>(number(c.words[2], "Y"))};
    Json list = Json::array();
    // This only asks which objects are candidates at the point; no touch is pushed and no frame
    // runs. Name, image and text are added just for objects that have them.
    for (DisplayObject* obj : engine_.input().dispatcher().candidatesAt(p)) {
      Json o = Json::object();
      o["type"] = obj->typeName();
      if (!obj->name.empty()) o["name"] = obj->name;
      if (const std::string* image = obj->imagePath()) o["image"] = *image;
      if (const std::string* text = obj->textContent()) o["text"] = *text;
      // The whole node is described and only its bounds are kept, so they have the same form as in
      // "tree", null when empty.
      o["bounds"] = describeNode(*obj)["bounds"];
      list.push_back(std::move(o));
    }
    a["hits"] = std::move(list);
  });
}

}  // namespace pk
