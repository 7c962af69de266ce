// The desktop's input for a real window: SDL events turned into the engine's touches (mouse
// and touch screen, in canvas units through the renderer's letter-box), key events (Escape,
// Backspace and the Android back key are "back"), and a tilt from the arrow keys, WASD or a
// gamepad stick when the machine has no accelerometer. Only the windowed loop uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/display/geometry.hpp"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace pk {

class Input;

class WindowInput {
 public:
  struct Hooks {
    // Pixel position in the window's own coordinates to canvas units.
    std::function<Vec2(float windowX, float windowY)> toCanvas;
    // The window's size in its own coordinates (touch-screen events come normalised).
    std::function<void(int& w, int& h)> windowSize;
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;
  };

  WindowInput(Input& input, Hooks hooks);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Handles one event. Returns true when it was for us.
  bool handle(const SDL_Event& event);
  // Sets the tilt from the held keys or the stick, unless a real sensor reports.
  void updateTilt();
  bool hasSensor() const { return sensor_ != nullptr; }

  // The key name the game sees for an SDL key code ("back", "left", "s", ...); "" for keys
  // the game never hears of.
  static std::string keyName(int32_t sdlKeycode);

 private:
  int touchIdFor(int64_t fingerId);

  Input& input_;
  Hooks hooks_;
  bool mouseDown_ = false;
  std::map<int64_t, int> fingerIds_;
  int nextFingerId_ = 1;  // 0 is the mouse
  // Held tilt keys: left, right, up, down.
  bool held_[4] = {false, false, false, false};
  float stickX_ = 0, stickY_ = 0;
  _SDL_GameController* pad_ = nullptr;
  _SDL_Sensor* sensor_ = nullptr;
};

}  // namespace pk
