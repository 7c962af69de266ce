// A line (or lines) of text in a named font. The picture is rasterised once per (font, size,
// string) by Assets and shared; the colour is the object's fill, applied as a tint, so a colour
// change costs nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/render/assets.hpp"

namespace pk {

class Text : public DisplayObject {
 public:
  // `size` in canvas units; `wrapWidth` > 0 breaks lines to that width (0: only at '\n').
  Text(Assets& assets, std::string text, std::string font, float size, float wrapWidth = 0,
       TextAlign align = TextAlign::Left);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& font() const { return font_; }
  void setFont(const std::string& font);
  float size() const { return size_; }
  void setSize(float size);
  // Colour of the letters (the same as fill).
  void setColor(Color c) { fill = c; }

  float naturalWidth() const override;
  float naturalHeight() const override;

  const char* typeName() const override { return "text"; }
  const std::string* textContent() const override { return &text_; }
  void draw(RenderContext& ctx, const Affine& parentToCanvas, float parentAlpha) override;

 protected:
  // A removed text is never drawn again: its pictures go back to the asset cache (they are
  // made again should anyone ask for them).
  void onRemoved() override { dropPictures(); }

 protected:
  // The rasterised picture, made again after a change of text, font or size.
  const std::shared_ptr<ImageData>& picture() const;
  // Draws the picture once with the given offset (canvas units) and colour.
  void drawCopy(RenderContext& ctx, const Affine& toCanvas, Vec2 offset, Color color, float alpha);

 private:
  Assets* assets_;
  std::string text_, font_;
  float size_;
  void dropPictures() {
    picture_.reset();
    sharp_.reset();
  }
  float wrapWidth_;
  TextAlign align_;
  mutable std::shared_ptr<ImageData> picture_;
  // The same text rasterised at the screen's pixel size when that differs from the canvas's,
  // so letters stay sharp on large screens.
  std::shared_ptr<ImageData> sharp_;
  float sharpScale_ = 0;
};

using TextRef = std::shared_ptr<Text>;

}  // namespace pk
