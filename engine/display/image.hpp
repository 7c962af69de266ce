// An image on stage: one decoded picture (or a part of one), drawn as a textured quad at its
// natural size times the object's scale. Fill tints it (black gives a silhouette); blur and
// masks are applied on the CPU once and cached by the renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace pk {

struct ImageData;

// A rectangle in an image's pixels.
struct FrameRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Image : public DisplayObject {
 public:
  // Shows the whole picture at `width` x `height` canvas units (its pixel size when <= 0).
  explicit Image(std::shared_ptr<ImageData> data, float width = 0, float height = 0);
  // Shows one part of the picture.
  Image(std::shared_ptr<ImageData> data, FrameRect part, float width = 0, float height = 0);

  float naturalWidth() const override { return width_; }
  float naturalHeight() const override { return height_; }
  // Changes the displayed size (canvas units before scaling).
  void setSize(float width, float height);

  const std::shared_ptr<ImageData>& data() const { return data_; }
  const FrameRect& part() const { return part_; }
  // True when the file was missing and a placeholder box is shown instead.
  bool isPlaceholder() const;

  const char* typeName() const override { return "image"; }
  const std::string* imagePath() const override;
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  // A removed object is never drawn again: its picture goes back to the asset cache even
  // while a scene's member still holds the object (its size stays).
  void onRemoved() override { data_.reset(); }

 private:
  std::shared_ptr<ImageData> data_;
  FrameRect part_;
  float width_ = 0, height_ = 0;
};

using ImageRef = std::shared_ptr<Image>;

}  // namespace pk
