// The heart counter: the one display of the player's balance shown on the menu, the
// celebration and the two shops: the plate, a heart and the balance as embossed pink text,
// five digits with leading zeros.
#pragma once

#include <memory>
#include <string>

namespace pk {
class Display;
class Group;
class Image;
class EmbossedText;
}  // namespace pk

namespace pimka {

struct Globals;

class HeartCounter {
 public:
  // The counter's place on every screen that shows it (canvas units).
  static constexpr double kX = 0;
  static constexpr double kY = 115;

  // Builds the counter as a group at (0, 115) in `parent`: "images/marcador.png" with its
  // left edge at LEFT, "images/corazons.png" at LEFT + 130 scaled 0.8, and `value` as
  // embossed text at (LEFT + 310, 2) in the display font, size 62, in the pink highlight.
  // Reads LEFT, mfont and CROSA from `g` now; a later change of metrics needs a new counter.
  HeartCounter(pk::Display& display, pk::Group& parent, const Globals& g, int value);

  // The whole counter: callers move, scale, fade and hide this group.
  const std::shared_ptr<pk::Group>& group() const { return group_; }
  pk::Image& plate() const { return *plate_; }
  pk::Image& heart() const { return *heart_; }
  pk::EmbossedText& text() const { return *text_; }

  // Shows `value` formatted "%05d".
  void setValue(int value);
  int value() const { return value_; }

  // "%05d": 0 -> "00000", 1234 -> "01234", 123456 -> "123456".
  static std::string format(int value);

 private:
  std::shared_ptr<pk::Group> group_;
  std::shared_ptr<pk::Image> plate_, heart_;
  std::shared_ptr<pk::EmbossedText> text_;
  int value_ = 0;
};

}  // namespace pimka
