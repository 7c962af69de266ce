// Image buttons: press on touch-down, release only over the button.
#include "engine/display/image_button.hpp"

#include "engine/input/touch_event.hpp"

namespace pk {

// Both pictures stay children for the button's whole life; a press only switches which one is
// visible.
ImageButton::ImageButton(ImageRef normal, ImageRef pressed)
    : normal_(std::move(normal)), pressedImage_(std::move(pressed)) {
  if (pressedImage_ == normal_) {
    // The same picture for both states: one image object is enough.
    insertOwn(0, normal_);
  } else {
    insertOwn(0, normal_);
    insertOwn(1, pressedImage_);
    pressedImage_->visible = false;
  }
  touchListener = [this](TouchEvent& e) { return handleTouch(e); };
}

void ImageButton::setLabel(TextRef label, Color pressedColor) {
  if (label_) label_->removeSelf();
  label_ = std::move(label);
  if (!label_) return;
  // The resting colour is sampled here, so a later change to the label's fill lasts only until the
  // next showPressed().
  labelColor_ = label_->fill;
  labelPressedColor_ = pressedColor;
  insertOwn(numChildren(), label_);
  // Gives a label set in mid-press its pressed colour at once.
  showPressed(pressed_);
}

const std::string* ImageButton::textContent() const {
  return label_ ? &label_->text() : nullptr;
}

void ImageButton::showPressed(bool pressed) {
  pressed_ = pressed;
  // If both states share one image, the second assignment would overwrite the first and hide the
  // button at rest.
  if (pressedImage_ != normal_) {
    normal_->visible = !pressed;
    pressedImage_->visible = pressed;
  }
  if (label_) label_->fill = pressed ? labelPressedColor_ : labelColor_;
}

// tracking_ ties the later phases to a touch that began here; without it they return false.
// Whether the finger is over the button is judged by shape alone, so the hidden picture's area
// counts too.
bool ImageButton::handleTouch(TouchEvent& e) {
  if (!enabled || removed()) return false;
  switch (e.phase) {
    case TouchPhase::Began:
      tracking_ = true;
      showPressed(true);
      e.setFocus(this);
      if (onPress) onPress(e);
      return true;
    case TouchPhase::Moved:
      if (!tracking_) return false;
      // Slid off: show the normal picture; back on: pressed again.
      showPressed(containsLocal(contentToLocal({e.x, e.y})));
      return true;
    case TouchPhase::Ended: {
      if (!tracking_) return false;
      tracking_ = false;
      // The button is back at rest, with focus given up, before onRelease runs, so the callback
      // may change the button without being overwritten here.
      bool over = containsLocal(contentToLocal({e.x, e.y}));
      showPressed(false);
      e.setFocus(nullptr);
      if (over && onRelease) onRelease(e);
      return true;
    }
    // A cancelled touch resets the look but never runs onRelease.
    case TouchPhase::Cancelled:
      if (!tracking_) return false;
      tracking_ = false;
      showPressed(false);
      return true;
  }
  return false;
}

}  // namespace pk
