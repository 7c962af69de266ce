// The heavy moments the frame benchmarks measure, on an app made headless or with a real
// window: the celebration opened on one variant, and the main menu's effects loop reached
// through the normal start-up.
#pragma once

#include <memory>
#include <string>

#include "app/app.hpp"

namespace pimka::bench {

// An app with nothing on screen but a blank scene, ready to open the celebration (fixed seed,
// date and locale).
std::unique_ptr<App> celebrationApp(const std::string& dataDir, int width, int height,
                                    bool headless = true);
// Opens the celebration on `variant` (300 ms fade, as most games do) and returns the virtual
// time it appeared at.
double openCelebration(App& app, int variant, int premio = 200);
// Steps (without drawing) through the logo and the splash to the menu, then 4 s more for the
// tiles to grow in and the effects loop to fill. False (and why, on standard error) when the
// menu never came or an overlay covers it.
bool reachMenuLoop(App& app);

}  // namespace pimka::bench
