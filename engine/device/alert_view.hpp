// Draws the device's native alert as the engine's own modal dialog: a dimmed full-screen
// rectangle, a rounded white panel with the title, the message and one button per choice, on
// the stage's alert layer. While it is open it takes every touch; a touch that begins and ends
// on a button presses it (Device::pressAlertButton), which closes the alert.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/geometry.hpp"

namespace pk {

class Device;
class Display;
class Group;
class Rect;
class TouchDispatcher;

class AlertView {
 public:
  // `layer` is the stage's alert layer; `visibleArea` gives the visible canvas (LEFT, TOP,
  // RIGHT, BOTTOM) when an alert opens; `dispatcher` (optional) gets the dialog as a barrier.
  // Installs itself as the device's alert observer; all references must outlive it.
  AlertView(Device& device, Display& display, Group& layer, std::function<Bounds()> visibleArea,
            TouchDispatcher* dispatcher = nullptr);
  ~AlertView();
  AlertView(const AlertView&) = delete;
  AlertView& operator=(const AlertView&) = delete;

  // The dialog group while an alert is shown, else nullptr (tests, automation tree).
  Group* dialog() const { return dialog_.get(); }
  // The button shapes, in the order of the alert's buttons.
  const std::vector<std::shared_ptr<Rect>>& buttons() const { return buttons_; }

  static constexpr float kPanelWidth = 600;

 private:
  void refresh();
  void build();
  void close();

  Device& device_;
  Display& display_;
  Group& layer_;
  std::function<Bounds()> visibleArea_;
  TouchDispatcher* dispatcher_;
  std::shared_ptr<Group> dialog_;
  // The dialog closed last: kept alive because it closes from inside its own button's
  // touch listener.
  std::shared_ptr<Group> retired_;
  std::vector<std::shared_ptr<Rect>> buttons_;
};

}  // namespace pk
