// The composition root's scene table: every scene and overlay of the game by name, with the
// factories start-up registers them with. The games come from games/catalog.cpp; the shell's
// screens, the frame's celebration and the menu's screens are listed here.
#pragma once

#include "app/app.hpp"

namespace pimka {

// The table a real run (and a scenario test) starts the app with.
SceneTable sceneTable();

// Registers every scene and overlay with the app's scene manager: the shell's, the room and
// its two shops, and the games of the catalog (a coming-soon screen for each game not built
// yet).
void registerScenes(App& app);

}  // namespace pimka
