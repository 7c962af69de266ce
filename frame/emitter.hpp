// The particle emitters of every effect in the app: a record of seven numbers describing one
// eased flight, and `emit`, which places one image and sends it on that flight, after which it
// removes itself. Three kinds share the record: plain (`emitter`), balloons (`emitterglobos`)
// and bubbles (`emitterpompas`); the last two make each particle a target the player can pop.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace pk {
class Engine;
class Group;
class Image;
}  // namespace pk

namespace pimka {

class App;

enum class EmitterKind { Plain, Balloon, Bubble };

// One effect's description; reused for any number of emits, never changed by them.
struct Emitter {
  EmitterKind kind = EmitterKind::Plain;
  double radiusRange = 0;       // canvas units: start within r/4 of the point, end within r
  double particleRotation = 1;  // largest end rotation, degrees (1 or more)
  double initScale = 1, endScale = 1;
  double initAlpha = 1, endAlpha = 1;
  double particleDuration = 1000;  // ms
};

// Makes the record of one kind from the seven numbers in this order (the duration last).
struct EmitterMaker {
  EmitterKind kind;
  Emitter operator()(double radiusRange, double particleRotation, double initScale, double endScale,
                     double initAlpha, double endAlpha, double particleDuration) const;
};

// createEmitter of each kind: one maker, named by the kind's own namespace.
namespace emitter {
inline constexpr EmitterMaker createEmitter{EmitterKind::Plain};
}
namespace emitterglobos {
inline constexpr EmitterMaker createEmitter{EmitterKind::Balloon};
}
namespace emitterpompas {
inline constexpr EmitterMaker createEmitter{EmitterKind::Bubble};
}

// Pop sounds of the two poppable kinds, loaded the first time the kind emits.
inline constexpr const char* kBalloonPopSound = "mp3/balloon_explota.mp3";
inline constexpr const char* kBubblePopSound = "mp3/pop1.mp3";

// Emits one particle `image` (an asset path) into `group` around (x, y), in the group's
// units. The start and end points are random whole numbers (bounds truncated toward zero,
// both included), the end rotation a whole number of degrees 1..particleRotation; one
// out-quad transition of particleDuration ms takes it there, then it removes itself.
// Balloons and bubbles take touches: a touch ending over one pops it (invisible, no more
// touches, its kind's pop sound whatever the sound switch says); every phase that reaches
// it stops there. The first emit of each kind in a run seeds the engine's random generator
// from the clock in seconds (the virtual clock in a headless run, so runs repeat) mixed with
// the run's seed when one was given (emitterSeed), so another --seed draws other particles.
// May be called whenever the group is alive; returns the particle (callers may ignore it).
std::shared_ptr<pk::Image> emit(App& app, const Emitter& record, pk::Group& group, double x,
                                double y, const std::string& image);

// The seed of a kind's first emit: the clock in seconds, mixed with the run's seed if any.
uint64_t emitterSeed(uint64_t clockSeconds, std::optional<uint64_t> runSeed);

}  // namespace pimka
