// The shell's objects a test or a QA script reaches by name: the menu's tiles and buttons,
// the level pages, the gift's boxes and the options' buttons, flags and switches.
#include <string>

#include "app/options/options_overlay.hpp"
#include "engine/display/stage.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

// Looks objects up by name from the stage, the root that holds both scenes and overlays, so a
// renamed or missing object fails here before a script trips over it. The helper that opens an
// overlay waits until its transition has ended, and the gift must be gone before the options are
// opened.
class ShellNames : public MenuTest {
 protected:
  pk::DisplayRef named(const std::string& name) { return engine().stage().find(name); }
  void openOverlay(const char* name) {
    pk::OverlayOptions o;
    o.isModal = true;
    engine().scenes().showOverlay(name, o);
    ASSERT_TRUE(runUntil(
        [&] {
          return engine().scenes().overlayName() == name && !engine().scenes().transitioning();
        },
        2000));
  }
};

TEST_F(ShellNames, MenuTilesPagesAndButtonsHaveTheirNames) {
  start();
  untilMenuAppears();
  for (int n = 1; n <= app().games().tileCount(); ++n) {
    const auto tile = named("tile" + std::to_string(n));
    ASSERT_NE(tile, nullptr) << n;
    // The tile must be a direct child of the grid, not merely somewhere below it.
    EXPECT_EQ(tile->parent(), named("grid").get());
  }
  for (int p = 1; p <= menu::kPages; ++p) {
    const auto page = named("page" + std::to_string(p));
    ASSERT_NE(page, nullptr) << p;
    // Searched from the page, because level names repeat on every page. The first and last stand
    // for the row between.
    EXPECT_NE(page->find("level1"), nullptr);
    EXPECT_NE(page->find("level" + std::to_string(menu::kPageTiles)), nullptr);
  }
  // The back button must be found although it is hidden while the grid is shown.
  for (const char* button : {"room", "settings", "back"}) {
    EXPECT_NE(named(button), nullptr) << button;
  }
}

TEST_F(ShellNames, GiftBoxesAndOptionsControlsHaveTheirNames) {
  start();
  untilMenuAppears();
  openOverlay("gift");
  ASSERT_NE(gift(), nullptr);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(named("gift" + std::to_string(i)).get(), gift()->box(i)) << i;
  }
  engine().scenes().hideOverlay();
  ASSERT_TRUE(runUntil([&] { return engine().scenes().overlay() == nullptr; }, 2000));

  openOverlay("options");
  for (const char* control : {"close", "rate", "moreGames", "quit", "soundSwitch", "musicSwitch"}) {
    EXPECT_NE(named(control), nullptr) << control;
  }
  for (int i = 1; i <= OptionsOverlay::kFlags; ++i)
    EXPECT_NE(named("flag" + std::to_string(i)), nullptr) << i;
}

}  // namespace
}  // namespace pimka::testing
