// An image sheet: one picture cut into numbered frames, either a grid of equal frames read left
// to right and top to bottom, or an explicit list of rectangles. Sprites play its frames.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/image.hpp"

namespace pk {

class ImageSheet {
 public:
  // Frames of frameWidth x frameHeight pixels (fractions allowed), `count` of them (0 = as
  // many as fit in the picture).
  ImageSheet(std::shared_ptr<ImageData> data, float frameWidth, float frameHeight, int count = 0);
  ImageSheet(std::shared_ptr<ImageData> data, std::vector<FrameRect> frames);

  const std::shared_ptr<ImageData>& data() const { return data_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  // Frame n, 1-based, in the picture's pixels; a number out of range gives frame 1 (or an
  // empty rect for no frames).
  FrameRect frame(int n) const;
  // The size frame n is shown at: its own size, or for a missing picture the size the frame
  // was meant to have (the placeholder is then stretched over it).
  Vec2 frameSize(int n) const;

 private:
  std::shared_ptr<ImageData> data_;
  std::vector<FrameRect> frames_;
  std::vector<Vec2> sizes_;
};

using ImageSheetRef = std::shared_ptr<ImageSheet>;

}  // namespace pk
