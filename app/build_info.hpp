// Build facts baked in by CMake: the program version, the built asset tree's folder and the
// folder the build puts the program in (the tree is used only by a program run from there).
#pragma once

namespace pimka {
const char* buildVersion();
const char* defaultAssetDir();
const char* buildProgramDir();
}  // namespace pimka
