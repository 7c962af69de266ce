// The scenes the frame provides to the app's scene table: the overlay "celebration".
#pragma once

namespace pimka {

class App;

// Registers "celebration" with the app's scene manager (replacing a stand-in of that name).
// Start-up calls it once, after the stand-ins are registered.
void registerFrameScenes(App& app);

}  // namespace pimka
