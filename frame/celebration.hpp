// The celebration overlay, the reward screen of every won level: pays PREMIO into the
// balance and saves the profile as it is built, then shows the next of ten celebrations in
// turn (Pimka, particle effects and, in five of them, a pile of objects under physics that can
// be popped) while the heart counter counts up from the old balance to the new one. It closes
// itself 6000 ms after it has appeared with a 500 ms fade, clearing PREMIO and stopping every
// transition of the app as it starts to close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.hpp"

namespace pk {
class Group;
class Rect;
}  // namespace pk

namespace pimka {

class HeartCounter;
class CelebrationArtwork;
class CelebrationMakers;
class FallingObjects;

class Celebration : public AppScene {
 public:
  static constexpr double kShowMs = 6000;  // from appearing to starting to close
  static constexpr double kCloseFadeMs = 500;
  static constexpr double kPileGoesMs = 5500;  // the falling objects go 500 ms before
  static constexpr double kBackgroundFadeMs = 500;
  static constexpr double kCounterInMs = 500;
  static constexpr int kOpeningSparkles = 14;
  static constexpr double kOpeningHoldMs = 1300;  // the opening ring fades from here
  // The count-up: (new - old) x 30 / 2000 per frame, for steps 1..67, then new.
  static constexpr double kCountTime = 2000;
  static constexpr double kCountRate = 30;

  explicit Celebration(App& app);
  ~Celebration() override;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // --- what tests and the automation look at ---
  int variant() const { return variant_; }  // 0 until it has appeared
  int oldBalance() const { return old_; }
  int newBalance() const { return new_; }
  HeartCounter* counter() const { return counter_.get(); }
  // Frames the count-up has run (0 before it starts; 68 when it has finished).
  int countFrames() const { return countFrames_; }
  bool counting() const { return counting_; }
  pk::Group& effectsLayer() const { return *effects_; }
  pk::Group& artworkLayer() const { return *artwork_; }
  pk::Group& wallsLayer() const { return *walls_; }
  // Where the count-up's hearts fly (under the counter).
  pk::Group& counterEffectsLayer() const { return *counterEffects_; }
  const pk::Rect& background() const { return *background_; }
  const FallingObjects* pile() const { return pile_.get(); }
  const CelebrationArtwork* artwork() const { return art_.get(); }

 private:
  void startVariant(int variant);
  void openingBurst(pk::Group& layer);
  void repeat(double everyMs, int times, int maker);
  void startCountUp();
  void countStep();

  std::shared_ptr<pk::Rect> background_;
  std::shared_ptr<pk::Group> effects_, artwork_, walls_, counterLayer_, counterEffects_;
  std::unique_ptr<HeartCounter> counter_;
  std::unique_ptr<CelebrationMakers> makers_;
  std::unique_ptr<CelebrationArtwork> art_;
  std::unique_ptr<FallingObjects> pile_;
  int variant_ = 0;
  int old_ = 0, new_ = 0;
  double shown_ = 0, step_ = 0;
  int countFrames_ = 0;
  bool counting_ = false;
  uint64_t countFrom_ = 0;  // the frame the count-up was started in
  pk::FrameHandle countListener_;
};

}  // namespace pimka
