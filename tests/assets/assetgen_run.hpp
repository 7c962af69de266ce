// Runs the asset generator program from a test, with an argument vector (no shell),
// and gives back its exit code and what it printed on standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pimka::test {

struct AssetgenResult {
  int exitCode = -1;
  std::string errors; // standard error
};

std::filesystem::path assetgenProgram();
std::filesystem::path repoRoot();
std::filesystem::path npmRoot();

// Runs assetgen with exactly these arguments.
AssetgenResult runAssetgen(const std::vector<std::string>& args);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
  explicit TempDir(const std::string& tag);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace pimka::test
