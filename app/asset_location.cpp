// The asset tree's search for the desktop program. A tree is a folder; its files are checked
// one by one as they load (the console names each missing one).
#include "app/asset_location.hpp"

#include <filesystem>
#include <system_error>

namespace pimka {
namespace {

namespace fs = std::filesystem;

bool isFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// Two spellings of one folder ("build/", "build/../build") compare equal.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
  return !ea && !eb && ca == cb;
}

}  // namespace

AssetLocation findAssetDir(const AssetSearch& s) {
  AssetLocation found;
  auto consider = [&found](const std::string& dir) {
    found.searched.push_back(dir);
    if (isFolder(dir)) found.dir = dir;
    return !found.dir.empty();
  };
  if (!s.commandLine.empty()) {
    consider(s.commandLine);
    return found;
  }
  if (!s.environment.empty()) {
    consider(s.environment);
    return found;
  }
  if (s.programDir.empty()) {
    // A platform that cannot say where the program is (no /proc): the build's tree, as the
    // only place known.
    if (!s.buildAssets.empty()) consider(s.buildAssets);
    return found;
  }
  const fs::path installed = fs::path(s.programDir).parent_path() / "share" / "pimka";
  if (consider(installed.lexically_normal().string())) return found;
  if (!s.buildAssets.empty() && sameFolder(s.programDir, s.buildDir)) consider(s.buildAssets);
  return found;
}

std::string missingAssetsMessage(const AssetLocation& location) {
  std::string m = "pimka: the game's pictures and sounds (its asset tree) are not there.\n";
  if (location.searched.empty()) {
    m += "  The program could not tell which folder it runs from.\n";
  } else {
    m += "  Looked in:\n";
    for (const std::string& dir : location.searched) m += "    " + dir + "\n";
  }
  m += "  Install the game's data (the package pimka-data), or point the program at the tree\n"
       "  with --assets DIR or the environment variable ";
  m += kAssetDirVariable;
  m += "=DIR.\n";
  return m;
}

std::string programDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

}  // namespace pimka
