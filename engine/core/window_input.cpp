// SDL events to engine input. Mouse events that SDL makes up from touches are ignored, the
// touch-screen events stand for themselves.
#include "engine/core/window_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input.hpp"

namespace pk {

namespace {
// SDL events become touches, named keys and a tilt in g. handle() takes one event at a time and
// passes touches and keys straight on, but for arrow keys and the stick it also stores their
// state, which updateTilt() turns into one tilt per call. An open accelerometer replaces that
// path: its readings go out from handle() and updateTilt() returns at once. The toCanvas and
// windowSize hooks are called unchecked and must be set, while quit and toggleFullscreen may be
// empty.
constexpr float kKeyTilt = 0.5f;    // g along an axis while its key is held
constexpr float kStickTilt = 0.8f;  // g at full stick
constexpr float kStickDeadZone = 0.15f;
constexpr float kStandardGravity = 9.80665f;

// The game's tilt convention: the ball rolls towards the screen side tilted down, with gravity
// (-yGravity, -xGravity) on screen. So "right" is yGravity < 0 and "down" is xGravity < 0.
void tiltFor(float screenX, float screenY, float& gx, float& gy, float& gz) {
  gy = -screenX;
  gx = -screenY;
  // The remaining part of a 1 g vector: one key gives -sqrt(1 - 0.25), about -0.87. With both
  // stick axes full, 1 - 0.64 - 0.64 is below zero, and the clamp keeps sqrt from returning NaN.
  gz = -std::sqrt(std::max(0.0f, 1 - gx * gx - gy * gy));
}
}  // namespace

// Takes the first accelerometer and the first controller that open; either may stay null, and a
// controller can still arrive later through handle().
WindowInput::WindowInput(Input& input, Hooks hooks) : input_(input), hooks_(std::move(hooks)) {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) break;
    }
  }
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

WindowInput::~WindowInput() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (sensor_) SDL_SensorClose(sensor_);
}

// An empty result means the key has no name here, and handle() then sends nothing for it.
std::string WindowInput::keyName(int32_t key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_RETURN:
      return "enter";
    case SDLK_SPACE:
      return "space";
    default:
      break;
  }
  // SDL key codes for letters and digits equal their ASCII codes, so the cast gives the character.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
  return "";
}

// A finger keeps its number from first sight until handle() erases it on release; the next touch
// gets a new one even if SDL reuses the finger id.
int WindowInput::touchIdFor(int64_t fingerId) {
  auto it = fingerIds_.find(fingerId);
  if (it != fingerIds_.end()) return it->second;
  const int id = nextFingerId_++;
  fingerIds_[fingerId] = id;
  return id;
}

// True means the event type belongs here, even when the event itself is dropped.
bool WindowInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (hooks_.quit) hooks_.quit();
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                    : e.button.which == SDL_TOUCH_MOUSEID)
        return true;  // a touch already reported as a finger
      if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return true;
      const float px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      const float py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      const Vec2 c = hooks_.toCanvas(px, py);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        input_.pushTouch(TouchPhase::Began, c.x, c.y, 0);
      } else if (e.type == SDL_MOUSEBUTTONUP) {
        // A release with no press seen here is dropped, so no touch ends that never began.
        if (!mouseDown_) return true;
        mouseDown_ = false;
        input_.pushTouch(TouchPhase::Ended, c.x, c.y, 0);
      } else if (mouseDown_) {
        input_.pushTouch(TouchPhase::Moved, c.x, c.y, 0);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      hooks_.windowSize(w, h);
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280-wide window
      // becomes 640 before the canvas conversion.
      const Vec2 c = hooks_.toCanvas(e.tfinger.x * w, e.tfinger.y * h);
      const int id = touchIdFor(static_cast<int64_t>(e.tfinger.fingerId));
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input_.pushTouch(phase, c.x, c.y, id);
      // The number is forgotten only after the Ended touch has used it.
      if (phase == TouchPhase::Ended) fingerIds_.erase(static_cast<int64_t>(e.tfinger.fingerId));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool down = e.type == SDL_KEYDOWN;
      if (key == SDLK_F11) {
        if (down && !e.key.repeat && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        return true;
      }
      const int axis = (key == SDLK_LEFT || key == SDLK_a)    ? 0
                       : (key == SDLK_RIGHT || key == SDLK_d) ? 1
                       : (key == SDLK_UP || key == SDLK_w)    ? 2
                       : (key == SDLK_DOWN || key == SDLK_s)  ? 3
                                                              : -1;
      // Slots are 0 left, 1 right, 2 up, 3 down. A steering key also goes on below as a named key.
      if (axis >= 0) held_[axis] = down;
      // Auto-repeat would otherwise send further "down" events for one press.
      if (e.key.repeat) return true;
      const std::string name = keyName(key);
      if (!name.empty()) input_.pushKey(name, down ? "down" : "up");
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Removal events carry an instance id, while the added event above carries a device index,
      // so the open pad's id has to be looked up.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // No more axis events will come from this pad, so a stick left tilted would go on tilting
        // the game.
        stickX_ = stickY_ = 0;
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      float v = e.caxis.value / 32767.0f;
      // Small values count as rest: a raw 4000 is about 0.12 and becomes 0. Values past the zone
      // are not rescaled, so the stick starts at about 0.15.
      if (std::fabs(v) < kStickDeadZone) v = 0;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = v;
      return true;
    }
    case SDL_SENSORUPDATE: {
      if (!sensor_ || e.sensor.which != SDL_SensorGetInstanceID(sensor_)) return true;
      // SDL reports acceleration in m/s², so dividing by standard gravity gives g.
      input_.setTilt(e.sensor.data[0] / kStandardGravity, e.sensor.data[1] / kStandardGravity,
                     e.sensor.data[2] / kStandardGravity);
      return true;
    }
    default:
      return false;
  }
}

void WindowInput::updateTilt() {
  if (sensor_) return;  // the real thing reports through SDL_SENSORUPDATE
  float sx = 0, sy = 0;
  // Held keys win over the stick, and opposite keys cancel to 0.
  if (held_[0] || held_[1] || held_[2] || held_[3]) {
    sx = (held_[1] ? kKeyTilt : 0) - (held_[0] ? kKeyTilt : 0);
    sy = (held_[3] ? kKeyTilt : 0) - (held_[2] ? kKeyTilt : 0);
  } else {
    sx = stickX_ * kStickTilt;
    sy = stickY_ * kStickTilt;
  }
  float gx, gy, gz;
  tiltFor(sx, sy, gx, gy, gz);
  // Sent on each call, even at rest, where gz is -1, so releasing the keys levels the tilt.
  input_.setTilt(gx, gy, gz);
}

}  // namespace pk
