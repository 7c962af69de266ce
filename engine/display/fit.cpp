// Shrink to fit.
#include "engine/display/fit.hpp"

#include "engine/display/display_object.hpp"

namespace pk {

float fitToWidth(DisplayObject& object, float maxWidth) {
  const float w = object.naturalWidth();
  // The new scale replaces the old one: natural width 400 in maxWidth 300 gives 0.75.
  if (w > maxWidth && w > 0 && maxWidth > 0) object.xScale = object.yScale = maxWidth / w;
  return object.xScale;
}

}  // namespace pk
