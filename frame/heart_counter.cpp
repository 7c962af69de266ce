// The heart counter's three pieces and its five-digit text.
#include "frame/heart_counter.hpp"

#include <cstdio>

#include "app/globals.hpp"
#include "engine/display/display.hpp"

namespace pimka {

HeartCounter::HeartCounter(pk::Display& display, pk::Group& parent, const Globals& g, int value)
    : value_(value) {
  const auto left = static_cast<float>(g.LEFT);
  group_ = display.newGroup(parent);
  group_->x = static_cast<float>(kX);
  group_->y = static_cast<float>(kY);
  group_->name = "heartCounter";
  plate_ = display.newImage(group_, "images/marcador.png");
  plate_->name = "heartPlate";
  plate_->anchorX = 0;  // placed by its left edge
  plate_->x = left;     // the whole pill shows, its round left end too
  heart_ = display.newImage(group_, "images/corazons.png");
  heart_->x = left + 130;
  heart_->xScale = heart_->yScale = 0.8f;
  text_ = display.newEmbossedText(group_, format(value), left + 310, 2, g.mfont, 62);
  text_->setColor(g.CROSA);
}

void HeartCounter::setValue(int value) {
  value_ = value;
  text_->setText(format(value));
}

std::string HeartCounter::format(int value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%05d", value);
  return buf;
}

}  // namespace pimka
