// The coming-soon stand-in: built on the game frame like every game.
#include "menu/coming_soon.hpp"

#include <array>
#include <cstddef>

#include "app/app.hpp"
#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace pimka {

const char* ComingSoon::text(int idioma) {
  static constexpr std::array<const char*, 7> kTexts = {"¡MUY PRONTO!", "COMING SOON!", "BIENTÔT !",
                                                        "IN ARRIVO!",   "EM BREVE!",    "СКОРО!",
                                                        "KOMMT BALD!"};
  if (idioma < 1 || idioma > static_cast<int>(kTexts.size())) idioma = 2;
  return kTexts[static_cast<size_t>(idioma - 1)];
}

std::string ComingSoon::pictureOf(const GameCatalog& games, const std::string& name) {
  if (const GameInfo* game = games.byScene(name)) return game->icon;
  return "room/botvest-off.png";  // the room, the one screen here that is not a game
}

void ComingSoon::nod(const std::shared_ptr<pk::Image>& picture, float to) {
  // A gentle rocking keeps the waiting screen alive: over to one side, then from side to
  // side; it ends with the scene's transitions.
  pk::TweenSequence(engine().tweens())
      .to(picture, {.rotation = to}, {.time = 900, .easing = pk::easing::inOutSine})
      .to(picture, {.rotation = -to},
          {.time = 900, .easing = pk::easing::inOutSine, .iterations = 0, .yoyo = true})
      .start();
}

void ComingSoon::create(pk::Group& view) {
  pk::Display& d = engine().display();
  const Globals& gl = g();
  const auto cx = static_cast<float>(gl.ANCHO / 2);
  addBackground(view, "menus/fondo1.png", BackgroundStretch::WhenNarrower);
  auto window = d.newImage(view, "menus/window0.png");
  window->x = cx;
  window->y = 330;
  auto picture = d.newImage(view, pictureOf(app().games(), name()));
  picture->x = cx;
  picture->y = 330;
  picture->rotation = -6;
  nod(picture, 6);
  auto line = d.newEmbossedText(view, text(gl.IDIOMA), cx, 560, gl.mfont, 64);
  line->setColor(gl.CROSA);
  addHomeButton(view, {});
}

void ComingSoon::show(pk::ScenePhase phase) {
  if (phase != pk::ScenePhase::Did) return;
  loadSoundEffects({});
  playLevelMusic(randomMusic());
}

}  // namespace pimka
