// The celebration's physics pile: three invisible walls round the visible area and a variant's
// objects that fade in one by one, fall and bounce as circle bodies, pop when a touch ends on
// them, and all shrink or swell away together before the overlay closes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pk {
class Engine;
class Group;
class Image;
class Rect;
class Random;
}  // namespace pk

namespace pimka {

struct Globals;

// One variant's objects (the table of the five physics variants).
struct FallingKind {
  int variant = 0;
  const char* prefix = "";  // "celebration/lazo": picture prefix + k + ".png"
  int pictures = 1;         // k from 1 to this
  double shownScale = 1;
  double delayPerObject = 0;  // object i fades in after i x this many ms
  double radius = 0, density = 0, friction = 0, bounce = 0;
  bool fixedRotation = false;
  double popScale = 1;
  const char* popSound = "";
  double endScale = 1;  // what every object scales to as the pile goes
};

class FallingObjects {
 public:
  static constexpr double kFadeInMs = 20;
  static constexpr double kPopMs = 300;
  static constexpr double kGoMs = 200;
  static constexpr int kGoChannel = 10;
  static constexpr const char* kGoSound = "mp3/pop3.mp3";

  // The kind of a physics variant (1, 5, 6, 7, 8); nullopt for the others.
  static std::optional<FallingKind> forVariant(int variant);
  // How many objects a variant drops with the visible left edge at `left` (0 or negative).
  static int countFor(int variant, double left);

  // Objects go into `objects`, walls into `walls`. Everything must outlive the pile's use.
  FallingObjects(pk::Engine& engine, const Globals& g, pk::Group& objects, pk::Group& walls);

  // Starts the world (gravity 9.8 down, 60 units per metre), builds the walls and the objects
  // with their delays. Loads the pop sounds whatever the sound switch says.
  void start(const FallingKind& kind);
  // Every object, popped or not, goes to the end scale and transparent over 200 ms, and
  // "mp3/pop3.mp3" plays once on channel 10.
  void goAway();

  const std::vector<std::shared_ptr<pk::Image>>& objects() const { return objects_; }
  const std::vector<std::shared_ptr<pk::Rect>>& walls() const { return walls_; }

 private:
  struct Place {
    double x, y;
  };
  Place placeOf(const FallingKind& kind, int i);
  void land(const FallingKind& kind, const std::shared_ptr<pk::Image>& object);
  void addWall(double x, double y, double width, double height);

  pk::Engine& engine_;
  const Globals& g_;
  pk::Group& objectsLayer_;
  pk::Group& wallsLayer_;
  std::optional<FallingKind> kind_;
  std::vector<std::shared_ptr<pk::Image>> objects_;
  std::vector<std::shared_ptr<pk::Rect>> walls_;
};

}  // namespace pimka
