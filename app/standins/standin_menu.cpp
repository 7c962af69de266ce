// The menu stand-in: tiles, buttons and the shell's bookkeeping on show and hide.
#include "app/standins/standin_menu.hpp"

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pimka {
namespace {

// A labelled square that runs `action` when touched.
void addButton(pk::Display& d, pk::Group& view, float x, float y, float size,
               const std::string& label, const std::string& font, std::function<void()> action) {
  auto box = d.newRoundedRect(view, x, y, size, size, 16);
  box->setFillColor(1, 1, 1, 0.8f);
  // The listener holds its own copy of the action, since the parameter is gone once addButton
  // returns. Only Began runs it, so holding or releasing does not repeat it.
  box->touchListener = [action](pk::TouchEvent& e) {
    if (e.phase == pk::TouchPhase::Began) action();
    return true;
  };
  auto text = d.newText(view, label, x, y, font, size * 0.35f);
  text->setColor({0.3f, 0.3f, 0.3f, 1});
}

}  // namespace

void StandinMenu::create(pk::Group& view) {
  pk::Display& d = app().engine().display();
  const auto& games = gameScenes();
  for (int i = 0; i < static_cast<int>(games.size()); ++i) {
    // Rows of five, 150 apart; the integer division picks the row, so i = 7 lands at x 480, y 350.
    const float x = 180 + static_cast<float>(i % 5) * 150;
    const float y = 200 + static_cast<float>(i / 5) * 150;
    const std::string scene = games[static_cast<size_t>(i)];
    addButton(d, view, x, y, 120, std::to_string(i + 1), g().mfont, [this, i, scene] {
      // Games count from 1, the list from 0. These globals are set before the scene change is
      // requested, so the game starts from them.
      g().nJuego = i + 1;
      g().nEscena = 1;
      g().nivel = 1;
      scenes().gotoScene(scene, pk::SceneEffect::Fade, 500);
    });
  }
  // Placed from the visible edge, so on wide screens the button moves out into the side band.
  const float right = static_cast<float>(g().RIGHT);
  addButton(d, view, right - 70, 70, 90, "opt", g().mfont, [this] {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = 200;
    o.isModal = true;
    scenes().showOverlay("options", o);
  });
  addButton(d, view, static_cast<float>(g().LEFT) + 70, static_cast<float>(g().ALTO) - 70, 90,
            "room", g().mfont, [this] { scenes().gotoScene("room", pk::SceneEffect::Fade, 300); });
}

void StandinMenu::show(pk::ScenePhase phase) {
  // Acting on Did alone counts each appearance once.
  if (phase != pk::ScenePhase::Did) return;
  ++showings_;
  // A missing or out-of-range stored balance reads as the field's creation value.
  g().numMonedas = app().records().settingsInt(g().TablaSettings, "numMonedas");
  g().MainMenu = true;
  g().PREMIO = 0;
  app().advanceRatingInvitation();
}

void StandinMenu::hide(pk::ScenePhase phase) {
  // Undone at the start of leaving, mirroring what show sets.
  if (phase != pk::ScenePhase::Will) return;
  g().PREMIO = 0;
  g().MainMenu = false;
  stopEverything();
}

}  // namespace pimka
