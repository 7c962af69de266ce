// The hint a child sees: a warm glow with a white ring that pulses at the place of the next
// right move for a good while (kShowMs), and comes back every kRepeatMs while the child
// stays stuck, until a right move (stop). Animated from the time alone.
#pragma once

#include <memory>

#include "engine/display/geometry.hpp"

namespace pk {
class Display;
class Group;
class Image;
class Circle;
}  // namespace pk

namespace pimka {

class HintRing {
 public:
  static constexpr const char* kName = "hintGlow";
  static constexpr const char* kGlowPicture = "particle0.png";
  static constexpr double kShowMs = 1800;  // one showing: three pulses
  static constexpr double kPulseMs = 600;
  static constexpr double kRepeatMs = 6000;  // from the start of one showing to the next

  explicit HintRing(pk::Display& display) : display_(display) {}
  ~HintRing();
  HintRing(const HintRing&) = delete;
  HintRing& operator=(const HintRing&) = delete;

  // Shows the ring round `at` (canvas units) with `radius` on `layer`, now and on repeat.
  void show(pk::Group& layer, pk::Vec2 at, double radius, double now);
  // No more repeats; the ring now on screen goes.
  void stop();
  void tick(double now);
  bool showing() const { return ring_ != nullptr; }
  bool pending() const { return layer_ != nullptr; }

 private:
  void build();
  void drop();

  pk::Display& display_;
  pk::Group* layer_ = nullptr;
  pk::Vec2 at_{};
  double radius_ = 60;
  double shownAt_ = 0;
  std::shared_ptr<pk::Group> ring_;
  std::shared_ptr<pk::Image> glow_;
  std::shared_ptr<pk::Circle> circle_;
};

}  // namespace pimka
