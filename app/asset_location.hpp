// Where the desktop program finds its asset tree: --assets, then $PIMKA_ASSETS, then
// ../share/pimka beside the program's own folder (an installed tree, wherever its prefix was
// moved), then the tree the build made when the program is the build folder's own.
#pragma once

#include <string>
#include <vector>

namespace pimka {

// The environment variable that points the program at another asset tree.
inline constexpr const char* kAssetDirVariable = "PIMKA_ASSETS";

struct AssetSearch {
  std::string commandLine;  // --assets DIR; empty when not given
  std::string environment;  // $PIMKA_ASSETS; empty when unset
  std::string programDir;   // the running program's folder; empty when unknown
  std::string buildDir;     // the folder the build put the program in
  std::string buildAssets;  // the asset tree that build generated
};

struct AssetLocation {
  std::string dir;                    // the tree found; empty when none was
  std::vector<std::string> searched;  // every folder looked in, in order
};

// Takes the first candidate that applies: an explicit choice (--assets, then the variable) is
// the only one looked at, so a mistyped folder is reported rather than passed over for
// another tree. Otherwise ../share/pimka from the program's folder, then the build's tree when
// the program runs from the build folder itself (an installed copy never reads the build's).
// Where the program's folder is unknown, the build's tree is the one place looked in.
AssetLocation findAssetDir(const AssetSearch& search);

// The message for a run that found no tree: the folders looked in and how to point elsewhere.
std::string missingAssetsMessage(const AssetLocation& location);

// The running program's folder (from /proc/self/exe), or empty when it cannot be read.
std::string programDir();

}  // namespace pimka
