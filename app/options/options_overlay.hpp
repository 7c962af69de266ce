// The options overlay "options", opened over the menu: the sound and music switches, a row of
// language flags (German has none), the rate, more-games and quit buttons, the close button
// and Pimka blinking in the corner. Every change is saved to the profile at once; a touch
// anywhere that is not a control closes it with a 200 ms fade.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/app_scene.hpp"

namespace pk {
class DisplayObject;
class EmbossedText;
class Group;
class Image;
class ImageButton;
class Rect;
}  // namespace pk

namespace pimka {

class OptionsOverlay : public AppScene {
 public:
  static constexpr int kFlags = 7;  // one flag per language, in the order of the language numbers
  static constexpr double kCloseMs = 200;
  static constexpr float kFlagScale = 0.8f;

  // What the more-games button does on a platform: the console line, and whether the
  // platform then asks again for immersive mode.
  struct MoreGames {
    const char* line;
    bool immersiveAgain;
  };
  static MoreGames moreGamesFor(const std::string& platformName);

  using AppScene::AppScene;
  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  // A gate asked from here never outlives the overlay.
  void hide(pk::ScenePhase phase) override;

  // --- what the view holds (tests look; valid while the view exists) ---
  pk::Rect* background() const { return background_.get(); }
  pk::Group* character() const { return character_.get(); }
  pk::Image* eyes() const { return eyes_.get(); }
  pk::EmbossedText* soundLabel() const { return soundLabel_.get(); }
  pk::EmbossedText* musicLabel() const { return musicLabel_.get(); }
  pk::Group* soundOnOffSwitch() const { return soundSwitch_.get(); }
  pk::Group* musicOnOffSwitch() const { return musicSwitch_.get(); }
  pk::Image* soundOff() const { return soundOff_.get(); }
  pk::Image* musicOff() const { return musicOff_.get(); }
  pk::Rect* band() const { return band_.get(); }
  // Flag i (1..6).
  pk::Image* flag(int i) const { return flags_.at(static_cast<size_t>(i - 1)).get(); }
  pk::ImageButton* rateButton() const { return rate_.get(); }
  pk::ImageButton* moreGamesButton() const { return moreGames_.get(); }
  pk::ImageButton* quitButton() const { return quit_.get(); }
  pk::ImageButton* closeButton() const { return close_.get(); }
  // Opens the grown-ups' corner once a grown-up has passed the gate.
  pk::ImageButton* grownUpsButton() const { return grownUps_.get(); }
  // True once the overlay has asked to close.
  bool closing() const { return closing_; }

 private:
  void buildCharacter(pk::Group& view);
  void buildSwitches(pk::Group& view);
  void fitLabels();
  void buildFlags(pk::Group& view);
  void buildButtons(pk::Group& view);
  void buildGrownUps(pk::Group& view);
  void blink();
  void pulse(const std::shared_ptr<pk::DisplayObject>& flag);
  void flagTouched(int language);
  void soundTouched();
  void musicTouched();
  void rate();
  void moreGamesTouched();
  void openMoreGames();
  void quitTouched();
  void close();
  pk::Image* flagOf(int language) const;

  bool closing_ = false;
  std::shared_ptr<pk::Rect> background_, band_;
  std::shared_ptr<pk::Group> character_, soundSwitch_, musicSwitch_;
  std::shared_ptr<pk::Image> eyes_, soundOff_, musicOff_;
  std::shared_ptr<pk::EmbossedText> soundLabel_, musicLabel_;
  std::array<std::shared_ptr<pk::Image>, kFlags> flags_;
  std::shared_ptr<pk::ImageButton> rate_, moreGames_, quit_, close_, grownUps_;
};

}  // namespace pimka
