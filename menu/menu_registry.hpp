// Registers the menu's screens with the app's scene manager: the main menu "intro", the daily
// gift overlay "gift", and a coming-soon stand-in under every game scene name (and "room")
// that has no scene registered yet. Call it before any catch-all stand-in registration.
#pragma once

namespace pimka {

class App;

void registerMenuScenes(App& app);

}  // namespace pimka
