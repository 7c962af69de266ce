// Embossed text: the raised look of the counters and labels, one light and one dark copy of
// the letters a pixel off behind the text itself.
#pragma once

#include <memory>

#include "engine/display/text.hpp"

namespace pk {

// The highlight sits a pixel below-right, the shadow a pixel above-left; both follow the
// text's alpha.
class EmbossedText : public Text {
 public:
  using Text::Text;

  Color highlight{1, 1, 1, 0.8f};
  Color shadow{0, 0, 0, 0.5f};
  void setEmbossColor(Color highlightColor, Color shadowColor) {
    highlight = highlightColor;
    shadow = shadowColor;
  }

  const char* typeName() const override { return "embossedText"; }
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;
};

using EmbossedTextRef = std::shared_ptr<EmbossedText>;

}  // namespace pk
