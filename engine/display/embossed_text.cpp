// Embossed text: highlight and shadow copies a pixel off, then the letters.
#include "engine/display/embossed_text.hpp"

#include "engine/render/render_context.hpp"

namespace pk {

void EmbossedText::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Affine toCanvas = parentToCanvas * localTransform();
  drawCopy(ctx, toCanvas, {1, 1}, highlight, a);
  drawCopy(ctx, toCanvas, {-1, -1}, shadow, a);
  drawCopy(ctx, toCanvas, {0, 0}, fill, a);
}

}  // namespace pk
