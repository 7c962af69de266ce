// The maker's logo scene "miravo": a sky scrolling behind rising glows, the maker's second
// brand in the corner, and the logo assembled from nine flying pieces over its white plate,
// with three glints, to the logo jingle. Start-up's 6000 ms timer leaves it for the splash.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/app_scene.hpp"

namespace pk {
class Image;
}

namespace pimka {

class LogoScene : public AppScene {
 public:
  static constexpr int kPieces = 9;
  static constexpr int kGlows = 20;
  static constexpr double kPieceStepMs = 170;  // piece n starts 170 * n ms after "did show"
  static constexpr double kFlyMs = 600;
  static constexpr double kScaleLagMs = 150;  // the squash relaxes 150 ms after the flight starts

  // Where piece n (1..9) flies in from: an x for the pieces that come from the side, a y for
  // those that come from above or below.
  struct FlyFrom {
    bool horizontal;
    float value;
  };
  static FlyFrom flyFrom(int n);

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- what the view holds (tests look; valid while the view exists) ---
  pk::Image* piece(int n) const { return pieces_.at(static_cast<size_t>(n - 1)).get(); }
  pk::Image* plate() const { return plate_.get(); }
  pk::Image* glint(int n) const { return glints_.at(static_cast<size_t>(n - 1)).get(); }
  pk::Image* sky(int n) const { return skies_.at(static_cast<size_t>(n - 1)).get(); }
  const std::vector<std::shared_ptr<pk::Image>>& glows() const { return glows_; }

 private:
  void flyIn();

  std::array<std::shared_ptr<pk::Image>, 2> skies_;
  std::vector<std::shared_ptr<pk::Image>> glows_;
  std::shared_ptr<pk::Image> plate_;
  std::array<std::shared_ptr<pk::Image>, kPieces> pieces_;
  std::array<std::shared_ptr<pk::Image>, 3> glints_;
};

}  // namespace pimka
