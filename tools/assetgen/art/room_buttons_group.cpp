// The "room-buttons" group: the menu's round button to Pimka's room (her dress on a hanger)
// and its pressed face, in the style of the shared round buttons beside it.
#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/ui_parts.hpp"

#include <vector>

namespace assetgen::art {
namespace {

// Teal sets the pink dress off and stays apart from the pink frame and the purple settings
// button in the menu's other bottom corner.
constexpr Rgb kRoomFace = pal::kTeal;

void makeRoomButtons(GroupContext& ctx) {
  const std::vector<Picture> list = {
      {"room/botvest-off.png", [] { return roundButton(ButtonIcon::Dress, kRoomFace, false); }},
      {"room/botvest-on.png", [] { return roundButton(ButtonIcon::Dress, kRoomFace, true); }},
  };
  writePictures(ctx, list);
}

ASSET_GROUP_2X("room-buttons", makeRoomButtons, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::art
