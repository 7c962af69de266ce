// In the browser the records folder is a file system mirrored into the page's persistent
// storage; after a save the page writes the mirror through (web/pimka-shell.js, pimkaPersist).
#include <emscripten.h>

#include "engine/store/storage_sync.hpp"

namespace pk {

void storageSaved(const char* folder) {
  // clang-format off
  EM_ASM({
    if (Module.pimkaPersist) Module.pimkaPersist(UTF8ToString($0));
  }, folder);
  // clang-format on
}

}  // namespace pk
