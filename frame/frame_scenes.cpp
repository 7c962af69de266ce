// The frame's entries in the scene table.
#include "frame/frame_scenes.hpp"

#include <memory>

#include "app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "frame/celebration.hpp"

namespace pimka {

void registerFrameScenes(App& app) {
  app.engine().scenes().registerScene("celebration", [&app]() -> std::unique_ptr<pk::Scene> {
    return std::make_unique<Celebration>(app);
  });
}

}  // namespace pimka
