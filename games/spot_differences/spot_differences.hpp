// Spot the differences, scene "diferencias": two copies of one picture side by side, twenty
// small objects each drawn on only one of them; the child taps each difference on either
// picture. Every find pays 10 hearts, the twentieth wins the level (marked done in VALORES2),
// opens the celebration and goes back to the menu. The level is nEscena, 1..20; the objects
// and their places come from difs_layout.hpp.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/game_scene.hpp"

namespace pk {
class EmbossedText;
class Group;
class Image;
class ImageButton;
}  // namespace pk

namespace pimka {

class SpotDifferences : public GameScene {
 public:
  static constexpr int kDifferences = 20;  // every level
  static constexpr int kFirstId = 2;       // child positions 2..21 of a picture group
  static constexpr int kLastId = kFirstId + kDifferences - 1;
  static constexpr int kHeartsPerFind = 10;
  static constexpr double kPictureScale = 0.99;  // the most; a screen may show them smaller
  static constexpr double kPulseScale = 1.05;    // where a wrong tap's pulse starts, at 0.99
  static constexpr double kPictureGap = 24;      // between the two pictures
  static constexpr double kHintEveryMs = 15000;
  static constexpr double kWinAfterMs = 500;
  static constexpr double kMenuAfterMs = 8000;
  static constexpr float kHiddenAlpha = 0.01f;
  enum Side { Left = 0, Right = 1 };

  explicit SpotDifferences(App& app) : GameScene(app) {}

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;

  // Builds and starts level nEscena: music, both pictures with their objects, a new split.
  void nuevaPartida();
  // Adds level nEscena's twenty objects to a picture group, 20 down to 1, at their centres in
  // picture pixels. Throws std::out_of_range for a level outside 1..20.
  void cargaObjetos(pk::Group& group);
  // The win: sounds, the level marked done and saved, the celebration, the menu 8 s later.
  void victoria();
  // The star burst of a find and the burst of a hint, at a point of the canvas.
  void CirculoEstrellas(double x, double y);
  void CirculoPistas(double x, double y);

  // A change of the screen's shape sets the level up again for the new shape with the same
  // split and music (the level's draws made again) and the differences found, in their order,
  // ringed again. Not once the last one is found.
  bool keepsLevel() const override;
  std::any keepProgress() override;
  void restoreProgress(const std::any& progress) override;

  // Where the two pictures go: their scale, centres and the middle of the pair, fitted into
  // the safe area right of the home button's corner.
  struct PicturePlaces {
    double scale = kPictureScale, leftX = 0, rightX = 0, middle = 0, y = 0;
  };
  static PicturePlaces placePictures(const Area& safe, const Area& keepOut, double centreX);

  // --- what the level holds now (tests and tools look; valid while the view exists) ---
  double pictureScale() const { return pictureScale_; }
  // The middle of the gap between the pictures: a tap left of it pulses the left picture.
  double middle() const { return middle_; }
  pk::Image* background() const { return background_.get(); }
  pk::Group* picture(Side side) const { return pictures_[side].get(); }
  // The copy of difference `id` (2..21) on one side.
  pk::Image* copy(Side side, int id) const;
  bool tocada(int id) const { return tocada_.at(static_cast<size_t>(id - kFirstId)); }
  // The child positions in their shuffled order: the first ten show on the left.
  const std::vector<int>& order() const { return order_; }
  int found() const { return found_; }
  bool playing() const { return playing_; }
  pk::Group* badge() const { return badge_.get(); }
  pk::EmbossedText* badgeText() const { return badgeText_.get(); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  // The rings round the found differences, in the order they were found.
  const std::vector<std::shared_ptr<pk::Image>>& rings() const { return rings_; }
  bool hintPending() const;
  bool winPending() const;
  // The difference a hint would point at now (0 when every one is found).
  int hintChoice() const;

 private:
  // The home button's place and look, for its keep-out before it is added.
  HomeButton homeOptions();
  void differenceTouched(Side side, int id, pk::TouchEvent& event);
  bool wrongTap(pk::TouchEvent& event);
  void pulse(Side side);
  void hint();
  void startHintTimer();
  // The ring round a found difference, springing in or (a rebuild) at once.
  void ring(int id, bool animate);
  // A difference found on `side`: no second touch there, the count goes down.
  void markFound(Side side, int id);
  void showRemaining();

  // --- the level ---
  std::vector<int> order_;
  std::array<bool, kDifferences> tocada_{};
  int found_ = 0;
  std::vector<std::pair<Side, int>> foundIds_;  // the finds, in their order
  bool playing_ = false;
  pk::TimerHandle hintTimer_, winTimer_;

  // --- the view ---
  std::shared_ptr<pk::Image> background_;
  double pictureScale_ = kPictureScale;
  double middle_ = 480;  // of the pair of pictures
  std::array<std::shared_ptr<pk::Group>, 2> pictures_;
  std::shared_ptr<pk::Group> badge_;
  std::shared_ptr<pk::EmbossedText> badgeText_;
  std::shared_ptr<pk::ImageButton> home_;
  std::vector<std::shared_ptr<pk::Image>> rings_;
};

}  // namespace pimka
