// The one-button game's steps.
#include "sample_game.hpp"

#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/display/image_button.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka::testing {

void SampleGame::create(pk::Group& view) {
  won_ = false;
  auto background = addBackground(view, "menus/fondo2.png", BackgroundStretch::Wide1280);
  // A tap beside the button is this game's wrong move.
  background->touchListener = [this](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began && !won_) wrongMove(nullptr, {e.x, e.y});
    return true;
  };
  button_ = engine().display().newImageButton(view, gameInfo().icon, gameInfo().icon);
  button_->name = "sampleButton";
  button_->x = static_cast<float>(g().ANCHO / 2);
  button_->y = static_cast<float>(g().ALTO / 2);
  button_->onRelease = [this](pk::TouchEvent&) { press(); };
  HomeButton home;
  // Passes the address, not the handle, because menuTimer_ is assigned only later, in press().
  home.pendingTimer = &menuTimer_;
  addHomeButton(view, home);
}

void SampleGame::show(pk::ScenePhase phase) {
  // Loading, music, the demo and the hint timer all start in the Did phase; any other phase
  // returns here.
  if (phase != pk::ScenePhase::Did) return;
  // press() plays this effect, so it is loaded before the button can win.
  loadSoundEffects({"mp3/estrellas2.mp3"});
  playLevelMusic(randomMusic());
  howToPlay([this]() -> std::optional<DemoMove> {
    // An empty result means there is no move left to demonstrate once the game is won.
    if (won_) return std::nullopt;
    return DemoMove::tap({button_->x, button_->y});
  });
  // A child who has not pressed yet is shown the button again.
  performWithDelay(hintDelay(kHintAfterMs), [this] {
    // Nothing here cancels the timer on a win, so won_ is checked when it fires.
    if (!won_) showHint({button_->x, button_->y}, kHintRadius);
  });
}

void SampleGame::press() {
  if (won_) return;
  // Set before the award, so a second release returns above and kHearts is paid once.
  won_ = true;
  rightMove();
  playEffect("mp3/estrellas2.mp3");
  heartAward(kHearts, button_->x, button_->y);
  menuTimer_ =
      winFlow(kMenuAfterMs, [this] { scenes().gotoScene("intro", pk::SceneEffect::Fade, 500); });
}

}  // namespace pimka::testing
