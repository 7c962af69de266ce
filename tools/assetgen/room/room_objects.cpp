// The "roomobjs" group: the 96 room objects "roomobjs/objeto1..96.png" the objects shop sells
// and the room shows, each a Twemoji picture with the house's ink outline and soft drop shadow,
// in three sizes so a sofa stands bigger than a die. The order mixes toys, pets, plants, music
// and furniture, so every row of the shop (four a row, the price rising every four) offers a
// little of each.
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/svg_image.hpp"
#include "room/room_layout.hpp"

namespace assetgen::room {
namespace {

enum Size { S, M, L };

struct Obj {
  const char* codepoints;
  Size size;
};

// clang-format off
const Obj kObjects[] = {
    {"1f9f8", M}, {"26bd", S},  {"1f388", M}, {"1fab4", M},   // teddy, ball, balloon, plant
    {"1f986", S}, {"1f381", S}, {"1f337", S}, {"1fa80", S},   // duck, present, tulip, yo-yo
    {"1f408", M}, {"1f9e9", S}, {"1f33b", M}, {"1f3b2", S},   // cat, puzzle, sunflower, die
    {"1f682", M}, {"1fa81", M}, {"1f335", M}, {"1f3c0", S},   // train, kite, cactus, ball
    {"1f415", M}, {"1f3a8", M}, {"1f344", S}, {"1fa86", S},   // dog, paints, mushroom, doll
    {"1f697", M}, {"1f407", M}, {"1f490", M}, {"1f941", M},   // car, bunny, bouquet, drum
    {"1f984", L}, {"1f380", S}, {"1f308", L}, {"1f3b9", L},   // unicorn, ribbon, rainbow, piano
    {"1f422", S}, {"1fa85", M}, {"1f339", S}, {"1f3b8", L},   // turtle, pinata, rose, guitar
    {"1f6f4", M}, {"1f439", S}, {"1f3ee", M}, {"1f3ba", M},   // scooter, hamster, lantern, trumpet
    {"1f916", M}, {"1f98b", S}, {"1f338", S}, {"1f3bb", M},   // robot, butterfly, blossom, violin
    {"1f6b2", L}, {"1f425", S}, {"1fabb", S}, {"1fa95", M},   // bicycle, chick, hyacinth, banjo
    {"1f680", L}, {"1f41e", S}, {"1f33c", S}, {"1f3b7", M},   // rocket, ladybird, daisy, saxophone
    {"1fa91", L}, {"1f99c", M}, {"1f38f", M}, {"1fa87", S},   // chair, parrot, streamer, maracas
    {"1f6cb", L}, {"1f994", S}, {"1f390", S}, {"1f3d0", S},   // sofa, hedgehog, chime, ball
    {"1f4fa", L}, {"1f427", M}, {"1f5bc", L}, {"1f3be", S},   // television, penguin, picture, ball
    {"1fa9e", L}, {"1f42c", M}, {"1faa9", M}, {"1f6f9", M},   // mirror, dolphin, disco ball, board
    {"1f4a1", S}, {"1f98a", M}, {"2b50", S},  {"1f3c6", M},   // bulb, fox, star, cup
    {"1f56f", S}, {"1f43c", M}, {"1f319", S}, {"1f52e", S},   // candle, panda, moon, crystal ball
    {"23f0", S},  {"1f428", M}, {"2600", M},  {"1f48e", S},   // alarm clock, koala, sun, gem
    {"1f570", M}, {"1f995", L}, {"1f496", S}, {"1f451", S},   // clock, dinosaur, heart, crown
    {"1f4fb", M}, {"1f996", L}, {"1f382", M}, {"2602", M},    // radio, t-rex, cake, umbrella
    {"260e", M},  {"1f419", M}, {"1f9c1", S}, {"1f383", M},   // telephone, octopus, cupcake, pumpkin
    {"1f4da", M}, {"1f420", S}, {"1f36d", S}, {"26c4", L},    // books, fish, lollipop, snowman
    {"1f9fa", M}, {"1f3e0", L}, {"1f30d", M}, {"1f3f0", L},   // basket, doll's house, globe, castle
};
// clang-format on
static_assert(sizeof(kObjects) / sizeof(kObjects[0]) == pimka::room_layout::kObjectCount);

void makeRoomObjects(GroupContext& ctx) {
  constexpr int kBoxW[] = {88, 112, 140}, kBoxH[] = {84, 108, 130};
  // The room shows its objects at their own size beside art drawn with the kit's line, so the
  // ink outline has the kit's weight in all three sizes. The emoji keeps its size and the
  // canvas grows by the outline on every side: the picture's middle (where the room anchors
  // an object's stored position) stays the same point of the drawing.
  constexpr int kOutline = static_cast<int>(art::kOutline);
  constexpr int kMargin = 20 + 2 * kOutline;
  ctx.parallelFor(pimka::room_layout::kObjectCount, [&](size_t i) {
    const Obj& o = kObjects[i];
    const int bw = kBoxW[o.size], bh = kBoxH[o.size];
    const int w = bw + kMargin, h = bh + kMargin;
    const auto svg = ctx.twemojiSvgPath(o.codepoints);
    Surface pic = art::drawWithShadow(
        w, h,
        [&](cairo_t* cr) {
          // The emoji keeps its own box; the line grows round it into the wider canvas.
          const Surface inked = outlinedEmoji(svg, w, h, w / 2.0 - 2, h / 2.0 - 3,
                                              bw + 2 * kOutline, bh + 2 * kOutline, kOutline);
          cairo_set_source_surface(cr, inked.get(), 0, 0);
          cairo_paint(cr);
        },
        art::Shadow{3, 5, 5, 0.25});
    ctx.writePng(pic.get(), "roomobjs/objeto" + std::to_string(i + 1) + ".png");
  });
}

ASSET_GROUP_2X("roomobjs", makeRoomObjects, "npm:@twemoji/svg", "room/room_layout.hpp",
               "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::room
