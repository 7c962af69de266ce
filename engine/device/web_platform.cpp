// The browser: the tab is never closed by the game, links open in a new tab (never replacing
// the game), the language is the browser's.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "engine/device/platform.hpp"

namespace pk {

bool platformCanQuit() {
  return false;
}

bool platformOpenUrl(const std::string& url) {
  // clang-format off
  return EM_ASM_INT({
    var w = window.open(UTF8ToString($0), "_blank", "noopener");
    return w === null ? 0 : 1;
  }, url.c_str()) != 0;
  // clang-format on
}

std::string platformLanguage() {
  // clang-format off
  char* language = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({
    var l = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    return stringToNewUTF8(l);
  })));
  // clang-format on
  std::string out = language ? language : "";
  std::free(language);
  return out;
}

}  // namespace pk
