// Runs the registered asset groups: decides by stamp which ones are out of date, runs those
// on a worker pool, removes files a group no longer makes, and records the new stamps.
#pragma once

#include "core/group.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct PipelineOptions {
  std::filesystem::path outRoot, repoRoot, npmRoot, stampDir;
  unsigned jobs = 0;               // 0: one per core it may run on
  std::vector<std::string> only;   // empty: every group
  bool force = false;              // ignore stamps
  bool quiet = false;
};

class Pipeline {
public:
  explicit Pipeline(PipelineOptions options);
  // Returns the process exit code: 0 when every selected group is up to date or was made.
  int run();
  // The groups selected by the options; throws on an unknown name.
  std::vector<GroupInfo> selectedGroups() const;

private:
  bool upToDate(const GroupInfo& g, const std::string& stamp) const;
  void removeStale(const std::vector<std::string>& before,
                   const std::vector<std::string>& outputs) const;
  std::filesystem::path stampFile(const GroupInfo& g) const;

  PipelineOptions opt_;
};

} // namespace assetgen
