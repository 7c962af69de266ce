// The mechanism the four shape games share: figures of the figure pool dragged one at a time
// from the middle of the screen onto their targets on a grid. It holds the scene's look (the
// background, the side frames, the home button), the sounds loaded with the scene, the turn's
// music, the grid's layout, the targets fading in, the piece presented at the middle, the drag
// and snap, the award at a snap and the hand-over to the next game of the shape cycle. A game
// passes its values as a ShapeGameTable and writes only its own turn, targets and snap.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/drag_snap.hpp"
#include "frame/figure_piece.hpp"
#include "frame/game_scene.hpp"

namespace pk {
class DisplayObject;
class Group;
class ImageButton;
}  // namespace pk

namespace pimka {

// When the turn's music and jingle start.
enum class TurnMusic {
  MusicThenJingle,  // the level music, then a jingle over it
  JingleThenMusic,  // a jingle, then the music streamed beside it
  OncePerVisit,     // the music once when the scene appears; no jingle
};

struct ShapeGameSounds {
  std::string grab, wrong, present, pop;
  std::vector<std::string> snapped;  // at every snap, in this order
  std::vector<std::string> win;      // at the win, in this order
  std::string button = "mp3/button.mp3";
  // One of prefix + k + ".mp3", k in 1..count, drawn at random: the turn's jingle, or, in
  // shadows, the sound of every correct turn.
  std::string seriesPrefix = "mp3/positive";
  int seriesCount = 5;
};

struct ShapeGameTable {
  std::string background;
  bool sideFramesOnlyWhenWide = false;  // only where LEFT < -60 leaves room for them
  ShapeGameSounds sounds;
  TurnMusic music = TurnMusic::MusicThenJingle;
  // The turn's step order: the figure order drawn before the music and jingle, or after.
  bool layoutBeforeMusic = false;
  double sideMargin = 0;  // canvas units kept clear left and right of the grid
  // The grid's bottom-left cell would reach the home button: the grid starts right of the
  // button's keep-out (the left margin grows to its width).
  bool gridClearsHomeColumn = false;
  // Target i of the turn fades in from delay fadeDelayBase + fadeDelayStep * i over fadeMs.
  double fadeDelayBase = 50, fadeDelayStep = 100, fadeMs = 800;
  FigurePieceLook pieceLook;
  Presentation presentation;
  // At a snap: the heart award before the sparkles (else after), saving the profile or not.
  int heartsPerPiece = 5;
  bool awardBeforeSparkles = false;
  bool saveAfterAward = false;
  SparkleRing ring;  // CirculoEstrellas
};

class ShapeGame : public GameScene {
 public:
  static constexpr double kHandOverMs = 7000;
  static constexpr int kFigures = 99;

  ShapeGame(App& app, const ShapeGameTable& table) : GameScene(app), table_(table) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // The steps of a game, named as the console and the tests know them.
  virtual void nuevoturno() = 0;
  virtual void nuevacosa() = 0;
  virtual void victoria() = 0;
  // The sparkles of a snap round (x, y): the table's ring unless a game draws its own.
  virtual void CirculoEstrellas(double x, double y);

  // --- what the turn holds (tests look; valid while the view exists) ---
  // The piece being presented (its group is null before the first).
  const FigurePiece& piece() const { return piece_; }
  const DragSnap* drag() const { return drag_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }

 protected:
  const ShapeGameTable& table() const { return table_; }
  // The point where pieces are presented: the middle of the design canvas.
  pk::Vec2 centre() const;
  // Where the next piece is presented (and flies back to): the middle unless a game keeps it
  // clear of its targets.
  virtual pk::Vec2 presentationPoint() const { return centre(); }
  // How the piece just made at the presentation point grows in and rests: the table's, unless
  // a game rests it smaller where its targets stand close.
  virtual Presentation presentationOf(const FigurePiece&) const { return table_.presentation; }

  // The turn's music and jingle as the table orders them (nothing for OncePerVisit).
  void turnMusic();
  // One sound of the table's series, while sound is on.
  void playFromSeries();
  // The cell centres of a rows x columns grid across the visible screen, row by row.
  void layOutCells(int rows, int columns);
  // The grid's left margin: the table's side margin, or the home button's keep-out when the
  // table asks the grid to clear it.
  double gridLeftMargin() const;
  pk::Vec2 cellAt(int i) const { return positions_.at(static_cast<size_t>(i - 1)); }
  // figures_ := 1..kFigures shuffled.
  void newFigureOrder();
  // The last turn's board and drag gone, a fresh board on the view, no piece.
  pk::Group& newBoard();
  // Places a target of the turn at cell i, at the grid's scale.
  void placeAtCell(pk::DisplayObject& target, int i, double scale) const;
  // The targets (null entries stand for empty cells) fade in one after another, a pop as
  // each starts; the end of the last brings nuevacosa.
  void fadeInTargets(const std::vector<std::shared_ptr<pk::DisplayObject>>& targets);
  // The turn's drag: a grab sound and the piece held at rest, the snap to pieceSnapped, the
  // return home with the wrong sound.
  void newDrag(double snapRadius);
  // Figure k as the piece for `target`, growing in at the middle; `grown` runs when it has.
  void presentFigure(int k, int target, double scale, std::function<void()> grown = nullptr);
  // The piece of a level laid out again for a new screen shape: figure k waiting at the
  // presentation point as presentFigure leaves it once grown (at rest, pulsing), no sound.
  void presentFigureAtRest(int k, int target, double scale);
  // Figure k as a piece already lying on `target` at `at` (a level laid out again): in the
  // board, without its shadow, counted placed by the drag.
  FigurePiece placedFigure(int k, int target, pk::Vec2 at, double scale);
  // The piece now presented goes to `at` (the board's coordinates): what the how-to-play
  // hand shows while the piece waits.
  void demoTo(pk::Vec2 at);
  // The look of the piece for figure k: the table's unless a game varies it by figure.
  virtual FigurePieceLook pieceLook(int k) const;
  // The piece has snapped onto `target`.
  virtual void pieceSnapped(int target) = 0;
  // What every snap does at `at`: the award and the sparkles, the piece's shadow gone, the
  // snap's sounds.
  void celebrateSnap(pk::Vec2 at);
  // The celebration, and kHandOverMs later the next game of the shape cycle.
  void handOver();

  std::vector<pk::Vec2> positions_;
  std::vector<int> figures_;  // the turn's figure order
  FigurePiece piece_;
  std::unique_ptr<DragSnap> drag_;
  pk::TimerHandle nextTimer_, handOverTimer_;
  std::shared_ptr<pk::Group> board_;  // the targets, then the piece above them
  std::shared_ptr<pk::ImageButton> home_;

 private:
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homePlace() const;
  const ShapeGameTable& table_;
  pk::Vec2 demoTo_{};
};

}  // namespace pimka
