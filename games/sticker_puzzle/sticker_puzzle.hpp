// The sticker picture puzzle, scene "sticks": a small model picture at the upper left shows a
// scene with its ten stickers; a large copy at the right has none. The stickers are offered one
// at a time, each with a look-alike variant, on two white discs below the model, and the child
// drags the right one onto its place. Each sticker placed pays 10 hearts; the tenth wins the
// level (marked done in VALORES3), opens the celebration and goes back to the menu. The level
// is nEscena, 1..20; the stickers and their places come from sticks_layout.hpp.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"
#include "frame/drag_snap.hpp"
#include "frame/game_scene.hpp"

namespace pk {
class Circle;
class Group;
class Image;
class ImageButton;
}  // namespace pk

namespace pimka {

class StickerPuzzle : public GameScene {
 public:
  static constexpr int kStickers = 10;
  static constexpr int kFirstSticker = 2;  // children 2..11 of a picture group
  static constexpr int kLastSticker = kFirstSticker + kStickers - 1;
  static constexpr int kVariantOffset = 10;  // the variant of child c is child c + 10
  static constexpr int kHeartsPerSticker = 10;
  static constexpr double kPlayScale = 0.95;
  // The model keeps its proportions: one scale both ways, small enough to leave the discs free.
  static constexpr double kModelScale = 0.75;
  static constexpr double kWidestLeft = -160;  // the pictures spread no wider than on 16:9
  static constexpr double kDiscRadius = 60;
  static constexpr double kSnapDistance = 24;
  static constexpr double kFirstPairMs = 1700;
  static constexpr double kNextPairMs = 1600;
  static constexpr double kWinAfterMs = 500;
  static constexpr double kHintAfterMs = 20000;
  static constexpr double kMenuAfterMs = 8000;
  // The gap kept between the home button and the left disc.
  static constexpr double kButtonGap = 6;

  explicit StickerPuzzle(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  // The frame's clean-up; once hidden, the drag lets go of the pieces of the released view.
  void hide(pk::ScenePhase phase) override;

  // Builds and starts level nEscena: music, the model with its stickers coming in, the play
  // picture with its hidden pieces, a new sticker order.
  void nuevaPartida();
  // Adds level nEscena's twenty pictures to a picture group at their centres in picture pixels
  // (stickers 10..1, then variants 10..1). A level outside 1..20 reads as level 1 (said on the
  // console).
  void cargaObjetos(pk::Group& group);
  // Offers the next pair, or starts the win after the tenth.
  void nuevacosa();
  // The win: sounds, the level marked done and saved, the celebration, the menu 8 s later.
  void victoria();
  void CirculoEstrellas(double x, double y);
  void CirculoPistas(double x, double y);

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  int level() const { return level_; }
  pk::Group* model() const { return model_.get(); }
  pk::Group* playPicture() const { return play_.get(); }
  // Child `c` (2..21) of the play picture or of the model.
  pk::Image* piece(int c) const;
  pk::Image* modelPiece(int c) const;
  const std::vector<int>& order() const { return order_; }
  int pair() const { return pair_; }
  // The sticker (child) of the pair on offer, 0 before the first and after the tenth.
  int currentSticker() const;
  // A sticker's target in the play picture's coordinates.
  pk::Vec2 target(int c) const;
  // The two disc centres on the canvas, and the homes of the pieces on them in play-picture
  // coordinates.
  pk::Vec2 discCentre(int k) const { return discCentres_.at(static_cast<size_t>(k)); }
  pk::Vec2 home(int k) const;
  pk::Circle* disc(int k) const { return discs_.at(static_cast<size_t>(k)).get(); }
  int placedCount() const { return placed_; }
  DragSnap* dragSnap() const { return drag_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  bool hintPending() const;
  bool nextPending() const;
  bool menuPending() const;

  // A change of the screen's shape lays the level out again for the new shape: both pictures
  // placed for it, the stickers placed so far on their places, the pair on offer on the same
  // discs (a piece in the child's hand or flying home is back on its disc), the model's
  // stickers all shown, the next pair and the hint due when they were. Not from the tenth
  // sticker's win on: the win and the way back to the menu cannot be resumed.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

 private:
  // Both pictures of level nEscena with their pieces, placed and sized for the shape in use;
  // the play picture's pieces hidden, the model's variants too.
  void buildPictures();
  // The level's drag: a sticker snaps onto its place, a variant flies home.
  void makeDrag();
  // The pair of `pair_` on the discs (the sticker on the left one when stickerLeft_), growing
  // in or (a rebuilt level) at rest.
  void offerPair(bool growIn);
  // nextTimer_ and hintTimer_, armed `delayMs` from now (their due times kept for a rebuild).
  void armNext(double delayMs);
  void armHint(double delayMs);
  // The visible left edge the pictures are spread by.
  double spreadLeft() const;
  void placed(int sticker);
  void hint();
  void breathe(pk::Image* piece);

  // --- the level ---
  int level_ = 1;
  std::vector<int> order_;
  int pair_ = 0;
  int placed_ = 0;
  bool stickerLeft_ = true;  // the pair on offer has its sticker on the left disc
  int musicTrack_ = 0;
  double nextDueAt_ = 0, hintDueAt_ = 0;
  std::unique_ptr<DragSnap> drag_;
  pk::TimerHandle nextTimer_, menuTimer_, hintTimer_;

  // --- the view ---
  std::shared_ptr<pk::Group> model_, play_;
  std::array<pk::Vec2, 2> discCentres_{};
  std::array<std::shared_ptr<pk::Circle>, 2> discs_;
  std::shared_ptr<pk::ImageButton> home_;
};

}  // namespace pimka
