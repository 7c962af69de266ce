// Pimka's part of each of the ten celebrations: her picture (with blinking eyes in three of
// them), where it stands and how it moves, and the sound each variant starts with.
#pragma once

#include <memory>
#include <string>

namespace pk {
class Engine;
class Group;
class Image;
class Scene;
}  // namespace pk

namespace pimka {

struct Globals;

class CelebrationArtwork {
 public:
  static constexpr double kBlinkPauseMs = 1000;  // plus a random 1..1000 ms
  static constexpr double kBlinkMs = 100;

  // `scene` holds the blink timers (cancelled when it hides). All must outlive the artwork.
  CelebrationArtwork(pk::Engine& engine, pk::Scene& scene, const Globals& g, pk::Group& layer)
      : engine_(engine), scene_(scene), g_(g), layer_(layer) {}

  // Builds and starts the artwork of `variant` (1..10) in the layer.
  void build(int variant);
  // The sound a variant starts with ("" when none).
  static std::string startSound(int variant);

  // The blinking eyes, when the variant has them (tests look at them).
  const std::shared_ptr<pk::Image>& eyes() const { return eyes_; }
  // The top object of the artwork (a group or the pose itself).
  const std::shared_ptr<pk::Group>& root() const { return root_; }

 private:
  std::shared_ptr<pk::Image> pose(pk::Group& parent, const std::string& path, double x, double y);
  // A bottom-anchored pose with its eyes over it, in a group at (x, y) that grows to `scale`.
  void poseWithEyes(int n, double x, double y, double ex, double ey, double scale);
  // A bottom-anchored pose at (x, y), in its own group.
  std::shared_ptr<pk::Image> standing(int n, double x, double y, double scale);
  void blink();
  void bubbleScene();
  void flyingScene();
  // From where it stands to `to` and back, for ever.
  void swing(const std::shared_ptr<pk::Image>& wand, float to);
  // Flat and back, ten times a second, for ever.
  void spin(const std::shared_ptr<pk::Image>& propeller);

  pk::Engine& engine_;
  pk::Scene& scene_;
  const Globals& g_;
  pk::Group& layer_;
  std::shared_ptr<pk::Group> root_;
  std::shared_ptr<pk::Image> eyes_;
};

}  // namespace pimka
