// The "celebration/" group: Pimka's ten poses with the bubble scene's pieces and the blink
// overlays, the propeller, soap bubble, confetti, balloons, cupcakes and the falling things.
#include "art/celebration_poses.hpp"
#include "art/party_objects.hpp"
#include "art/picture_batch.hpp"

#include <string>
#include <vector>

namespace assetgen::art {
namespace {

// Pairs each output path with a closure that draws its picture, gathers the pairs in one list and
// hands that to writePictures in a single call. Nothing is drawn while the list is being built.
// Numbers go into file names without padding, so stem "zp" and 101 give "celebration/zp101.png".
std::string name(const std::string& stem, int i) {
  return "celebration/" + stem + std::to_string(i) + ".png";
}

void makeCelebration(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"celebration/helice.png", [] { return propeller(); }},
      {"celebration/pomp.png", [] { return soapBubble(); }},
  };
  // Each closure copies its loop number, because it runs after the loop variable is gone. Pose 10
  // is artOf's default case, so a higher bound would repeat that picture instead of failing.
  for (int i = 1; i <= 10; ++i) list.push_back({name("zp", i), [i] { return celebrationPose(i); }});
  for (int i = 101; i <= 104; ++i)
    list.push_back({name("zp", i), [i] { return bubbleScenePart(i); }});
  // Poses come from the same table celebrationEyes searches, so its lookup finds an entry; pose 2
  // gives "celebration/zp2ojos.png".
  for (const auto& o : kEyeOverlays) {
    const int p = o.pose;
    list.push_back({"celebration/zp" + std::to_string(p) + "ojos.png",
                    [p] { return celebrationEyes(p); }});
  }
  // Four sets of five pieces make 20 pictures, confeti1-1 to confeti4-5.
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k <= 5; ++k)
      list.push_back({"celebration/confeti" + std::to_string(s) + "-" + std::to_string(k) + ".png",
                      [s, k] { return confetti(s, k); }});
  for (int k = 1; k <= 10; ++k) list.push_back({name("globo", k), [k] { return balloon(k); }});
  for (int k = 1; k <= 16; ++k) list.push_back({name("pastelitos", k), [k] { return cupcake(k); }});
  for (int k = 1; k <= 14; ++k) {
    list.push_back({name("lazo", k), [k] { return ribbonBow(k); }});
    list.push_back({name("flor", k), [k] { return flowerHead(k); }});
    list.push_back({name("mar", k), [k] { return seaFigure(k); }});
  }
  for (int k = 1; k <= 8; ++k) list.push_back({name("pelota", k), [k] { return ball(k); }});
  for (int k = 1; k <= 20; ++k) list.push_back({name("helado", k), [k] { return iceCream(k); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("celebration", makeCelebration, "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::art
