// The menu's sounds follow the sound switch as it was when the menu was about to show: with
// sound off then, its touches stay silent even if sound is switched on meanwhile, and sound
// again after the menu has been shown anew; the gift's sounds test the switch when they play.
#include <gmock/gmock.h>

#include "app/records.hpp"
#include "engine/display/image_button.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

class MenuSoundTest : public MenuTest {
 protected:
  // A profile with sound off, written by a first run.
  void soundOffProfile() {
    start();
    engine().step();
    g().TablaSettings["SoundOn"] = false;
    app().SalvaPrefs();
    stop();
  }
  // Touches tile 3 (a game), and the back button of page 1 and tile 1 (a page opener).
  void touchEverything() {
    touch(pk::TouchPhase::Began, 192, 250);  // tile 1 opens page 1
    engine().advance(1500);
    tapOn(*menu()->backButton());
    engine().advance(3000);
  }
  int menuEffects() {
    return plays("mp3/coloca5.mp3") + plays("mp3/click4.mp3") + plays("mp3/boton1.mp3");
  }
};

TEST_F(MenuSoundTest, SoundOffAtTheShowingKeepsTouchesSilentUntilTheNextShowing) {
  soundOffProfile();
  start("2024-05-18");  // a new day: the gift opens too
  untilMenuAppears();
  ASSERT_FALSE(g().SoundOn);
  EXPECT_EQ(plays("mp3/pop3.mp3"), 0);
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlayName() == "gift"; }, 3000));
  engine().advance(1100);
  EXPECT_EQ(plays("mp3/ui_menu_popup_message_06.mp3"), 0);
  const pk::Vec2 box = gift()->box(2)->localToContent({0, 0});
  tap(box.x, box.y);
  EXPECT_EQ(plays("mp3/jackpot.mp3"), 0);
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlay() == nullptr; }, 5000));
  engine().advance(2000);

  // Sound switched on in the options while the menu stays: still silent here.
  g().SoundOn = true;
  touchEverything();
  EXPECT_EQ(menuEffects(), 0);

  // Shown again with sound on: the effects are loaded and heard.
  engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
  engine().advance(800);
  engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
  untilMenuAppears();
  engine().advance(3000);
  EXPECT_EQ(plays("mp3/pop3.mp3"), 1);
  touchEverything();
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 1);
  EXPECT_EQ(plays("mp3/click4.mp3"), 1);
  EXPECT_EQ(plays("mp3/boton1.mp3"), 1);
}

TEST_F(MenuSoundTest, SoundSwitchedOffWhileTheMenuIsShownSilencesItsTouches) {
  start();
  toSettledMenu();
  g().SoundOn = false;  // as the options switch does
  touchEverything();
  EXPECT_EQ(menuEffects(), 0);
  tapOn(*menu()->settingsButton());
  EXPECT_EQ(plays("mp3/button.mp3"), 0);
}

TEST_F(MenuSoundTest, MusicOffLeavesTheMenuQuiet) {
  start();
  engine().step();
  g().MusicOn = false;
  untilMenuAppears();
  EXPECT_EQ(plays("mp3/musicaintro.mp3"), 0);
  EXPECT_EQ(plays("mp3/pop3.mp3"), 1) << "effects follow their own switch";
}

}  // namespace
}  // namespace pimka::testing
