// The grown-ups' gate: before the app sends anyone out of it (the rating, more games, a store
// link) or quits, it asks for something a pre-reader cannot do and any adult does
// at once: "Tap the number SEVEN", the number written as a word in the player's language,
// among four numbers shown as digits. A right tap runs the guarded action; a wrong tap, the
// close button or the back key closes the gate and nothing happens, the child stays where they
// were. Drawn on the stage's alert layer above every scene and overlay; while it is open it
// takes every touch.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {
class Engine;
class Group;
class DisplayObject;
}  // namespace pk

namespace pimka {

struct Globals;

class GrownUpGate {
 public:
  static constexpr int kChoices = 4;

  // `enabled` false (the --no-gate option): every guarded action runs at once. The engine and
  // the globals must outlive the gate.
  GrownUpGate(pk::Engine& engine, Globals& globals, bool enabled);
  ~GrownUpGate();
  GrownUpGate(const GrownUpGate&) = delete;
  GrownUpGate& operator=(const GrownUpGate&) = delete;

  bool enabled() const { return enabled_; }
  // Opens the gate; `onPassed` runs once a grown-up has answered. A gate already open keeps
  // its question and takes the new action in place of the old one.
  void ask(std::function<void()> onPassed);
  bool isOpen() const { return group_ != nullptr; }
  // The number asked for (1..9) and the numbers shown, left to right, while open.
  int target() const { return target_; }
  const std::vector<int>& choices() const { return choices_; }
  // Where choice i (0..kChoices-1) and the close button stand on the canvas, while open.
  pk::Vec2 choiceCentre(size_t i) const;
  pk::Vec2 closeCentre() const;
  // As a tap on the number `n`: the right one passes, any other fails. Both close the gate.
  void answer(int n);
  // Closes the gate without running the action (the close button, the back key, a screen
  // that goes away beneath it).
  void cancel();

  // The texts, per IDIOMA (English for any other index).
  static std::string title(int idioma);
  static std::string question(int idioma, int number);

 private:
  void build();
  void close();

  pk::Engine& engine_;
  Globals& globals_;
  bool enabled_;
  std::function<void()> onPassed_;
  int target_ = 0;
  std::vector<int> choices_;
  std::shared_ptr<pk::Group> group_;
  std::shared_ptr<pk::Group> retired_;
};

}  // namespace pimka
