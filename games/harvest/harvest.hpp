// Harvest in one line, scene "oneline": a field of hedges and plants; the child drags the
// basket from cell to neighbouring cell and must collect every plant in one path, never
// entering a cell twice; the last step can be undone by dragging back. A full basket pays 50
// hearts through the celebration, the level is kept in LEVELS and the next of the 224 levels
// of "oneline/niveles.csv" follows.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/game_scene.hpp"
#include "games/harvest/harvest_field.hpp"
#include "games/harvest/leecsv.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class Rect;
class Text;
}  // namespace pk

namespace pimka {

class Harvest : public GameScene {
 public:
  static constexpr int kLevels = 224;
  static constexpr int kWinHearts = 50;
  static constexpr double kWinAfterMs = 1000;
  static constexpr double kNextLevelMs = 7000;
  static constexpr double kTutorialMs = 3500;
  static constexpr const char* kInstructions[7] = {
      "Recoge las plantas sin pasar dos veces por el mismo sitio",
      "Collect the plants without going over the same spot twice",
      "Ramasse les plantes sans passer deux fois au même endroit",
      "Raccogli le piante senza passare due volte per lo stesso posto",
      "Colha as plantas sem passar duas vezes pelo mesmo lugar",
      "Собери растения, не проходя дважды по одному месту",
      "Sammle die Pflanzen ein, ohne zweimal über dieselbe Stelle zu gehen"};

  explicit Harvest(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // Builds and starts the level after the last one won. A level the file does not give, or
  // one without a start cell or plants, is named on the console and passed over; with no
  // playable level at all the game goes back to the menu.
  void NuevoNivel();
  void victoria();

  // The cell under a board point (rows and columns from 1; ties go to the upper row and the
  // left column).
  FieldCell cellAt(double x, double y) const;
  // The centre of a cell on the board (the board group sits at the canvas centre).
  pk::Vec2 cellCentre(FieldCell c) const;

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  int currentLevel() const { return level_; }
  int plantKind() const { return plantKind_; }
  bool Jugando() const { return jugando_; }
  double cellSize() const { return cell_; }
  double frameScale() const { return frameScale_; }
  const HarvestField& field() const { return field_; }
  pk::Group* board() const { return board_.get(); }
  pk::Image* frame() const { return frame_.get(); }
  pk::Group* basket() const { return basket_.get(); }
  pk::Image* fullBasket() const { return full_.get(); }
  pk::Image* emptyBasket() const { return empty_.get(); }
  pk::Group* pathDrawing() const { return drawing_.get(); }
  // The plant group of a cell (null for any other cell).
  pk::Group* plantAt(FieldCell c) const;
  pk::EmbossedText* counter() const { return counter_.get(); }
  pk::Image* tutorial() const { return tutorial_.get(); }
  pk::Text* tutorialText() const { return tutorialText_.get(); }
  bool winPending() const;

  // A change of the screen's shape lays the field out again for the new shape with the path
  // walked so far: the plants collected, the basket on its cell, the path drawn. A drag under
  // way ends there (the basket already stands on a cell); the finger takes it up again. Not
  // from the last plant to the next level (the win cannot be resumed).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // What a rebuild keeps of the level in play.
  struct Walked {
    int level = 0;
    int plantKind = 0;
    std::vector<FieldCell> path;
    std::vector<FieldCell> putBack;  // plants a step back put back (drawn at full size)
    double tutorialLeftMs = 0;
  };
  bool basketTouched(pk::TouchEvent& e);
  void collect(FieldCell c);
  // A collected plant's cell: the harvested ground instead of the plant.
  void showHarvested(FieldCell c);
  void stepBack(FieldCell from, FieldCell to);
  void drawPath();
  void pulse();
  // The tutorial picture over the field, fading out after `holdMs`.
  void showTutorial(double holdMs = kTutorialMs);

  leecsv reader_{nullptr, nullptr};
  int level_ = 1;
  int plantKind_ = 0;  // advanced before every level: the first level of a run uses kind 1
  bool jugando_ = false;
  HarvestField field_;
  double cell_ = 80, scale_ = 1, frameScale_ = 1;
  pk::Vec2 grabbedAt_{};   // the basket's place when the finger came down
  FieldCell lastWrong_{};  // the last cell a wrong step was answered on, this touch
  int grabTouch_ = -1;     // the finger that took the basket up, -1 while none
  double tutorialEndsAt_ = 0;
  std::optional<DemoMove> demoMove() const;
  pk::TimerHandle winTimer_, nextTimer_;

  std::shared_ptr<pk::Image> frame_, full_, empty_, tutorial_;
  std::shared_ptr<pk::Group> board_, basket_, drawing_;
  std::vector<std::vector<std::shared_ptr<pk::Group>>> plants_;  // [row - 1][column - 1]
  std::shared_ptr<pk::EmbossedText> counter_;
  std::shared_ptr<pk::Rect> tutorialCover_;
  std::shared_ptr<pk::Text> tutorialText_;
};

}  // namespace pimka
