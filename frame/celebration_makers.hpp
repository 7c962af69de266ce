// The celebration's particle makers: sparkles, stars, confetti (with one poppable piece),
// balloons, bubbles and cupcakes. Each call makes a fresh emitter and emits its particles at
// random points of the canvas, each point and picture drawn anew.
#pragma once

namespace pk {
class Engine;
class Group;
}  // namespace pk

namespace pimka {

class App;

struct Globals;

enum class Maker { Sparkles, Stars, Confetti, Balloons, Bubbles, Cupcakes };

class CelebrationMakers {
 public:
  // Particles go into `layer`; `g` gives the canvas size. Both must outlive the makers' use.
  CelebrationMakers(App& app, pk::Group& layer, const Globals& g);

  // One call of the maker.
  void make(Maker maker);

  // How many particles one call emits.
  static int particlesPerCall(Maker maker);

 private:
  void sparkles();
  void stars();
  void confetti();
  void balloons();
  void bubbles();
  void cupcakes();
  // x from 1 to ANCHO, y from 1 to ALTO.
  double randomX();
  double randomY();

  App& app_;
  pk::Engine& engine_;
  pk::Group& layer_;
  const Globals& g_;
};

}  // namespace pimka
