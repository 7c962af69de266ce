// The scene "room": Pimka's bedroom scrolled sideways, the objects the player owns where she
// last put them (dragged to new places, which are stored at once), Pimka herself as a
// skeleton dressed in what she wears, reacting to a touch, and the buttons to the two shops.
// A shop that changed something calls the operation "actualiza", which rebuilds the objects
// and, 700 ms later, the character.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pk::skeleton {
class AnimationState;
class Skeleton;
class SkeletonData;
}  // namespace pk::skeleton

namespace pimka {

class RoomScene : public AppScene {
 public:
  static constexpr double kFadeMs = 300;
  static constexpr double kCharacterDelayMs = 700;
  static constexpr float kSkeletonScale = 0.7f;
  static constexpr float kStartSpeed = 1.4f, kRestSpeed = 0.5f, kSlowDown = 0.995f;
  static constexpr float kSlideToScroll = 8;  // units sideways before a touch on her scrolls

  explicit RoomScene(App& app);
  ~RoomScene() override;

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // Rebuilds the objects layer and, after kCharacterDelayMs, the character.
  void actualiza();
  // Object i was just bought (the objects shop says so before it calls actualiza): it has no
  // place of its own yet, so the rebuild lands it on a free place near her and stores it.
  void arrivesBought(int i) { bought_ = i; }

  // Where a child can reach an object: its centre inside the room picture (so at least half
  // of it shows at some scroll), and not under the home button at the room's left end or the
  // shop buttons at its right end, where no scrolling brings it out. Returns the nearest such
  // place to `at` (room coordinates): inside the picture, then up above a button's top.
  pk::Vec2 reachable(pk::Vec2 at) const;

  // --- for tests and the automation tree ---
  pk::ScrollView* scroll() const { return scroll_.get(); }
  pk::Group* objectsLayer() const { return objects_.get(); }
  // The picture of object i (1..96) in the room, or null when it is not shown.
  pk::Image* object(int i) const;
  pk::skeleton::Skeleton* character() const { return skeleton_.get(); }
  pk::skeleton::AnimationState* animation() const { return state_.get(); }
  float playbackSpeed() const { return speed_; }
  bool characterPending() const { return static_cast<bool>(buildTimer_); }
  pk::ImageButton* homeButton() const { return home_.get(); }
  pk::ImageButton* clothesButton() const { return clothes_.get(); }
  pk::ImageButton* objectsButton() const { return shop_.get(); }
  // The character's x in room coordinates for the scroll position s (parallax).
  static float characterX(float s) { return 700 - (s - 500) * 0.4f; }
  // The most the room scrolls to the right (a negative content x).
  float scrollLimit() const;

 private:
  void buildCharacter();
  void removeCharacter();
  void frameStep(double now);
  void touchCharacter();
  bool dragObject(int i, pk::Image& img, pk::TouchEvent& e);
  // A place near `start` on screen now where object i's picture overlaps no other shown
  // object; `start` itself when there is none.
  pk::Vec2 freePlaceNear(int i, pk::Vec2 start) const;
  void openShop(const std::string& name);
  void play(const pk::SoundHandle& s) const;

  std::shared_ptr<pk::ScrollView> scroll_;
  std::shared_ptr<pk::Group> objectsHolder_;  // stays; its content is replaced on rebuild
  std::shared_ptr<pk::Group> objects_;
  std::vector<std::shared_ptr<pk::Image>> objectImages_;  // by object number, null if not shown
  std::shared_ptr<pk::ImageButton> home_, clothes_, shop_;

  std::shared_ptr<const pk::skeleton::SkeletonData> data_;
  bool dataLoaded_ = false;
  std::unique_ptr<pk::skeleton::Skeleton> skeleton_;
  std::unique_ptr<pk::skeleton::AnimationState> state_;
  float speed_ = kStartSpeed;
  double lastFrame_ = -1;  // the previous frame's time; < 0: the next step has dt 0
  pk::TimerHandle buildTimer_;
  pk::FrameHandle frame_;

  // The buttons' boxes in room coordinates at the scroll end where each stays for good.
  std::vector<pk::Bounds> cornerBoxes_;
  int bought_ = 0;

  // Drag state: the finger's offset from the object it holds.
  float dragDX_ = 0, dragDY_ = 0;

  pk::SoundHandle button_, grab_, drop_, pop_, arrival_;
};

}  // namespace pimka
