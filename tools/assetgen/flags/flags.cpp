// The language flags f1..f7 at the top of the asset root (Spanish, English, French, Italian,
// Portuguese, Russian, German, in the order of the language numbers), Twemoji flags in the ink outline
// with a soft shadow.
#include "core/alpha_map.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "core/svg_image.hpp"

#include <array>
#include <string>

namespace assetgen {
namespace {

// The options screen sets them 104 units apart at scale 0.8 on a 100-high band: 120 pixels
// of flag leave a gap between neighbours and room for the shadow.
constexpr int kWidth = 128, kHeight = 104;
constexpr double kFlagBox = 120;
// The flags wear the ink outline of the buttons round them, fitted inside the same box: the
// white bands of France, Italy and Russia would otherwise melt into the pale options screen.
// Five units at the screen's 0.8 give the four pixels of the switches beside them.
constexpr int kOutline = 5;

constexpr std::array<const char*, 7> kFlags{
    "1f1ea-1f1f8", // Spain
    "1f1ec-1f1e7", // United Kingdom
    "1f1eb-1f1f7", // France
    "1f1ee-1f1f9", // Italy
    "1f1f5-1f1f9", // Portugal
    "1f1f7-1f1fa", // Russia
    "1f1e9-1f1ea", // Germany
};

void makeFlags(GroupContext& ctx) {
  // The shadow is made from the picture's pixels: its offset and blur, in units, are counted
  // in pixels of this run's density.
  const int d = ctx.density();
  for (std::size_t i = 0; i < kFlags.size(); ++i) {
    const Surface flag = outlinedEmoji(ctx.twemojiSvgPath(kFlags[i]), kWidth, kHeight, kWidth / 2.0,
                                       kHeight / 2.0 - 2, kFlagBox, kHeight - 12, kOutline);
    const Surface shadow = AlphaMap::fromSurface(flag.get())
                               .shifted(0, 3 * d)
                               .blurred(2.5f * static_cast<float>(d))
                               .toSurface(0.15, 0.05, 0.2, 0.35);
    Surface out = makeSurface(kWidth, kHeight);
    {
      Cairo cr = makeCairo(out.get());
      cairo_set_source_surface(cr.get(), shadow.get(), 0, 0);
      cairo_paint(cr.get());
      cairo_set_source_surface(cr.get(), flag.get(), 0, 0);
      cairo_paint(cr.get());
    }
    ctx.writePng(out.get(), "f" + std::to_string(i + 1) + ".png");
  }
}

ASSET_GROUP_2X("flags", makeFlags, "npm:@twemoji/svg");

} // namespace
} // namespace assetgen
