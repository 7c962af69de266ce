// Find the figure, scene "findwhat": a heap of small figures is thrown into a walled box by
// the physics world and freezes after four seconds; the magnifier shows one figure at a time
// and the child taps it in the heap. Enough finds win the round: the heap falls out of the
// screen, the celebration pays, and a larger round follows with nivel one higher (up to 20).
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "frame/game_scene.hpp"

namespace pk {
class Circle;
class Group;
class Image;
class ImageButton;
class Rect;
}  // namespace pk

namespace pimka {

class FindFigure : public GameScene {
 public:
  static constexpr int kHeartsPerFind = 10;
  static constexpr double kCelebrationAfterMs = 1500;
  static constexpr double kCelebrationFadeMs = 300;
  static constexpr double kNextRoundMs = 7000;
  static constexpr double kWaitForCelebrationMs = 100;

  enum class State { Idle, Thrown, Searching, Found, Won };

  explicit FindFigure(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  void nuevaPartida();
  void victoria();
  void CirculoEstrellas(double x, double y);
  void CirculoPistas(double x, double y);

  // --- what the round holds (tests, tools and the benchmark look) ---
  State state() const { return state_; }
  const std::vector<std::shared_ptr<pk::Image>>& heap() const { return heap_; }
  const std::vector<int>& targets() const { return targets_; }
  int currentTarget() const { return current_; }  // 0: no target yet
  // The figure of the heap that is the current target (null when there is none).
  pk::Image* targetFigure() const;
  pk::Group* targetPicture() const { return targetPicture_.get(); }
  pk::Group* figureLayer() const { return figureLayer_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  pk::Image* magnifier() const { return lupa_.get(); }
  pk::Rect* floor() const { return floor_.get(); }
  pk::Rect* ceiling() const { return ceiling_.get(); }
  bool hintPending() const;
  bool roundPending() const;
  int music() const { return music_; }

  // A change of the screen's shape lays the round in play out again for the new shape: the
  // same heap frozen where it lay, each figure's place carried from the old box into the new
  // one (kept clear of the walls, the magnifier and the home button), the figures found so
  // far gone, the target in the magnifier and the hint's wait as they were. Only while the
  // child searches a frozen heap: not during the throw (the heap is still moving and lands
  // only where the old box let it), nor while a found figure shrinks away, nor from the win.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // A figure of the heap for `number` at (x, y), its body of `radius`, its touch.
  std::shared_ptr<pk::Image> addFigure(int number, double x, double y, double radius);
  // The current target's picture in the magnifier, springing in or (a rebuilt round) at rest.
  void showTarget(bool springIn);
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  void buildWorld();
  void roundAfterCelebration();
  void nextTarget();
  void figureTouched(const std::shared_ptr<pk::Image>& figure);
  void startHint();
  void hint();
  void breathe(const std::weak_ptr<pk::DisplayObject>& obj, float a, float b, bool first);
  pk::Body addStatic(const std::shared_ptr<pk::DisplayObject>& obj, pk::BodyShape shape,
                     float radius, float bounce);

  State state_ = State::Idle;
  int music_ = 0;
  std::vector<int> numbers_;
  std::vector<std::shared_ptr<pk::Image>> heap_;
  std::vector<int> targets_;
  int current_ = 0;
  double scale_ = 0.41;
  double radius_ = 0;  // the heap's bodies
  double hintDueAt_ = 0;
  pk::TimerHandle roundTimer_, phaseTimer_, hintTimer_;

  std::shared_ptr<pk::Group> staticLayer_, figureLayer_, targetPicture_;
  std::shared_ptr<pk::Rect> left_, right_, ceiling_, floor_;
  std::shared_ptr<pk::Circle> disc_;
  std::shared_ptr<pk::Rect> guard_;  // over the home button's keep-out
  float guardY_ = 0;
  std::shared_ptr<pk::Image> lupa_;
  std::shared_ptr<pk::ImageButton> home_;
  float ceilingY_ = 0, floorY_ = 720;
};

}  // namespace pimka
