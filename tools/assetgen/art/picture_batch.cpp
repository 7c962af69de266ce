// Writes a picture list through the group context, one picture per work item.
#include "art/picture_batch.hpp"

namespace assetgen::art {

void writePictures(GroupContext& ctx, const std::vector<Picture>& pictures) {
  ctx.parallelFor(pictures.size(), [&](std::size_t i) {
    Surface s = pictures[i].draw();
    ctx.writePng(s.get(), pictures[i].path);
  });
}

}  // namespace assetgen::art
