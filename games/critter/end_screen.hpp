// The critter game's end screen: the plum panel over the level with its title, the headline
// (won or time's up), the second line and the figure line (the time bonus or the streak and
// the record), the tap-to-continue line, and the critter a won level unlocks.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pk {
class DisplayObject;
class Engine;
class EmbossedText;
class Group;
}  // namespace pk

namespace pimka {

struct Globals;

class EndScreen {
 public:
  EndScreen(pk::Engine& engine, const Globals& g) : engine_(engine), g_(g) {}

  // Builds the screen, hidden, in `view`.
  void create(pk::Group& view);

  // The lines of a won level: its time bonus, `seconds` x 5 = `bonus`.
  void setWin(int seconds, int bonus);
  // The lines of a game over: the longest streak and the record to beat.
  void setOver(int longestStreak, int highScore);
  // A beaten record replaces the figure line.
  void setRecord(bool win, int score);
  // The panel fades in over the level and the lines spring in after it; the title names
  // `level`. A win waits a second longer, for its fireworks.
  void show(bool win, int level);
  // The tap-to-continue line appears and throbs.
  void showExit();
  void hide();

  // The critter that the next level adds (made by `card`), with its "Unlocked!" line, hidden in
  // `view`.
  std::weak_ptr<pk::Group> unlock(pk::Group& view,
                                  const std::function<std::shared_ptr<pk::Group>()>& card);
  // The unlocked critter springs in at the front, or shrinks away.
  void popUnlocked(const std::weak_ptr<pk::Group>& unlocked);
  void dropUnlocked(const std::weak_ptr<pk::Group>& unlocked);

  pk::Group* group() const { return group_.get(); }
  pk::EmbossedText* title() const { return title_.get(); }
  pk::EmbossedText* headline() const { return headline_.get(); }
  pk::EmbossedText* secondLine() const { return second_.get(); }
  pk::EmbossedText* figureLine() const { return figureLine_.get(); }

 private:
  std::shared_ptr<pk::EmbossedText> text(pk::Group& parent, const std::string& words, float x,
                                         float y, float size, float r, float g, float b);
  void springIn(pk::DisplayObject& text, double delay, double time);
  void throb(const std::weak_ptr<pk::DisplayObject>& obj, bool up);

  pk::Engine& engine_;
  const Globals& g_;
  std::shared_ptr<pk::Group> group_, unlocked_;
  std::shared_ptr<pk::EmbossedText> title_, headline_, second_, figureLine_, exitText_;
};

}  // namespace pimka
