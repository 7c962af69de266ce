// The tilt maze, scene "maze": a random perfect maze that grows with the level (nEscena,
// 1..20), scaled to fill the screen, a ball in the top-left cell and a flag in the open exit
// of the bottom-right one. The child tilts the device (arrows, WASD or a stick on a desktop)
// or pulls the ball with a finger; ball and walls are physics bodies. Reaching the flag pays
// 100 hearts, marks the level done in VALORES4, opens the celebration and returns to the menu.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics.hpp"
#include "frame/game_scene.hpp"
#include "games/maze/maze_layout.hpp"
#include "games/maze/mazegenerator.hpp"

namespace pk {
class Group;
class Image;
class ImageButton;
class TouchDrag;
struct AccelerometerEvent;
}  // namespace pk

namespace pimka {

class TiltMaze : public GameScene {
 public:
  // Maze units: the maze group's own coordinates before it is scaled.
  static constexpr double kCell = maze_layout::kCell;
  static constexpr double kBallRadius = maze_layout::kBallRadius;
  // What a maze of nx x ny cells draws, in the maze group's units: from (kDrawnLeft,
  // kDrawnTop) to (nx * kCell + kDrawnRight, ny * kCell + kDrawnBottom), the flag at its
  // largest pulse included.
  static constexpr double kDrawnLeft = 13, kDrawnTop = 5, kDrawnRight = 108, kDrawnBottom = 50;
  static constexpr double kBallStartX = 102, kBallStartY = 104;
  static constexpr double kFlagReachSquared = 9216;  // 96 maze units
  static constexpr double kTile = maze_layout::kTile;
  // The world: design units per metre, and gravity per g of tilt (m/s²).
  static constexpr float kUnitsPerMetre = 30;
  static constexpr double kGravityPerG = 200;
  static constexpr float kDragMaxForce = 1000, kDragFrequency = 100, kDragDamping = 1;
  static constexpr int kHearts = 100;
  static constexpr double kFadeInMs = 500;
  static constexpr double kWinAfterMs = 1200;
  static constexpr double kMenuAfterMs = 7000;

  // The level's shape on a screen of visible size anchoT x altoT.
  struct Level {
    int factor = 0;  // visible width in percent of the visible height
    int nx = 0, ny = 0;
    int theme = 1;
    double scale = 1;  // of the maze group
  };
  // For little ones the maze starts at 8 x 6 cells (48), the same on every screen shape, and
  // grows by a row and a column every fourth level, up to 12 x 10 at level 20.
  static Level levelFor(int nEscena, double anchoT, double altoT, bool littleOnes = false);
  // Where a level's maze is drawn: its group's scale and origin.
  struct Placement {
    double scale, x, y;
  };
  static Placement placeMaze(const Level& level, const Area& safe, const Area& keepOut);

  explicit TiltMaze(App& app);
  ~TiltMaze() override;

  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- the game's steps ---
  void newgoals();  // the flag and its pulse
  void newball();   // the ball's picture at its start
  void bodyball();  // the ball's body and touch, and play begins
  void animate();   // one frame of play
  void onTilt(const pk::AccelerometerEvent& reading);
  void victoria();

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  const Level& level() const { return level_; }
  const MazeTable& walls() const { return walls_; }
  pk::Group* mazeGroup() const { return maze_.get(); }
  pk::Image* ball() const { return ball_.get(); }
  pk::Image* flag() const { return flag_.get(); }
  pk::Body ballBody() const { return ballBody_; }
  int wallPieces() const { return static_cast<int>(wallImages_.size()); }
  const std::vector<std::shared_ptr<pk::Image>>& backgroundTiles() const { return tiles_; }
  pk::ImageButton* homeButton() const { return home_.get(); }
  bool playing() const { return playing_; }
  bool flagTouched() const { return tocada_; }
  bool winPending() const;
  // The centre of cell (row, column) in maze units.
  static pk::Vec2 cellCentre(int row, int column);

  // A change of the screen's shape draws the same maze again, fitted to the new shape, with
  // the ball at the same place in it (so in the same cell), rolling on as it rolled. Not while
  // the maze fades in, nor once the flag is reached (the rebuild waits for play).
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // The ball as the display and the world held it when the screen changed shape.
  struct KeptBall {
    float x = 0, y = 0, rotation = 0;  // maze units, degrees
    pk::Vec2 velocity;                 // canvas units a second, at `scale`
    float spin = 0;                    // degrees a second
    double scale = 1;                  // the maze group's, then
    pk::Vec2 gravity;                  // the tilt's pull
    int bestWay = -1;
  };
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  void build();
  void buildWalls();
  void addWall(double rx, double ry, double rw, double rh, double ix, double iy, bool upright);
  void pulse();
  bool ballTouched(pk::TouchEvent& event);
  void stopPlay();
  // The way to the flag, for the how-to-play hand: steps left from each cell (-1 off the
  // maze), whether a side is open, and the cell the ball is in.
  void measureWay();
  int wayLeft(int col, int row) const;
  bool open(int col, int row, int dx, int dy) const;
  std::pair<int, int> ballCell() const;

  mazegenerator generator_;
  Level level_;
  int music_ = 1;
  MazeTable walls_;
  bool playing_ = false;
  bool tocada_ = false;
  std::vector<int> way_;
  int bestWay_ = -1;  // the fewest steps left the ball has reached
  std::unique_ptr<pk::TouchDrag> drag_;
  pk::TimerHandle winTimer_;
  pk::FrameHandle frame_;
  pk::InputHandle tilt_;

  std::shared_ptr<pk::Group> tilesLayer_, maze_, awardLayer_;
  std::vector<std::shared_ptr<pk::Image>> tiles_;
  std::vector<std::shared_ptr<pk::DisplayObject>> wallBodies_;
  std::vector<std::shared_ptr<pk::Image>> wallImages_;
  std::shared_ptr<pk::Image> ball_, flag_;
  pk::Body ballBody_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
