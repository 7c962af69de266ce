// The main menu: building, showing and hiding, the tiles and their launch, the level pages,
// the buttons, the daily gift check and ActuaMarcador.
#include "menu/menu_scene.hpp"

#include <string>

#include "app/app.hpp"
#include "app/children/child_avatar.hpp"
#include "app/globals.hpp"
#include "app/records.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/screen_frame.hpp"
#include "menu/menu_character.hpp"

namespace pimka {
namespace {

using pk::easing::outBounce;
using pk::easing::outElastic;
using pk::easing::outExpo;

constexpr const char* kTileSound = "mp3/coloca5.mp3";
constexpr const char* kLaunchSound = "mp3/click4.mp3";
constexpr const char* kBackSound = "mp3/boton1.mp3";
constexpr const char* kShowSound = "mp3/pop3.mp3";
constexpr const char* kMusic = "mp3/musicaintro.mp3";

constexpr double kSpringMs = 300;
constexpr double kGameFadeMs = 500;
constexpr double kRoomFadeMs = 300;
constexpr double kOptionsFadeMs = 200;
constexpr double kSweetGap = 6;  // between a button or the heart pill and a corner sweet
constexpr double kGiftFadeMs = 1000;
constexpr float kLevelNumberSize = 100;
constexpr float kLevelGrey = 0.6f;
constexpr const char* kDoneMark = "images/ok2.png";  // the tick badge of a finished level
constexpr float kDoneMarkScale = 0.75f;
// Pimka beside a level page: at most this scale, only where the margin is this wide.
constexpr double kCharacterBesideScale = 0.42;
constexpr double kCharacterBesideWidth = 150;

// Stretched horizontally to the visible width when narrower than it: the backgrounds are
// drawn for 21:9, so only a wider screen sees one stretched.
void stretchToVisibleWidth(pk::DisplayObject& obj, double anchot) {
  const float w = obj.naturalWidth();
  if (w > 0 && w < anchot) obj.xScale = static_cast<float>(anchot / w);
}

}  // namespace

MenuScene::MenuScene(App& app) : AppScene(app) {
  defineOperation("ActuaMarcador", [this] { ActuaMarcador(); });
}

void MenuScene::create(pk::Group& view) {
  pk::Engine& e = engine();
  pk::Display& d = e.display();
  const Globals& gl = g();
  const auto cx = static_cast<float>(gl.ANCHO / 2), cy = static_cast<float>(gl.ALTO / 2);

  if (!loaded_) {
    // First load of the run: the variant counter and the emitters' rotations are drawn now.
    loaded_ = true;
    variant_ = static_cast<int>(e.random().between(1, 5));
    loop_.emplace(app(), gl);
  }

  for (int n = 1; n <= 4; ++n) {
    auto bg = d.newImage(view, "menus/fondo" + std::to_string(n) + ".png");
    bg->x = cx;
    bg->y = cy;
    stretchToVisibleWidth(*bg, gl.ANCHOt);
    bg->visible = n == 1;
    backgrounds_[static_cast<size_t>(n - 1)] = bg;
  }
  frame_ = addScreenFrame(d, view, gl);

  effects_ = d.newGroup(view);

  counter_.emplace(d, view, gl, gl.numMonedas);
  counter_->group()->alpha = 0;
  // The pill's round left end (as tall as the pill) clear of the frame's top-left sweet.
  const double pillRadius = counter_->plate().naturalHeight() / 2;
  counter_->group()->x =
      static_cast<float>(clearOfCornerSweet(HeartCounter::kY, pillRadius, kSweetGap) - pillRadius);

  // The corner buttons stand a whole half-picture in from the side edges and high enough
  // above the bottom edge that the frame's bottom sweets show whole beside them.
  const auto cornerY = [&](double scale) {
    return static_cast<float>(gl.BOTTOM - clearOfCornerSweet(menu::kCornerButtonInset,
                                                             menu::kCornerButtonHalf * scale,
                                                             kSweetGap));
  };

  room_ = d.newImageButton(view, "room/botvest-off.png", "room/botvest-on.png");
  room_->name = "room";
  room_->x = static_cast<float>(gl.LEFT + menu::kCornerButtonInset);
  room_->y = cornerY(0.9);
  room_->xScale = room_->yScale = 0.9f;
  room_->onRelease = [this](pk::TouchEvent&) {
    room_->visible = false;
    scenes().gotoScene("room", pk::SceneEffect::Fade, kRoomFadeMs);
  };

  settings_ = d.newImageButton(view, "bsettings.png", "bsettingsp.png");
  settings_->name = "settings";
  settings_->x = static_cast<float>(gl.RIGHT - menu::kCornerButtonInset);
  settings_->y = cornerY(1);
  settings_->onRelease = [this](pk::TouchEvent&) {
    playIfSoundOn(g().SoundButton);
    openModal("options", pk::SceneEffect::Fade, kOptionsFadeMs);
  };

  back_ = d.newImageButton(view, "bback.png", "bbackp.png");
  back_->name = "back";
  back_->x = static_cast<float>(gl.LEFT + menu::kCornerButtonInset);
  back_->y = cornerY(1);
  back_->visible = false;
  back_->onRelease = [this](pk::TouchEvent&) { backToGrid(); };

  grid_.reset();
  pages_ = {};
  mainTiles_.clear();
  for (auto& tiles : pageTiles_) tiles.clear();
  character_.reset();
  openPage_ = 0;
}

void MenuScene::show(pk::ScenePhase phase) {
  pk::Engine& e = engine();
  Globals& gl = g();
  if (phase == pk::ScenePhase::Will) {
    if (onAndroid()) e.device().setImmersiveSticky();
    // The previous scene's view is released by the scene manager once its fade is over.
    // Effects are loaded only while sound is on; a sound not loaded now stays silent until
    // the next showing, whatever the switch says meanwhile.
    if (gl.SoundOn) {
      tileSound_ = e.audio().loadSound(kTileSound);
      launchSound_ = e.audio().loadSound(kLaunchSound);
      backSound_ = e.audio().loadSound(kBackSound);
    } else {
      tileSound_ = launchSound_ = backSound_ = pk::SoundHandle();
    }
    return;
  }

  ++showings_;
  pk::TweenManager& tw = e.tweens();
  // The room button bounces in.
  tw.from(room_, {.xScale = 1.1f, .yScale = 1.1f}, {.time = 1200, .easing = outBounce});
  // Sound and music.
  if (gl.SoundOn) e.audio().play(e.audio().loadSound(kShowSound));
  if (gl.MusicOn) e.audio().play(e.audio().loadStream(kMusic), {.loops = -1});
  // The tiles, under the settings and back buttons.
  buildMenus();
  settings_->toFront();
  back_->toFront();
  showCurrentChild();
  // The balance as stored.
  gl.numMonedas = app().wallet().balance();
  counter_->setValue(gl.numMonedas);
  // The menu is on show: the back key opens the options from here.
  gl.MainMenu = true;
  // The endless loop of hearts and sparkles drifting behind the tiles.
  loop_->start(*effects_);
  // The grid grows in.
  growTilesIn(60);
  // The counter bounces in; the daily gift is looked at once it is there.
  auto counter = counter_->group();
  counter->alpha = 1;
  tw.from(
      counter, {.xScale = 1.1f, .yScale = 1.1f, .alpha = 0},
      {.delay = 500, .time = 500, .easing = outBounce, .onComplete = [this] { dailyGiftCheck(); }});
  // Hearts of a level left unfinished are never paid.
  gl.PREMIO = 0;
  // A rebuild for a new screen shape is no showing of the menu.
  if (!rebuilding()) app().advanceRatingInvitation();
  // The next character variant.
  variant_ = variant_ % MenuCharacter::kVariants + 1;
  character_ = MenuCharacter::start(*this, view(), variant_);
  // A child on a level page stays on it when the screen is laid out for a new shape.
  if (rebuilding() && reopenPage_ > 0) openLevelPage(reopenPage_);
  reopenPage_ = 0;
}

void MenuScene::hide(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Will) return;
  reopenPage_ = rebuilding() ? openPage_ : 0;
  Globals& gl = g();
  gl.PREMIO = 0;
  gl.MainMenu = false;
  if (onAndroid()) engine().device().setImmersiveSticky();
  stopEverything();
}

void MenuScene::buildMenus() {
  if (grid_) grid_->removeSelf();
  for (auto& p : pages_) {
    if (p) p->removeSelf();
  }
  pk::Display& d = engine().display();
  grid_ = d.newGroup(view());
  grid_->name = "grid";
  mainTiles_.clear();
  const int tiles = app().games().tileCount();
  if (tilePage_ > menu::tilePages(tiles)) tilePage_ = 1;
  for (int n = 1; n <= tiles; ++n) mainTiles_.push_back(makeMainTile(n));
  addTileArrows();
  for (int p = 1; p <= menu::kPages; ++p) {
    auto& page = pages_[static_cast<size_t>(p - 1)];
    page = d.newGroup(view());
    page->name = "page" + std::to_string(p);
    page->visible = false;
    auto& tiles = pageTiles_[static_cast<size_t>(p - 1)];
    tiles.clear();
    for (int k = 1; k <= menu::kPageTiles; ++k) tiles.push_back(makeLevelTile(p, k));
  }
  openPage_ = 0;
}

MenuScene::Tile MenuScene::makeMainTile(int n) {
  pk::Display& d = engine().display();
  Tile t;
  t.id = menu::mainTileId(app().games(), n);
  t.level = n;
  t.restScale = menu::kMainTileScale;
  t.group = d.newGroup(grid_);
  t.group->name = "tile" + std::to_string(n);
  const pk::Vec2 at = menu::mainTilePosition(n, g().ANCHO, g().LEFT, g().RIGHT);
  t.group->x = at.x;
  t.group->y = at.y;
  d.newImage(t.group, "menus/window0.png");
  d.newImage(t.group, app().games().byTile(n)->icon);
  t.group->xScale = t.group->yScale = t.restScale;
  t.group->alpha = 0;
  t.group->visible = menu::tilePageOf(n) == tilePage_;
  listen(t);
  return t;
}

MenuScene::Tile MenuScene::makeLevelTile(int p, int k) {
  pk::Display& d = engine().display();
  const GameInfo& game = menu::gameOfPage(app().games(), p);
  Tile t;
  t.id = game.tile;
  t.level = k;
  const bool compact = menu::compactLevelGrid(g().LEFT);
  t.restScale = menu::levelTileScale(compact);
  t.group = d.newGroup(pages_[static_cast<size_t>(p - 1)]);
  t.group->name = "level" + std::to_string(k);
  const pk::Vec2 at = menu::levelTilePosition(k, g().ANCHO, compact);
  t.group->x = at.x;
  t.group->y = at.y;
  auto window = d.newImage(t.group, "menus/window0.png");
  window->rotation = static_cast<float>(90 * engine().random().between(1, 4));
  const bool done = app().records().settingsListInt(g().TablaSettings, game.levelList, k) == -1;
  auto number = d.newEmbossedText(t.group, std::to_string(k), 0, 0, g().mfont, kLevelNumberSize);
  number->setColor(done ? g().CROSA : pk::Color{kLevelGrey, kLevelGrey, kLevelGrey, 1});
  if (done) {
    // A finished level says so at a glance: a tick badge on the tile's corner.
    auto mark = d.newImage(t.group, kDoneMark);
    mark->name = "doneMark";
    mark->x = mark->y = static_cast<float>(menu::kTileHalf * 0.62);
    mark->y = -mark->y;
    mark->xScale = mark->yScale = kDoneMarkScale;
  }
  t.group->xScale = t.group->yScale = t.restScale;
  listen(t);
  return t;
}

void MenuScene::listen(const Tile& tile) {
  // The listener holds the tile's group weakly: the group owns the listener.
  std::weak_ptr<pk::Group> weak = tile.group;
  const int id = tile.id, level = tile.level;
  const float rest = tile.restScale;
  tile.group->touchListener = [this, weak, id, level, rest](pk::TouchEvent& ev) {
    auto group = weak.lock();
    if (group && ev.phase == pk::TouchPhase::Began) tileTouched({id, level, rest, group});
    return true;
  };
}

void MenuScene::tileTouched(const Tile& tile) {
  Globals& gl = g();
  engine().console().print("object " + std::to_string(tile.id) + " was touched");
  gl.nJuego = tile.id;
  gl.nEscena = tile.level;
  playEffect(tileSound_);
  // The game's pictures are read ahead while the tile springs back (from its second opening
  // on: the scene notes what it asked for the first time).
  if (const std::string scene = menu::sceneOfGame(app().games(), tile.id); !scene.empty())
    scenes().prepare(scene);
  tile.group->xScale = tile.group->yScale = 1;
  engine().tweens().to(
      tile.group, {.xScale = tile.restScale, .yScale = tile.restScale},
      {.time = kSpringMs, .easing = outElastic, .onComplete = [this] { launch(); }});
}

void MenuScene::launch() {
  Globals& gl = g();
  gl.nivel = 1;
  playEffect(launchSound_);
  const std::string scene = menu::sceneOfGame(app().games(), gl.nJuego);
  if (!scene.empty()) {
    scenes().gotoScene(scene, pk::SceneEffect::Fade, kGameFadeMs);
    return;
  }
  if (const int p = menu::pageOfId(gl.nJuego); p != 0) openLevelPage(p);
}

void MenuScene::openLevelPage(int p) {
  if (!hasView()) return;
  pk::TweenManager& tw = engine().tweens();
  const menu::LevelPage& info = menu::levelPage(p);
  showOnlyBackground(info.background);
  back_->visible = true;
  // The back button is drawn over the room button; the room button goes while it does, so
  // no touch target lies under another.
  room_->visible = false;
  grid_->visible = false;
  counter_->group()->visible = false;
  auto& page = pages_[static_cast<size_t>(p - 1)];
  page->visible = true;
  openPage_ = p;
  placeCharacterBesidePage();
  int i = 0;
  for (const Tile& t : pageTiles_[static_cast<size_t>(p - 1)]) {
    ++i;
    t.group->alpha = 1;
    tw.cancel(t.group.get());
    t.group->xScale = t.group->yScale = t.restScale;
    tw.from(t.group, {.xScale = 2, .yScale = 0.1f, .alpha = 0},
            {.delay = 40.0 * i, .time = 600.0 + 100 * i, .easing = outElastic});
  }
  tw.cancel(page.get());
  page->xScale = page->yScale = 1;
  page->y = 0;
  tw.from(page, {.y = info.fromY, .yScale = info.fromYScale}, {.time = 600, .easing = outExpo});
}

void MenuScene::backToGrid() {
  if (!hasView()) return;
  playEffect(backSound_);
  showOnlyBackground(1);
  counter_->group()->visible = true;
  for (auto& page : pages_) page->visible = false;
  back_->visible = false;
  room_->visible = true;
  grid_->visible = true;
  openPage_ = 0;
  if (character_ && !character_->removed()) {
    character_->visible = true;
    character_->xScale = character_->yScale = 1;
    character_->y = static_cast<float>(g().ALTO - 250);
  }
  growTilesIn(80);
}

void MenuScene::addTileArrows() {
  nextTiles_.reset();
  previousTiles_.reset();
  if (tilePages() <= 1) return;
  pk::Display& d = engine().display();
  const Globals& gl = g();
  // The back button's picture: the menu's own arrow; mirrored it points on to the next page.
  auto arrow = [&](bool next) {
    auto b = d.newImageButton(grid_, "bback.png", "bbackp.png");
    b->name = next ? menu::kNextTilesName : menu::kPreviousTilesName;
    const pk::Vec2 at = menu::tileArrowPosition(next, gl.LEFT, gl.RIGHT);
    b->x = at.x;
    b->y = at.y;
    b->xScale = next ? -menu::kArrowScale : menu::kArrowScale;
    b->yScale = menu::kArrowScale;
    b->onRelease = [this, next](pk::TouchEvent&) {
      playIfSoundOn(g().SoundButton);
      showTilePage(tilePage_ + (next ? 1 : -1));
    };
    return b;
  };
  nextTiles_ = arrow(true);
  previousTiles_ = arrow(false);
  showArrowsOfPage();
}

void MenuScene::showArrowsOfPage() {
  if (nextTiles_) nextTiles_->visible = tilePage_ < tilePages();
  if (previousTiles_) previousTiles_->visible = tilePage_ > 1;
}

void MenuScene::showTilePage(int p) {
  if (!hasView() || p < 1 || p > tilePages() || p == tilePage_) return;
  tilePage_ = p;
  for (const Tile& t : mainTiles_) {
    engine().tweens().cancel(t.group.get());
    t.group->visible = menu::tilePageOf(t.level) == p;
  }
  showArrowsOfPage();
  growTilesIn(60);
}

void MenuScene::growTilesIn(double stepMs) {
  pk::TweenManager& tw = engine().tweens();
  int i = 0;
  for (const Tile& t : mainTiles_) {
    if (menu::tilePageOf(t.level) != tilePage_) continue;
    ++i;
    tw.cancel(t.group.get());
    t.group->xScale = t.group->yScale = t.restScale;
    // A tile touched while it was still growing in was left part-way; it comes back whole.
    t.group->alpha = 1;
    tw.from(t.group, {.xScale = 1.2f, .yScale = 0.1f, .alpha = 0},
            {.delay = stepMs * i, .time = 600.0 + 100 * i, .easing = outElastic});
  }
}

void MenuScene::placeCharacterBesidePage() {
  // Pimka never stands over the levels: small in the margin beside the grid where the screen
  // has one, out of the way where it has none (4:3).
  if (!character_ || character_->removed()) return;
  const Globals& gl = g();
  const double gridRight =
      menu::levelTilePosition(5, gl.ANCHO, false).x + menu::kTileHalf * menu::kPageTileScale;
  const double room = gl.RIGHT - gridRight;
  engine().tweens().cancel(character_.get());
  if (room < kCharacterBesideWidth) {
    character_->visible = false;
    return;
  }
  // Her whole frame (not only what is drawn of it) between the grid and the edge, and
  // above the corner button beneath the margin.
  const double bottom = settings_ ? settings_->contentBounds().yMin - 8 : gl.ALTO - 125;
  const double scale = std::min({kCharacterBesideScale, (room - 8) / character_->naturalWidth(),
                                 (bottom - 40) / character_->naturalHeight()});
  character_->xScale = character_->yScale = static_cast<float>(scale);
  character_->x = static_cast<float>((gridRight + gl.RIGHT) / 2);
  character_->y = static_cast<float>(bottom - character_->naturalHeight() * scale / 2);
}

void MenuScene::showOnlyBackground(int n) {
  for (int i = 1; i <= 4; ++i) backgrounds_[static_cast<size_t>(i - 1)]->visible = i == n;
}

void MenuScene::dailyGiftCheck() {
  pk::Engine& e = engine();
  const int today = e.clock().dayOfMonth();
  if (app().records().storedDay() == today) return;
  // The day is stored before the gift opens: a gift left without a pick is lost for the day.
  e.store().setNumber(app().records().category(), Records::kDateKey, today);
  openModal("gift", pk::SceneEffect::Fade, kGiftFadeMs);
}

void MenuScene::ActuaMarcador() {
  if (!hasView() || !counter_) return;
  pk::TweenManager& tw = engine().tweens();
  auto counter = counter_->group();
  counter->alpha = 1;
  tw.cancel(counter.get());
  counter->xScale = counter->yScale = 1;
  tw.from(counter, {.xScale = 1.5f, .yScale = 1.5f, .alpha = 0},
          {.delay = 600, .time = 700, .easing = outBounce});
  counter_->setValue(g().numMonedas);
  showCurrentChild();
}

void MenuScene::showCurrentChild() {
  if (currentChild_) currentChild_->removeSelf();
  currentChild_.reset();
  ChildrenStore& kids = app().children();
  const Child* child = kids.find(kids.current());
  if (!kids.several() || child == nullptr) return;
  pk::Display& d = engine().display();
  const Globals& gl = g();
  currentChild_ = d.newGroup(view());
  currentChild_->name = "currentChild";
  currentChild_->x = static_cast<float>(gl.RIGHT - menu::kCornerButtonInset);
  currentChild_->y = static_cast<float>(menu::kCornerButtonInset);
  newChildAvatar(d, *currentChild_, *child, 0, 0, 0.55f);
  currentChild_->touchListener = [this](pk::TouchEvent& e) {
    if (e.phase != pk::TouchPhase::Ended) return true;
    playIfSoundOn(g().SoundButton);
    app().chooseChildAgain();
    scenes().gotoScene(app().menuScene(), pk::SceneEffect::Fade, kRoomFadeMs);
    return true;
  };
}

void MenuScene::playEffect(const pk::SoundHandle& sound) {
  // Loaded only when sound was on at the showing; and silent once sound has been switched off
  // since, as the player asked.
  playIfSoundOn(sound);
}

bool MenuScene::onAndroid() const {
  return engine().device().platformName() == "Android";
}

}  // namespace pimka
