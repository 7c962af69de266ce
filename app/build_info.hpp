// Build facts baked in by CMake: the program version and the built asset tree's folder.
#pragma once

namespace pimka {
const char* buildVersion();
const char* defaultAssetDir();
}  // namespace pimka
