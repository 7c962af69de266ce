// Text objects: the cached picture of the string, drawn tinted with the text's colour.
#include "engine/display/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/image_data.hpp"
#include "engine/render/render_context.hpp"

namespace pk {

Text::Text(Assets& assets, std::string text, std::string font, float size, float wrapWidth,
           TextAlign align)
    : assets_(&assets),
      text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      wrapWidth_(wrapWidth),
      align_(align) {}

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  dropPictures();
}

void Text::setFont(const std::string& font) {
  if (font == font_) return;
  font_ = font;
  dropPictures();
}

void Text::setSize(float size) {
  if (size == size_) return;
  size_ = size;
  dropPictures();
}

// Rasterises on first use and keeps the result. The setters for text, font and size drop it, so
// the next call makes a new one.
const std::shared_ptr<ImageData>& Text::picture() const {
  if (!picture_) picture_ = assets_->text(font_, size_, text_, wrapWidth_, align_);
  return picture_;
}

// The picture is made at a whole pixel size; its natural size is scaled to the exact size.
float Text::naturalWidth() const {
  const auto& p = picture();
  // With size 10.4 the picture is made at 10 pixels, and one 50 pixels wide reports 50 * 1.04 = 52
  // units. The floor of 1 keeps tiny sizes from dividing by zero.
  float px = std::max(1.0f, std::round(size_));
  return p ? p->width * (size_ / px) : 0;
}

float Text::naturalHeight() const {
  const auto& p = picture();
  float px = std::max(1.0f, std::round(size_));
  return p ? p->height * (size_ / px) : 0;
}

void Text::drawCopy(RenderContext& ctx, const Affine& toCanvas, Vec2 offset, Color color, float a) {
  const std::shared_ptr<ImageData>* pic = &picture();
  if (!*pic || !(*pic)->surface) return;
  float w = naturalWidth(), h = naturalHeight();
  float scale = ctx.pixelScale();
  // Within 5% of the canvas scale the ordinary picture is good enough, so no second one is
  // rasterised.
  if (std::abs(scale - 1) > 0.05f) {
    if (!sharp_ || sharpScale_ != scale) {
      // The wrap width grows with the letters, so lines break at about the same words as in the
      // canvas-sized picture.
      sharp_ = assets_->text(font_, size_ * scale, text_, wrapWidth_ * scale, align_);
      sharpScale_ = scale;
    }
    if (sharp_->surface) pic = &sharp_;
  }
  const auto& p = *pic;
  // The target rectangle comes from the natural size, not from the sharp picture's pixels, so
  // switching pictures changes detail but not layout. With anchorX 0.5 and w 80 it runs from -40
  // to 40.
  Bounds dest{-anchorX * w + offset.x, -anchorY * h + offset.y, (1 - anchorX) * w + offset.x,
              (1 - anchorY) * h + offset.y};
  FrameRect part{0, 0, static_cast<float>(p->width), static_cast<float>(p->height)};
  ctx.drawImage(*this, p, part, dest, toCanvas, {color.r, color.g, color.b, color.a * a});
}

void Text::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  drawCopy(ctx, parentToCanvas * localTransform(), {0, 0}, fill, a);
}

}  // namespace pk
