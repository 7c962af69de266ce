// The hidden-object search, scene "findit": a wide panorama scrolls sideways in a window right
// of a side bar holding five round close-ups, each cut out of the panorama around one hidden
// detail; the child scrolls, finds a detail and taps it. A found close-up leaves the bar and a
// new one comes in at the top, until only five details of the level remain unfound. Each find
// pays 10 hearts; the find that leaves five wins the level (marked done in VALORES1), opens the
// celebration and goes back to the menu. The level is nEscena, 1..20; the spots come from
// findit_spots.hpp, from which the panoramas are drawn too.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/game_scene.hpp"

namespace pk {
class Circle;
class Group;
class Image;
class ImageButton;
class ScrollView;
}  // namespace pk

namespace pimka {

class HiddenObjects : public GameScene {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kLeftUnfound = 5;  // the level is won when only this many are left
  static constexpr int kHeartsPerFind = 10;
  static constexpr double kBarInset = 90;      // the bar's x from LEFT
  static constexpr double kWindowInset = 180;  // the scroll window's left edge from LEFT
  static constexpr double kSlotX = -12;        // a slot's centre in the bar
  static constexpr double kSlotStep = 112, kSlotTop = -20;  // slot k at y = k * 112 - 20
  static constexpr double kRingRadius = 47;
  static constexpr double kPanMs = 2000;
  static constexpr double kSlideMs = 800;
  static constexpr double kMenuAfterMs = 8000;
  // A touch that moves further than this (canvas units) is a scroll, never a tap.
  static constexpr float kScrollSlop = 5;

  struct CloseUp {
    int id = 0;   // the spot's number in the level's list, from 1
    int pos = 0;  // its slot, 1 (top) to 5
    std::shared_ptr<pk::Group> group;
  };

  explicit HiddenObjects(App& app);

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // Starts the level built at create: music, the opening pan, a fresh queue, the full bar.
  void nuevonivel();
  // The spot list of level nEscena (a level outside 1..20 reads as level 1, said on the console).
  void cargaObjetos();
  // Takes the next spot of the queue into the bar at `slot` (1..5).
  void nuevoObjetivo(int slot);

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  int level() const { return level_; }
  int spotCount() const { return static_cast<int>(spots_.size()); }
  // Spot `id` (1..N) in panorama pixels.
  pk::Vec2 spot(int id) const;
  // Where spot `id` is on the canvas now (its panorama place plus the scroll offset).
  pk::Vec2 spotOnScreen(int id) const;
  pk::Circle* disc(int id) const;
  bool discFound(int id) const { return found_.at(static_cast<size_t>(id - 1)); }
  const std::vector<CloseUp>& bar() const { return bar_; }
  bool inBar(int id) const;
  const std::vector<int>& queue() const { return queue_; }
  int queuePosition() const { return queuePos_; }
  int foundCount() const { return foundCount_; }
  bool input() const { return input_; }
  bool won() const { return won_; }
  int musicTrack() const { return musicTrack_; }
  pk::ScrollView* window() const { return window_.get(); }
  pk::Group* effects() const { return effects_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  bool hintPending() const;
  bool menuPending() const;
  // The window's visible span on the canvas, left and right edge.
  double windowLeft() const;
  double windowRight() const;
  // Where the last hint burst went (for tests), once one has fired.
  std::optional<pk::Vec2> lastHintAt() const { return lastHintAt_; }

  // A change of the screen's shape lays the level in play out again for the new shape: the
  // same panorama scrolled to the same place, the found spots marked, the bar asking for the
  // same close-ups in the same slots, the queue going on where it stood and a hint on its way
  // still coming. Not while a find plays out (its close-up is leaving the bar and its
  // successor not yet drawn) nor once the level is won.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  bool panoramaTouched(pk::TouchEvent& e);
  void judgeTap(pk::Vec2 canvasPoint);
  std::optional<DemoMove> demoMove() const;
  void spotFound(int id, size_t barIndex);
  void wrongTap();
  void hint();
  void victoria();
  // A found spot's disc marked, springing in or (a rebuild) at once.
  void markDisc(int id, bool animate);
  // A close-up of spot `id` in the bar at slot `pos` (1..5), at its place.
  CloseUp& addCloseUp(int id, int pos);
  void startHintTimer(double delayMs);
  void sparkles(double x, double y);
  double slotY(int slot) const { return slot * kSlotStep + kSlotTop; }

  // --- kept for the whole run ---
  int musicTrack_ = 0;  // 0 until the first level picks its start

  // --- the level ---
  int level_ = 1;
  std::vector<pk::Vec2> spots_;
  std::vector<bool> found_;
  std::vector<int> queue_;
  int queuePos_ = 0;
  int foundCount_ = 0;
  bool input_ = false;
  bool won_ = false;
  std::vector<CloseUp> bar_;
  pk::TimerHandle hintTimer_, menuTimer_;
  double hintDueAt_ = 0;  // the clock's time the pending hint fires
  double panEndsAt_ = 0;  // the clock's time the opening pan reaches the left end
  std::optional<pk::Vec2> lastHintAt_;
  struct Touch {
    int id = -1;
    pk::Vec2 start;
  };
  std::optional<Touch> touch_;

  // --- the view ---
  std::shared_ptr<pk::ScrollView> window_;
  std::shared_ptr<pk::Group> panorama_;
  std::shared_ptr<pk::Image> picture_;
  std::vector<std::shared_ptr<pk::Circle>> discs_;
  std::shared_ptr<pk::Group> sideBar_;
  std::shared_ptr<pk::Group> effects_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
