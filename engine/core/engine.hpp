// The running engine: owns every subsystem and runs the frame loop on one virtual clock.
// A test or the desktop program makes one Engine; nothing in the engine is a global, so two
// engines in one process never share state.
//
// Frame order: input events, timers due, transitions, per-frame listeners, physics step and
// sync of display objects to bodies, deferred removals and scene changes, render (only when
// a picture is wanted).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pk {

class Clock;
class Random;
class Console;
class Display;
class Stage;
class Renderer;
class TweenManager;
class TimerManager;
class FrameListeners;
class SceneManager;
class Input;
class Audio;
class Physics;
class PreferenceStore;
class Device;
class Assets;

struct EngineConfig {
  int screenWidth = 1280;  // pixels
  int screenHeight = 720;  // pixels
  bool headless = false;   // off-screen rendering, null audio, virtual time only
  bool fullscreen = false;
  std::string dataDir;   // preference store folder; empty = $XDG_DATA_HOME/pimka
  std::string assetDir;  // asset root
  std::string locale;    // empty = from the environment
  std::string platformName = "Linux";
  std::string platformVersion = "1.0";
  std::optional<uint64_t> seed;     // empty = from the clock
  std::optional<std::string> date;  // "YYYY-MM-DD"; empty = the system's date
  std::string storeConfigPath;      // store links; empty = assetDir/store.json
  std::string windowIcon;  // asset path of the window's icon ("icon/pimka.png"); empty = none
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }

  Clock& clock();
  Random& random();
  Console& console();
  Assets& assets();
  Display& display();
  Stage& stage();
  Renderer& renderer();
  TweenManager& tweens();
  TimerManager& timers();
  FrameListeners& frameListeners();
  SceneManager& scenes();
  Input& input();
  Audio& audio();
  Physics& physics();
  PreferenceStore& store();
  Device& device();

  // Frames per second (60, or 30 where start-up asks for it).
  void setFrameRate(int fps);
  int frameRate() const;
  double frameMs() const;

  // Runs exactly one frame of virtual time in the documented order. `render` draws it.
  void step(bool render = false);
  // Runs frames until `ms` more milliseconds of virtual time have passed.
  void advance(double ms);
  // Real-time loop for a window: paces frames by the wall clock until quit is asked. A change
  // of the window's size (a resize, F11, another monitor) goes through resize().
  int runWindowed();
  // The same loop a turn at a time, for a host that owns the loop (the browser's animation
  // frames): startWindowLoop() once (false in a headless run), then windowTurn() per turn,
  // which runs the frames the wall clock owes and renders. `mayWait` lets it sleep until the
  // next frame is due; false where the host paces the turns. False once quit was asked.
  bool startWindowLoop();
  bool windowTurn(bool mayWait);

  // The one path for every change of the screen's shape: a window resized by the window
  // system, a size asked for by the automation driver, the browser page's resize event.
  // Off-screen the frame becomes width x height pixels; on a window the window is asked for
  // that size (in window units) when it is not that size already. Then, when the pixel size
  // has changed, the screen listener runs (the app lays its screen out again). Sizes below 1
  // are a programming error (std::invalid_argument). Returns false when the frame could not
  // take the size (a console line says why); nothing changes then.
  bool resize(int width, int height);
  // Runs after each change of the screen's pixel size (one listener; empty removes it).
  void setScreenListener(std::function<void()> listener);
  void requestQuit();
  bool quitRequested() const;

 private:
  struct Impl;
  struct WindowLoop;
  EngineConfig config_;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<WindowLoop> loop_;
};

}  // namespace pk
