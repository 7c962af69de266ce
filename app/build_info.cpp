// Build facts the program reports (--version) and the default asset root it reads.
#include "app/build_info.hpp"

namespace pimka {
const char* buildVersion() {
  return PIMKA_VERSION;
}
const char* defaultAssetDir() {
  return PIMKA_DEFAULT_ASSET_DIR;
}
const char* buildProgramDir() {
  return PIMKA_BUILD_PROGRAM_DIR;
}
}  // namespace pimka
