// The look of every scene effect as a function of its progress.
#include "engine/scene/scene_effect.hpp"

#include <algorithm>

namespace pk {

namespace {
// A zoomed-away view is tiny rather than zero, so its transform stays invertible.
constexpr float kSmallest = 0.001f;

// Progress of one side: crossFade and overlays play over the whole time, the other scene
// effects play the outgoing side in the first half and the incoming in the second.
double sideProgress(SceneEffect effect, double t, bool bothHalves, bool outgoing) {
  t = std::clamp(t, 0.0, 1.0);
  if (!bothHalves || effect == SceneEffect::CrossFade) return t;
  return outgoing ? std::min(1.0, 2 * t) : std::max(0.0, 2 * t - 1);
}
}  // namespace

std::optional<SceneEffect> sceneEffectByName(std::string_view name) {
  if (name.empty() || name == "none") return SceneEffect::None;
  if (name == "fade") return SceneEffect::Fade;
  if (name == "crossFade") return SceneEffect::CrossFade;
  if (name == "zoomInOutFade") return SceneEffect::ZoomInOutFade;
  if (name == "zoomOutInFade") return SceneEffect::ZoomOutInFade;
  if (name == "zoomOutInFadeRotate") return SceneEffect::ZoomOutInFadeRotate;
  return std::nullopt;
}

const char* sceneEffectName(SceneEffect effect) {
  switch (effect) {
    case SceneEffect::None:
      return "none";
    case SceneEffect::Fade:
      return "fade";
    case SceneEffect::CrossFade:
      return "crossFade";
    case SceneEffect::ZoomInOutFade:
      return "zoomInOutFade";
    case SceneEffect::ZoomOutInFade:
      return "zoomOutInFade";
    case SceneEffect::ZoomOutInFadeRotate:
      return "zoomOutInFadeRotate";
  }
  return "none";
}

EffectLook outgoingLook(SceneEffect effect, double t, bool bothHalves) {
  const auto u = static_cast<float>(sideProgress(effect, t, bothHalves, true));
  EffectLook look;
  switch (effect) {
    case SceneEffect::None:
      look.alpha = u >= 1 ? 0.0f : 1.0f;
      break;
    case SceneEffect::Fade:
    case SceneEffect::CrossFade:
      look.alpha = 1 - u;
      break;
    case SceneEffect::ZoomInOutFade:
      look.alpha = 1 - u;
      look.scale = std::max(kSmallest, 1 - u);
      break;
    case SceneEffect::ZoomOutInFade:
      look.alpha = 1 - u;
      look.scale = 1 + u;
      break;
    case SceneEffect::ZoomOutInFadeRotate:
      look.alpha = 1 - u;
      look.scale = 1 + u;
      look.rotation = 360 * u;
      break;
  }
  return look;
}

EffectLook incomingLook(SceneEffect effect, double t, bool bothHalves) {
  const auto u = static_cast<float>(sideProgress(effect, t, bothHalves, false));
  EffectLook look;
  switch (effect) {
    case SceneEffect::None:
      look.alpha = 1;
      break;
    case SceneEffect::Fade:
    case SceneEffect::CrossFade:
      look.alpha = u;
      break;
    case SceneEffect::ZoomInOutFade:
      look.alpha = u;
      look.scale = std::max(kSmallest, u);
      break;
    case SceneEffect::ZoomOutInFade:
      look.alpha = u;
      look.scale = 2 - u;
      break;
    case SceneEffect::ZoomOutInFadeRotate:
      look.alpha = u;
      look.scale = 2 - u;
      look.rotation = -360 * (1 - u);
      break;
  }
  return look;
}

}  // namespace pk
