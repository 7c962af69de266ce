// The visual effects of a scene change or of an overlay opening and closing, with the look of
// each effect as a pure function of progress, so the scene manager only applies numbers.
#pragma once

#include <optional>
#include <string_view>

namespace pk {

// fade: the outgoing view fades out over the first half, the incoming fades in over the second.
// crossFade: both at once over the whole time.
// zoomInOutFade: the outgoing view shrinks to nothing while fading (first half), the incoming
//   grows from nothing to full size while fading in (second half).
// zoomOutInFade: the outgoing view grows to twice its size while fading, the incoming shrinks
//   from twice its size to full size while fading in.
// zoomOutInFadeRotate: as zoomOutInFade, turning a full circle out and back in.
// Overlays use the incoming half for opening and the outgoing half for closing, over the
// whole time.
enum class SceneEffect { None, Fade, CrossFade, ZoomInOutFade, ZoomOutInFade, ZoomOutInFadeRotate };

// "fade", "crossFade", "zoomInOutFade", "zoomOutInFade", "zoomOutInFadeRotate", "" or "none".
std::optional<SceneEffect> sceneEffectByName(std::string_view name);
const char* sceneEffectName(SceneEffect effect);

// How one view looks at some point of an effect: multiplies its alpha and scale and adds a
// rotation, all about the canvas centre.
struct EffectLook {
  float alpha = 1;
  float scale = 1;
  float rotation = 0;  // degrees
};

// t in [0, 1] over the whole effect; `bothHalves` is false for overlays, which play their one
// side over the whole time.
EffectLook outgoingLook(SceneEffect effect, double t, bool bothHalves = true);
EffectLook incomingLook(SceneEffect effect, double t, bool bothHalves = true);

}  // namespace pk
