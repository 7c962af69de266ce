// The table of the thirteen games (and the three shape games reached only through the cycle):
// one row each, with the factory of its scene. Adding a game is one row here and one folder
// under games/ (docs/adding-a-game.md). A row without a factory shows the coming-soon screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/game_catalog.hpp"

namespace pk {
class Scene;
}

namespace pimka {

class App;

using SceneFactory = std::function<std::unique_ptr<pk::Scene>(App&)>;

struct CatalogRow {
  GameInfo info;         // info.built follows from the factory
  SceneFactory factory;  // null: not built yet
};

// The factory of scene class T, made with the running App.
template <class T>
SceneFactory make() {
  return [](App& app) -> std::unique_ptr<pk::Scene> { return std::make_unique<T>(app); };
}

// Every row, in tile order, then the cycle-only scenes.
const std::vector<CatalogRow>& catalog();
// The rows as the app sees them (no factories).
std::vector<GameInfo> catalogInfo();

}  // namespace pimka
