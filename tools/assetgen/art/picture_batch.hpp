// A list of pictures (asset path + drawing function) that a group writes in parallel; every
// group of the shell artwork is such a list, so adding a picture is adding one line.
#pragma once

#include "core/group.hpp"
#include "core/surface.hpp"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::art {

struct Picture {
  std::string path;                // relative to the asset root
  std::function<Surface()> draw;   // returns the finished picture
};

// Draws and writes every picture, spread over the group's workers.
void writePictures(GroupContext& ctx, const std::vector<Picture>& pictures);

}  // namespace assetgen::art
