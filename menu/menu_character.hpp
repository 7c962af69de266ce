// The title character's short appearance on the menu: six sprite variants cut from the sheets
// "menus/zp1..6.png", each with its frames, pass time and passes, placed at a random spot and
// shown between 4000 and 8000 ms of the showing (variant 4 walks off to the left meanwhile).
#pragma once

#include <memory>
#include <vector>

namespace pk {
class Group;
class Sprite;
}  // namespace pk

namespace pimka {

class AppScene;

struct CharacterVariant {
  float frameWidth;         // frames are 500 units high
  int sheetFrames;          // frames in the sheet
  std::vector<int> frames;  // sheet frames played, in order
  double passMs;            // one pass over them
  int passes;
};

class MenuCharacter {
 public:
  static constexpr int kVariants = 6;
  static constexpr float kFrameHeight = 500;

  // Variant v, 1..6; out of range is a programming error (std::out_of_range).
  static const CharacterVariant& variant(int v);
  // "menus/zp" + v + ".png".
  static std::string sheetPath(int v);

  // Places variant v's sprite on top of `parent` at x = 300 + random 1..400, y = ALTO - 250,
  // transparent, and runs its timeline on timers and transitions that `scene` holds (so its
  // hide ends it). Returns the sprite.
  static std::shared_ptr<pk::Sprite> start(AppScene& scene, pk::Group& parent, int v);
};

}  // namespace pimka
