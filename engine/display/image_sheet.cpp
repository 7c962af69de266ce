// Frame rectangles of an image sheet.
#include "engine/display/image_sheet.hpp"

#include <cmath>

#include "engine/render/image_data.hpp"

namespace pk {

ImageSheet::ImageSheet(std::shared_ptr<ImageData> data, float fw, float fh, int count)
    : data_(std::move(data)) {
  if (!data_ || fw <= 0 || fh <= 0) return;
  // A small tolerance so that 4 frames of 76.5 in a 306-pixel picture all fit.
  int cols = static_cast<int>(std::floor(data_->width / fw + 1e-3f));
  int rows = static_cast<int>(std::floor(data_->height / fh + 1e-3f));
  if (data_->placeholder) {
    // A missing sheet: every frame shows the whole placeholder.
    int n = count > 0 ? count : 1;
    for (int i = 0; i < n; ++i) {
      frames_.push_back(
          {0, 0, static_cast<float>(data_->width), static_cast<float>(data_->height)});
      sizes_.push_back({fw, fh});
    }
    return;
  }
  int fit = cols * rows;
  int n = count > 0 ? std::min(count, fit) : fit;
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    frames_.push_back({c * fw, r * fh, fw, fh});
    sizes_.push_back({fw, fh});
  }
}

ImageSheet::ImageSheet(std::shared_ptr<ImageData> data, std::vector<FrameRect> frames)
    : data_(std::move(data)), frames_(std::move(frames)) {
  for (const auto& f : frames_) sizes_.push_back({f.w, f.h});
  if (data_ && data_->placeholder) {
    // Rectangles of a picture that is not there: show the placeholder at each frame's size.
    for (auto& f : frames_)
      f = {0, 0, static_cast<float>(data_->width), static_cast<float>(data_->height)};
  }
}

FrameRect ImageSheet::frame(int n) const {
  if (frames_.empty()) return {};
  if (n < 1 || n > frameCount()) n = 1;
  return frames_[n - 1];
}

Vec2 ImageSheet::frameSize(int n) const {
  if (sizes_.empty()) return {};
  if (n < 1 || n > frameCount()) n = 1;
  return sizes_[n - 1];
}

}  // namespace pk
