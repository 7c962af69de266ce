// Dot-to-dot in one stroke, scene "drawline": a figure of dots joined by faint guide lines;
// the child draws over every line in one stroke, sliding from dot to dot along lines not yet
// drawn. Lifting the finger erases the stroke. A finished figure pays 55 + 2 x its number in
// hearts through the celebration, the level is kept in LEVELS and the next figure follows.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/timer/frame_listeners.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/game_scene.hpp"
#include "games/dot_to_dot/dot_to_dot_levels.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class ImageButton;
class Line;
class Text;
}  // namespace pk

namespace pimka {

class DotToDot : public GameScene {
 public:
  static constexpr double kHitRadius = 50;  // a point is on a dot within this
  static constexpr int kWinHearts = 50;     // paid on top of the stroke's 5 + 2 x level
  static constexpr double kWinAfterMs = 1200;
  static constexpr double kNextLevelMs = 7000;
  static constexpr double kInstructionMs = 3500;
  static constexpr const char* kInstructions[7] = {
      "Une los puntos sin pasar dos veces por el mismo sitio",
      "Connect the dots without going over the same spot twice",
      "Relie les points sans passer deux fois au même endroit",
      "Unisci i punti senza passare due volte per lo stesso posto",
      "Ligue os pontos sem passar duas vezes pelo mesmo lugar",
      "Соедини точки, не проходя дважды по одному месту",
      "Verbinde die Punkte, ohne zweimal über dieselbe Stelle zu gehen"};

  explicit DotToDot(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // Builds and starts the current level.
  void NuevoNivel();
  // The figure is complete: sounds, LEVELS, the celebration, the next level 7 s later.
  void victoria();

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  int levelCount() const { return static_cast<int>(levels_.size()); }
  int currentLevel() const { return level_; }
  const DrawLevel& level() const { return levels_.at(static_cast<size_t>(level_ - 1)); }
  bool accepting() const { return accepting_; }
  int currentDot() const { return currentDot_; }
  int drawnLines() const;
  // The canvas point of dot n (from 1) of the current level.
  pk::Vec2 dotPoint(int n) const;
  pk::Image* flare() const { return flare_.get(); }
  pk::Image* arrow() const { return arrow_.get(); }
  pk::Group* segments() const { return drawn_.get(); }
  pk::Group* stars() const { return stars_.get(); }
  pk::Group* board() const { return board_.get(); }
  pk::EmbossedText* counter() const { return counter_.get(); }
  pk::Text* instruction() const { return instruction_.get(); }
  bool flareTurning() const { return static_cast<bool>(turning_); }
  bool winPending() const;

  // A change of the screen's shape lays the figure out again with the stroke under way: the
  // lines drawn so far, the dot it stands on and the finger drawing it, which goes on drawing
  // after the rebuild (a lift still erases it). Not from the figure's last line to the next
  // figure (the win and the celebration cannot be resumed).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // What a rebuild keeps of the figure in play.
  struct Stroke {
    int level = 0;
    std::vector<bool> drawn;  // per guide line
    int currentDot = 0;
    int touch = -1;
    double instructionLeftMs = 0;  // the first figure's sentence, still to be read
  };
  // The first figure's sentence over the board, fading out after `holdMs`.
  void showInstruction(double holdMs);
  // The drawn segment over a guide line.
  void addSegment(int a, int b);
  bool touched(pk::TouchEvent& e);
  void began(pk::TouchEvent& e);
  void moved(pk::TouchEvent& e);
  void ended();
  // The last dot in list order within the hit radius of (x, y), or 0.
  int dotAt(float x, float y) const;
  void tryLink(int a, int b);
  void popFlareOn(int dot, double ms);
  void startTurning();
  void stopTurning();
  void clearRubberBand();

  std::vector<DrawLevel> levels_;
  int level_ = 1;
  bool accepting_ = false;
  int currentDot_ = 0;
  int dotUnder_ = 0;
  int rejectedDot_ = 0;   // the dot a rejected link was tried onto, while the finger stays on it
  int strokeTouch_ = -1;  // the finger that owns the stroke, -1 while none
  int starColour_ = 1;
  double instructionEndsAt_ = 0;  // when the sentence starts to fade (virtual ms)
  pk::TimerHandle winTimer_, nextTimer_;
  pk::FrameHandle turning_;

  std::shared_ptr<pk::Image> backdrop_, flare_, arrow_, plate_;
  std::shared_ptr<pk::Group> board_, guides_, drawn_, stars_;
  std::vector<std::shared_ptr<pk::Image>> starImages_;
  std::shared_ptr<pk::Line> rubberBand_;
  std::shared_ptr<pk::EmbossedText> counter_;
  std::shared_ptr<pk::Text> instruction_;
};

}  // namespace pimka
