// Every scene and overlay of the game by name, and the factories start-up registers them
// with. A screen that is not built yet is registered as a stand-in (app/standins/); whoever
// builds one replaces its line in scene_registry.cpp.
#pragma once

#include <string>
#include <vector>

namespace pimka {

class App;

// The thirteen game scenes in menu tile order ("findit", "diferencias", ...).
const std::vector<std::string>& gameScenes();
// Every scene name: the shell's, the games (the shape cycle included) and the room.
const std::vector<std::string>& sceneNames();
// Every overlay name ("options", "gift", "celebration", "tiendavest", "tiendaobjs").
const std::vector<std::string>& overlayNames();

// Registers all of them with the app's scene manager.
void registerScenes(App& app);

}  // namespace pimka
