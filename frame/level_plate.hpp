// The level plate of the games that resume at the next level: the heart counter's pill with
// the level number on it, at the top right and whole inside the safe area on every screen
// shape (the pill at its own size ran 240 units past the right edge of a wide screen).
#pragma once

#include <memory>
#include <string>

namespace pk {
class Display;
class EmbossedText;
class Group;
class Image;
}  // namespace pk

namespace pimka {

struct Globals;

struct LevelPlate {
  static constexpr double kScale = 0.6;  // of the pill's picture
  static constexpr double kY = 65;       // its middle

  std::shared_ptr<pk::Image> plate;          // named "levelPlate"
  std::shared_ptr<pk::EmbossedText> number;  // in the middle of the pill
};

// Adds the pill and `text` on it, in the game's font at `textSize` (the number's size on the
// pill at full size; drawn smaller with the pill), to `parent`.
LevelPlate addLevelPlate(pk::Display& display, pk::Group& parent, const Globals& g,
                         const std::string& text, double textSize);

}  // namespace pimka
