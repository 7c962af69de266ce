// The title splash "splash": the fairground picture with its ground, chicks, flowers, drifting
// clouds and butterfly, the Ferris wheel turning with upright gondolas, the scene group of
// characters who wave and nod, and the title of nineteen pieces revealed once the splash is
// on screen. Six seconds after it has appeared it hands over to the menu; leaving earlier
// (the back key) cancels that, so the menu is never opened twice.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/app_scene.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pk {
class DisplayObject;
class Group;
class Image;
}  // namespace pk

namespace pimka {

class SplashScene : public AppScene {
 public:
  static constexpr int kTitlePieces = 19;
  static constexpr int kGondolas = 7;
  static constexpr double kHandOverMs = 6000;
  static constexpr double kHandOverEffectMs = 500;

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- what the view holds (tests look; valid while the view exists) ---
  pk::Image* background() const { return background_.get(); }
  pk::Image* chick(int n) const { return chicks_.at(static_cast<size_t>(n - 1)).get(); }
  pk::Group* title() const { return title_.get(); }
  pk::Image* titlePiece(int i) const { return titlePieces_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Group* wheel() const { return wheel_.get(); }
  pk::Image* gondola(int i) const { return gondolas_.at(static_cast<size_t>(i - 1)).get(); }
  pk::Group* escena() const { return escena_.get(); }
  // A picture of the scene group by its asset path ("splash/mano2.png"); nullptr if none.
  pk::Image* escenaPiece(const std::string& path) const;
  pk::Image* licensor() const { return licensor_.get(); }
  // The pending hand-over to the menu (empty before the splash has appeared).
  pk::TimerHandle handOver() const { return handOver_; }

 private:
  void buildGround(pk::Group& view);
  void buildWheel(pk::Group& view);
  void buildEscena(pk::Group& view);
  void buildTitle(pk::Group& view);
  void reveal();
  // Rotation to `a` over `ta` ms, then to `b` over `tb` ms and back to `a` over `ta`, for ever.
  void swing(const std::shared_ptr<pk::DisplayObject>& obj, float a, double ta, float b, double tb);
  // One nodding cycle of random length, which starts the next when it ends.
  void nod(const std::shared_ptr<pk::DisplayObject>& head);

  std::shared_ptr<pk::Image> background_, licensor_;
  std::array<std::shared_ptr<pk::Image>, 2> chicks_;
  std::shared_ptr<pk::Group> title_, wheel_, escena_;
  std::array<std::shared_ptr<pk::Image>, kTitlePieces> titlePieces_;
  std::array<std::shared_ptr<pk::Image>, kGondolas> gondolas_;
  pk::TimerHandle handOver_;
};

}  // namespace pimka
