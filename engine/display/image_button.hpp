// A button made of two pictures: the default one, and the pressed one shown while a touch that
// began on the button is down over it. An optional label lies on top, in its own colour and a
// pressed colour. onPress runs when a touch begins on it; onRelease only when that touch ends
// over the button (a finger slid off and lifted elsewhere releases nothing).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/display/text.hpp"

namespace pk {

class ImageButton : public Group {
 public:
  // `pressed` may be the same picture as `normal`.
  ImageButton(ImageRef normal, ImageRef pressed);

  std::function<void(TouchEvent&)> onPress;
  std::function<void(TouchEvent&)> onRelease;

  // Sets the label (made by the caller, e.g. Display::newText). Its colour while pressed is
  // `pressedColor`; otherwise the colour it had when set.
  void setLabel(TextRef label, Color pressedColor);
  Text* label() const { return label_.get(); }

  bool isPressed() const { return pressed_; }
  // Whether the button reacts (a disabled button ignores touches).
  bool enabled = true;

  Image& normalImage() const { return *normal_; }
  Image& pressedImage() const { return *pressedImage_; }

  const char* typeName() const override { return "imageButton"; }
  const std::string* imagePath() const override { return normal_->imagePath(); }
  const std::string* textContent() const override;

 private:
  bool handleTouch(TouchEvent& event);
  void showPressed(bool pressed);

  ImageRef normal_, pressedImage_;
  TextRef label_;
  Color labelColor_{1, 1, 1, 1}, labelPressedColor_{1, 1, 1, 1};
  bool pressed_ = false;
  bool tracking_ = false;
};

using ImageButtonRef = std::shared_ptr<ImageButton>;

}  // namespace pk
