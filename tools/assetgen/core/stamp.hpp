// The stamp of an asset group: a hash of what the group's output depends on (its generator
// source, the pipeline's core/, its declared inputs) and the list of files it wrote.
// A group whose stamp matches and whose files are all present is skipped.
#pragma once

#include "core/group.hpp"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct StampRecord {
  std::string hash;
  std::vector<std::string> outputs; // asset-root relative
};

class StampHasher {
public:
  StampHasher(std::filesystem::path repoRoot, std::filesystem::path npmRoot);
  // Throws with a readable message when an input is missing.
  std::string stampOf(const GroupInfo& group);

private:
  std::string fileDigest(const std::filesystem::path& path);
  void addPath(class Hash& h, const std::string& rel);

  std::filesystem::path repoRoot_, npmRoot_;
  std::mutex mutex_;
  std::map<std::filesystem::path, std::string> digests_; // each file read once per run
};

// Stamp files live outside the asset root, one JSON file per group.
std::optional<StampRecord> readStamp(const std::filesystem::path& file);
void writeStamp(const std::filesystem::path& file, const StampRecord& record);

} // namespace assetgen
