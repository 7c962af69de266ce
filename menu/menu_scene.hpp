// The main menu, scene "intro": the grid of the catalog's game tiles (thirteen a page, with
// arrows between the pages when there are more), the four pages of twenty level tiles, the heart
// counter, the settings, room and back buttons, the effects loop behind the tiles and the character
// in front. Each showing rebuilds the tiles from the profile, checks the daily gift once the
// counter has appeared and advances the rating invitation.
//
// Kept for the run (the scene object lives on): the character variant counter and the two
// emitters of the effects loop, both drawn when the menu is first loaded, and the page of
// tiles last shown (a child back from a game of the second page finds it again).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_scene.hpp"
#include "engine/audio/audio.hpp"
#include "frame/heart_counter.hpp"
#include "menu/menu_effects.hpp"
#include "menu/menu_tables.hpp"

namespace pk {
class Group;
class Image;
class ImageButton;
class Sprite;
}  // namespace pk

namespace pimka {

class MenuScene : public AppScene {
 public:
  explicit MenuScene(App& app);

  void create(pk::Group& view) override;
  void show(pk::ScenePhase phase) override;
  void hide(pk::ScenePhase phase) override;

  // Refreshes the heart counter with numMonedas and bounces it in. The gift calls it by name
  // when it closes; does nothing while the menu has no view.
  void ActuaMarcador();

  // One tile of the grid or of a page: the id it sets as nJuego, its level number (nEscena)
  // and the group on screen.
  struct Tile {
    int id = 0;
    int level = 0;
    float restScale = 1;
    std::shared_ptr<pk::Group> group;
  };

  // --- what the screen holds now (tests and tools look; valid while the view exists) ---
  // Every game tile, on every page of tiles (tile n at n - 1).
  const std::vector<Tile>& mainTiles() const { return mainTiles_; }
  // Page p, 1..4.
  const std::vector<Tile>& pageTiles(int p) const {
    return pageTiles_.at(static_cast<size_t>(p - 1));
  }
  pk::Group* grid() const { return grid_.get(); }
  pk::Group* page(int p) const { return pages_.at(static_cast<size_t>(p - 1)).get(); }
  pk::Image* background(int n) const { return backgrounds_.at(static_cast<size_t>(n - 1)).get(); }
  const HeartCounter* counter() const { return counter_ ? &*counter_ : nullptr; }
  pk::ImageButton* settingsButton() const { return settings_.get(); }
  pk::ImageButton* roomButton() const { return room_.get(); }
  pk::ImageButton* backButton() const { return back_.get(); }
  // The grid's arrows to the next and the previous page of tiles: null with one page; hidden
  // on the last (the first) page.
  pk::ImageButton* nextTilesButton() const { return nextTiles_.get(); }
  pk::ImageButton* previousTilesButton() const { return previousTiles_.get(); }
  pk::Sprite* character() const { return character_.get(); }
  pk::Group* effectsLayer() const { return effects_.get(); }

  // Times the menu has appeared in this run.
  int showings() const { return showings_; }
  // The variant last started (1..6), 0 before the first showing.
  int characterVariant() const { return variant_; }
  // The effects loop of the run (empty before the menu was first loaded).
  const MenuEffects* effects() const { return loop_ ? &*loop_ : nullptr; }
  // The page on screen, 0 for the main grid.
  int openPage() const { return openPage_; }
  // The page of game tiles the grid shows (1..tilePages()), and how many there are.
  int tilePage() const { return tilePage_; }
  int tilePages() const { return menu::tilePages(static_cast<int>(mainTiles_.size())); }

 private:
  void buildMenus();
  Tile makeMainTile(int n);
  Tile makeLevelTile(int p, int k);
  void listen(const Tile& tile);
  void tileTouched(const Tile& tile);
  void launch();
  void openLevelPage(int p);
  void backToGrid();
  void addTileArrows();
  void showTilePage(int p);
  void showArrowsOfPage();
  // The tiles of the page on show grow in, one after another `stepMs` apart.
  void growTilesIn(double stepMs);
  void placeCharacterBesidePage();
  void showOnlyBackground(int n);
  void dailyGiftCheck();
  // With several children, the avatar of the one who plays, top right; a tap asks again.
  void showCurrentChild();
  void playEffect(const pk::SoundHandle& sound);
  bool onAndroid() const;

  // --- kept for the run ---
  bool loaded_ = false;
  int variant_ = 0;
  int showings_ = 0;
  std::optional<MenuEffects> loop_;
  int tilePage_ = 1;

  // --- this showing ---
  pk::SoundHandle tileSound_, launchSound_, backSound_;
  int openPage_ = 0;
  int reopenPage_ = 0;  // the page a rebuild for a new screen shape opens again

  // --- the view ---
  std::array<std::shared_ptr<pk::Image>, 4> backgrounds_;
  std::shared_ptr<pk::Group> frame_;  // the screen frame: its bands and two sides
  std::shared_ptr<pk::Group> effects_;
  std::optional<HeartCounter> counter_;
  std::shared_ptr<pk::ImageButton> room_, settings_, back_;
  std::shared_ptr<pk::ImageButton> nextTiles_, previousTiles_;  // in the grid
  std::shared_ptr<pk::Group> currentChild_;
  std::shared_ptr<pk::Group> grid_;
  std::array<std::shared_ptr<pk::Group>, menu::kPages> pages_;
  std::vector<Tile> mainTiles_;
  std::array<std::vector<Tile>, menu::kPages> pageTiles_;
  std::shared_ptr<pk::Sprite> character_;
};

}  // namespace pimka
