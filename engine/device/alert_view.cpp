// The alert dialog's layout and touch handling.
#include "engine/device/alert_view.hpp"

#include <algorithm>

#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/input/touch_event.hpp"

namespace pk {
namespace {
// Draws the alert held by Device as a group of shapes and turns touches on its buttons into
// presses. Device calls the installed observer whenever an alert opens or closes, and the view
// answers by dropping its dialog and building a fresh one if an alert is open. A press travels the
// other way: the button's listener calls pressAlertButton(), whose observer call closes the dialog
// while that listener is still running.
constexpr const char* kFont = "frankfurter";
constexpr float kPad = 30;
constexpr float kButtonHeight = 70;
constexpr float kGap = 20;
const Color kPink{0.898f, 0.4f, 0.639f, 1};
const Color kInk{0.25f, 0.2f, 0.3f, 1};
}  // namespace

AlertView::AlertView(Device& device, Display& display, Group& layer,
                     std::function<Bounds()> visibleArea, TouchDispatcher* dispatcher)
    : device_(device),
      display_(display),
      layer_(layer),
      visibleArea_(std::move(visibleArea)),
      dispatcher_(dispatcher) {
  device_.setAlertObserver([this] { refresh(); });
  // The observer hears only later changes, so an alert that is already open has to be picked up
  // here.
  refresh();
}

AlertView::~AlertView() {
  // Unhooked first, because the observer captures this and the device outlives the view.
  device_.setAlertObserver(nullptr);
  close();
}

void AlertView::refresh() {
  close();
  if (device_.alertOpen()) build();
}

void AlertView::close() {
  if (!dialog_) return;
  if (dispatcher_) dispatcher_->removeBarrier(dialog_.get());
  dialog_->removeSelf();
  // The move leaves dialog_ null, so a second close() does nothing and dialog() reports no alert.
  // The dialog retired before this one is let go here.
  retired_ = std::move(dialog_);
  buttons_.clear();
}

void AlertView::build() {
  Bounds area = visibleArea_ ? visibleArea_() : Bounds{};
  if (area.empty()) area = {0, 0, 960, 720};
  const float cx = (area.xMin + area.xMax) / 2, cy = (area.yMin + area.yMax) / 2;

  dialog_ = display_.newGroup(layer_);
  if (dispatcher_) dispatcher_->addBarrier(dialog_.get());

  // The dimmed screen swallows every touch that misses the buttons.
  auto dim = display_.newRect(dialog_, cx, cy, area.xMax - area.xMin, area.yMax - area.yMin);
  dim->setFillColor(0, 0, 0, 0.45f);
  dim->touchListener = [](TouchEvent&) { return true; };

  const float inner = kPanelWidth - 2 * kPad;
  auto title =
      display_.newText(dialog_, device_.alertTitle(), cx, 0, kFont, 34, inner, TextAlign::Center);
  title->fill = kInk;
  auto message =
      display_.newText(dialog_, device_.alertMessage(), cx, 0, kFont, 26, inner, TextAlign::Center);
  message->fill = kInk;
  const float titleH = std::max(title->naturalHeight(), 34.0f);
  const float messageH =
      device_.alertMessage().empty() ? 0 : std::max(message->naturalHeight(), 26.0f);
  // With one-line heights of 34 and 26 this is 30+34+20+26+20+70+30 = 230; an empty message drops
  // its height and one gap, giving 184.
  const float panelH =
      kPad + titleH + kGap + messageH + (messageH > 0 ? kGap : 0) + kButtonHeight + kPad;
  const float top = cy - panelH / 2;

  auto panel = display_.newRoundedRect(dialog_, cx, cy, kPanelWidth, panelH, 24);
  panel->setFillColor(1, 1, 1, 1);
  panel->touchListener = [](TouchEvent&) { return true; };
  // Texts above the panel in drawing order.
  title->toFront();
  message->toFront();
  title->y = top + kPad + titleH / 2;
  message->y = top + kPad + titleH + kGap + messageH / 2;

  const auto& labels = device_.alertButtons();
  const int n = static_cast<int>(labels.size());
  // showAlert() never leaves the list empty, so n is at least 1. Two buttons share 540 less one
  // gap of 20, so each is 260 wide; around cx 480 their centres fall at 340 and 620.
  const float buttonW = (inner - kGap * static_cast<float>(n - 1)) / static_cast<float>(n);
  const float buttonY = top + panelH - kPad - kButtonHeight / 2;
  for (int i = 0; i < n; ++i) {
    const float bx = cx - inner / 2 + buttonW / 2 + static_cast<float>(i) * (buttonW + kGap);
    auto button = display_.newRoundedRect(dialog_, bx, buttonY, buttonW, kButtonHeight, 20);
    button->fill = kPink;
    auto label = display_.newText(dialog_, labels[static_cast<size_t>(i)], bx, buttonY, kFont, 28,
                                  0, TextAlign::Center);
    label->setFillColor(1, 1, 1, 1);
    Rect* self = button.get();
    const int index = i + 1;
    button->touchListener = [this, self, index](TouchEvent& e) {
      switch (e.phase) {
        case TouchPhase::Began:
          e.setFocus(self);
          self->alpha = 0.7f;
          break;
        case TouchPhase::Moved:
          self->alpha = self->hitTest({e.x, e.y}) ? 0.7f : 1.0f;
          break;
        case TouchPhase::Ended:
          // Focus is given back before the press, since pressing removes the dialog. Nothing
          // touches self after pressAlertButton() returns.
          e.setFocus(nullptr);
          self->alpha = 1;
          if (self->hitTest({e.x, e.y})) device_.pressAlertButton(index);
          break;
        case TouchPhase::Cancelled:
          e.setFocus(nullptr);
          self->alpha = 1;
          break;
      }
      return true;
    };
    buttons_.push_back(std::move(button));
  }
}

}  // namespace pk
