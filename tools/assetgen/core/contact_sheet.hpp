// Contact sheets for review: one PNG per asset group showing each of its images, scaled
// into a cell on a checkerboard (so transparency shows), with its file name below.
#pragma once

#include "core/group.hpp"
#include "core/pipeline.hpp"

#include <filesystem>
#include <vector>

namespace assetgen {

// Reads each group's outputs from its stamp; returns an exit code.
int drawContactSheets(const PipelineOptions& opt, const std::vector<GroupInfo>& groups,
                      const std::filesystem::path& dir);

} // namespace assetgen
