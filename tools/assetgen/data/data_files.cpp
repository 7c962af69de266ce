// The hand-made data files of the repository's assets/ folder (word lists, level files,
// shop tables...), copied into the asset root verbatim under the same relative paths, and
// the third-party notices that ship with the data (the grown-ups' corner shows them).
#include "core/group.hpp"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void copyDataFiles(assetgen::GroupContext& ctx) {
  const fs::path root = ctx.repoPath("assets");
  std::vector<fs::path> files;
  if (!fs::is_directory(root)) return; // nothing hand-made yet
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    // Dot files (.gitkeep and the like) are repository housekeeping, not assets.
    const bool hidden = std::any_of(rel.begin(), rel.end(), [](const fs::path& part) {
      return part.string().starts_with(".");
    });
    if (!hidden) files.push_back(rel);
  }
  std::sort(files.begin(), files.end());
  for (const auto& rel : files) ctx.copyFile(root / rel, rel.generic_string());
  // A repository without its packaging folder (the generator's own tests) ships none; the
  // asset list names the file, so the real tree is checked for it.
  if (const fs::path notices = ctx.repoPath("packaging/NOTICES.md"); fs::is_regular_file(notices))
    ctx.copyFile(notices, "NOTICES.md");
}

} // namespace

ASSET_GROUP("data", copyDataFiles, "assets", "packaging/NOTICES.md");
