// The "children" group: what the grown-ups' corner, the choice of who is playing and the break
// are drawn with. Each child's avatar is a round badge in their colour with an animal's face
// on it (emoji faces in the house's ink outline); the corner's controls are emoji pictures on
// the same badges; Pimka yawns on the break screen, drawn by her poser.
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "core/ink_outline.hpp"

namespace assetgen::art {
namespace {

// The six animals and six colours a child can wear, in the order the game numbers them
// (ChildrenStore::kAnimals, kColours): cat, dog, rabbit, bear, frog, fox.
constexpr const char* kAnimals[] = {"1f431", "1f436", "1f430", "1f43b", "1f438", "1f98a"};
constexpr Rgb kColours[] = {pal::kCrosa, pal::kBlue,   pal::kGrass,
                            pal::kSun,   pal::kPurple, pal::kOrange};

constexpr int kBadge = 180;   // badge pictures are kBadge x kBadge
constexpr int kAnimal = 140;  // animal faces, drawn over the badge's centre
constexpr int kIcon = 120;    // the corner's control pictures

Surface badge(Rgb colour) {
  return drawWithShadow(kBadge, kBadge, [colour](cairo_t* cr) {
    const double c = kBadge / 2.0 - 4, r = kBadge / 2.0 - 14;
    pathCircle(cr, c, c, r);
    fillOutlinedV(cr, colour.lighter(0.35), colour);
    pathCircle(cr, c, c, r - 14);
    setColor(cr, pal::kWhite, 0.55);
    cairo_fill(cr);
    gloss(cr, c, c, r, r, 0.35);
  });
}

Surface addBadge() {
  return drawWithShadow(kBadge, kBadge, [](cairo_t* cr) {
    const double c = kBadge / 2.0 - 4, r = kBadge / 2.0 - 14;
    pathCircle(cr, c, c, r);
    fillOutlined(cr, pal::kPinkPale);
    // A plump plus in the house's pink.
    pathRoundedRect(cr, c - 14, c - 48, 28, 96, 14);
    pathRoundedRect(cr, c - 48, c - 14, 96, 28, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillOutlined(cr, pal::kCrosa);
  });
}

Surface emojiIcon(GroupContext& ctx, const char* codepoints, int size, double box) {
  return outlinedEmoji(ctx.twemojiSvgPath(codepoints), size, size, size / 2.0, size / 2.0, box,
                       box);
}

// A control of the corner: the emoji on a pale round face with the ink rim.
Surface controlIcon(GroupContext& ctx, const char* codepoints, Rgb face) {
  const Surface emoji = emojiIcon(ctx, codepoints, kIcon - 20, 70);
  cairo_surface_t* art = emoji.get();
  return drawWithShadow(kIcon, kIcon, [art, face](cairo_t* cr) {
    const double c = kIcon / 2.0 - 3, r = kIcon / 2.0 - 10;
    pathCircle(cr, c, c, r);
    fillOutlined(cr, face);
    cairo_set_source_surface(cr, art, c - (kIcon - 20) / 2.0, c - (kIcon - 20) / 2.0);
    cairo_paint(cr);
  });
}

// Pimka yawns: eyes shut, mouth round, both arms stretched up, her head tilted a little.
Surface yawningPimka() {
  const int w = 420, h = 580;
  return drawWithShadow(w, h, [w, h](cairo_t* cr) {
    pimka::Pose p;
    p.scale = 1.0;
    p.x = w / 2.0;
    p.y = h - 16;
    p.headTilt = -8;
    p.eyes = pimka::Eyes::Closed;
    p.mouth = pimka::Mouth::Oh;
    // A big stretch: both arms up over her head.
    p.arm[pimka::Left] = {140, 25};
    p.arm[pimka::Right] = {140, 25};
    p.hand[pimka::Left] = p.hand[pimka::Right] = pimka::Hand::Fist;
    pimka::draw(cr, p, pimka::Outfit{});
  });
}

void makeChildren(GroupContext& ctx) {
  std::vector<Picture> list;
  for (int i = 1; i <= 6; ++i) {
    const Rgb colour = kColours[i - 1];
    list.push_back(
        {"children/badge" + std::to_string(i) + ".png", [colour] { return badge(colour); }});
    const char* animal = kAnimals[i - 1];
    list.push_back({"children/animal" + std::to_string(i) + ".png",
                    [&ctx, animal] { return emojiIcon(ctx, animal, kAnimal, 118); }});
  }
  list.push_back({"children/add.png", [] { return addBadge(); }});
  list.push_back({"children/yawn.png", [] { return yawningPimka(); }});
  struct Control {
    const char* path;
    const char* emoji;
    Rgb face;
  };
  const Control controls[] = {
      {"children/littleones.png", "1f425", pal::kYellow.lighter(0.5)},  // a chick
      {"children/playtime.png", "23f0", pal::kSkyLight},                // an alarm clock
      {"children/afresh.png", "1f504", pal::kMint.lighter(0.4)},        // arrows round
      {"children/remove.png", "1f5d1", pal::kGrey.lighter(0.4)},        // a bin
      {"children/credits.png", "1f4d6", pal::kCream},                   // an open book
      {"children/key.png", "1f511", pal::kSun.lighter(0.5)},            // the grown-ups' key
      {"children/yes.png", "2705", pal::kGrass.lighter(0.6)},
      {"children/no.png", "274c", pal::kPinkPale},
      {"children/moon.png", "1f319", pal::kLilac.lighter(0.5)},
  };
  for (const Control& c : controls) {
    list.push_back({c.path, [&ctx, c] { return controlIcon(ctx, c.emoji, c.face); }});
  }
  writePictures(ctx, list);
}

ASSET_GROUP("children", makeChildren, "tools/assetgen/art/", "npm:@twemoji/svg");

}  // namespace
}  // namespace assetgen::art
