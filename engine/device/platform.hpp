// What differs between the platforms the device layer runs on, chosen at build time: the
// desktop (desktop_platform.cpp) and the browser (web_platform.cpp).
#pragma once

#include <string>

namespace pk {

// False where the program never ends itself (a browser tab is closed by its reader).
bool platformCanQuit();
// Opens an allowed URL outside the game (the desktop's opener, a new browser tab). True when
// it was handed on.
bool platformOpenUrl(const std::string& url);
// The platform's own language setting ("fr-FR" from the browser), "" where the environment's
// locale variables say it (the desktop).
std::string platformLanguage();

}  // namespace pk
