// Images: natural size, placeholder detection and the textured quad.
#include "engine/display/image.hpp"

#include "engine/render/image_data.hpp"
#include "engine/render/render_context.hpp"

namespace pk {

// `data` is copied, not moved, into the delegated call: argument order is unspecified, so a move
// could empty it before its size is read. Null data gives a zero-sized part.
Image::Image(std::shared_ptr<ImageData> data, float width, float height)
    : Image(data,
            FrameRect{0, 0, data ? static_cast<float>(data->width) : 0,
                      data ? static_cast<float>(data->height) : 0},
            width, height) {}

Image::Image(std::shared_ptr<ImageData> data, FrameRect part, float width, float height)
    : data_(std::move(data)), part_(part) {
  // Each side falls back on its own: a 200 x 100 part with width 50 and height 0 becomes 50 x 100,
  // so proportions are not kept.
  width_ = width > 0 ? width : part_.w;
  height_ = height > 0 ? height : part_.h;
}

void Image::setSize(float width, float height) {
  width_ = width;
  height_ = height;
}

bool Image::isPlaceholder() const {
  return data_ && data_->placeholder;
}

const std::string* Image::imagePath() const {
  return data_ ? &data_->path : nullptr;
}

void Image::draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) {
  if (!visible || !data_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  Affine toCanvas = parentToCanvas * localTransform();
  // The quad is laid out around the anchor, which sits at the local origin. Opacity multiplies:
  // fill alpha 0.5 under a parent alpha of 0.5 draws at 0.25.
  Bounds dest{-anchorX * width_, -anchorY * height_, (1 - anchorX) * width_,
              (1 - anchorY) * height_};
  ctx.drawImage(*this, data_, part_, dest, toCanvas, {fill.r, fill.g, fill.b, fill.a * a});
}

}  // namespace pk
