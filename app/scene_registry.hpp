// The composition root's scene table: every scene and overlay of the game by name, with the
// factories start-up registers them with. The games come from games/catalog.cpp; the shell's
// screens, the frame's celebration and the menu's screens are listed here.
#pragma once

#include <vector>

#include "app/app.hpp"
#include "games/catalog.hpp"

namespace pimka {

// The table a real run (and a scenario test) starts the app with.
SceneTable sceneTable();
// The same with games of a test's own after the shipped ones: their rows join the app's
// catalog (checked with the rest, so a fourteenth row takes tile 14) and their factories are
// registered as the shipped games' are.
SceneTable sceneTable(std::vector<CatalogRow> extraGames);

// Registers every scene and overlay with the app's scene manager: the shell's, the room and
// its two shops, and the games of the catalog and of `extraGames` (a coming-soon screen for
// each game not built yet).
void registerScenes(App& app, const std::vector<CatalogRow>& extraGames = {});

}  // namespace pimka
