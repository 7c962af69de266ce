// The engine: makes every subsystem in dependency order, runs a frame in the documented order,
// and paces frames by the wall clock only in the windowed loop.
#include "engine/core/engine.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/core/window_input.hpp"
#include "engine/device/alert_view.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/timer/timer_manager.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pk {

namespace {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/pimka";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/pimka";
  return "pimka-data";
}

CalendarDate systemDate() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

uint32_t sdlFlags(bool headless) {
  // Video comes from the renderer when it opens a window; headless runs need none.
  return headless ? SDL_INIT_EVENTS : SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
}

}  // namespace

struct Engine::Impl {
  explicit Impl(Engine& engine, const EngineConfig& config)
      : sdl(prepareSdl(config)),
        random(config.seed ? *config.seed : std::random_device{}()),
        tweens([this] { return clock.now(); }),
        timers([this] { return clock.now(); }),
        input([this] { return clock.now(); }) {
    clock.setDate(config.date ? parseDate(*config.date) : systemDate());
    store = std::make_unique<PreferenceStore>(
        config.dataDir.empty() ? defaultDataDir() : config.dataDir, console);
    DeviceConfig dc;
    dc.headless = config.headless;
    dc.locale = config.locale;
    dc.platformName = config.platformName;
    dc.platformVersion = config.platformVersion;
    dc.storeConfigPath = config.storeConfigPath.empty() && !config.assetDir.empty()
                             ? config.assetDir + "/store.json"
                             : config.storeConfigPath;
    device = std::make_unique<Device>(dc, console, [&engine] { engine.requestQuit(); });
    assets = std::make_unique<Assets>(config.assetDir, console);
    display = std::make_unique<Display>(*assets);
    RendererConfig rc;
    rc.width = config.screenWidth;
    rc.height = config.screenHeight;
    rc.headless = config.headless;
    rc.fullscreen = config.fullscreen;
    if (!config.windowIcon.empty() && !config.assetDir.empty())
      rc.iconPath = config.assetDir + "/" + config.windowIcon;
    renderer = std::make_unique<Renderer>(rc, console);
    assets->setScreenScale(renderer->letterbox().scale);
    stage = std::make_shared<Stage>();
    audio =
        Audio::create(config.headless, config.assetDir, console, [this] { return clock.now(); });
    physics = std::make_unique<Physics>(console);
    input.dispatcher().setRoot(stage.get());
    alertView = std::make_unique<AlertView>(
        *device, *display, stage->alerts(),
        [this] {
          const Letterbox l = renderer->letterbox();
          return Bounds{l.left, l.top, l.right, l.bottom};
        },
        &input.dispatcher());
    scenes = std::make_unique<SceneManager>(engine);
  }

  ~Impl() {
    // Scenes first: their views and held timers refer to everything below.
    scenes.reset();
    alertView.reset();
    input.dispatcher().releaseAll();
    input.dispatcher().setRoot(nullptr);
    tweens.cancelAll();
    timers.cancelAll();
    frameListeners.clear();
    physics.reset();
    audio.reset();
    stage.reset();
    renderer.reset();
    display.reset();
    assets.reset();
    if (sdl) SDL_QuitSubSystem(sdl);
  }

  static uint32_t prepareSdl(const EngineConfig& config) {
    if (config.headless) {
      // Before SDL starts anything: a headless run never opens a window or a sound device.
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const uint32_t flags = sdlFlags(config.headless);
    if (SDL_InitSubSystem(flags) != 0) {
      // Controllers and sensors are optional; the events subsystem is not.
      if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
      return SDL_INIT_EVENTS;
    }
    return flags;
  }

  static CalendarDate parseDate(const std::string& text) {
    auto d = Clock::parseDate(text);
    if (!d) throw std::invalid_argument("date must be YYYY-MM-DD, got \"" + text + "\"");
    return *d;
  }

  uint32_t sdl;
  Console console;
  Random random;
  Clock clock;
  std::unique_ptr<PreferenceStore> store;
  std::unique_ptr<Device> device;
  std::unique_ptr<Assets> assets;
  std::unique_ptr<Display> display;
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<Stage> stage;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Physics> physics;
  TweenManager tweens;
  TimerManager timers;
  FrameListeners frameListeners;
  Input input;
  std::unique_ptr<AlertView> alertView;  // draws the device's alert on the stage's alert layer
  std::unique_ptr<SceneManager> scenes;

  bool quit = false;
  std::function<void()> screenListener;
  int shownWidth = 0, shownHeight = 0;  // the pixel size the listener last heard of

  // Tells the listener when the pixel size differs from the one it last heard of.
  void screenChanged() {
    const int w = renderer->pixelWidth(), h = renderer->pixelHeight();
    if (w <= 0 || h <= 0 || (w == shownWidth && h == shownHeight)) return;  // minimised: later
    shownWidth = w;
    shownHeight = h;
    assets->setScreenScale(renderer->letterbox().scale);
    if (screenListener) screenListener();
  }
  bool stepping = false;
  double advanceTarget = 0;  // where advance() is heading, so short waits add up exactly
};

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  impl_ = std::make_unique<Impl>(*this, config_);
}

// The state of the window loop between two turns.
struct Engine::WindowLoop {
  std::unique_ptr<WindowInput> input;
  double ticksPerMs = 1;
  uint64_t last = 0;
  double owed = 0;  // wall-clock ms not yet run as frames
};

Engine::~Engine() = default;

Clock& Engine::clock() {
  return impl_->clock;
}
Random& Engine::random() {
  return impl_->random;
}
Console& Engine::console() {
  return impl_->console;
}
Assets& Engine::assets() {
  return *impl_->assets;
}
Display& Engine::display() {
  return *impl_->display;
}
Stage& Engine::stage() {
  return *impl_->stage;
}
Renderer& Engine::renderer() {
  return *impl_->renderer;
}
TweenManager& Engine::tweens() {
  return impl_->tweens;
}
TimerManager& Engine::timers() {
  return impl_->timers;
}
FrameListeners& Engine::frameListeners() {
  return impl_->frameListeners;
}
SceneManager& Engine::scenes() {
  return *impl_->scenes;
}
Input& Engine::input() {
  return impl_->input;
}
Audio& Engine::audio() {
  return *impl_->audio;
}
Physics& Engine::physics() {
  return *impl_->physics;
}
PreferenceStore& Engine::store() {
  return *impl_->store;
}
Device& Engine::device() {
  return *impl_->device;
}

void Engine::setFrameRate(int fps) {
  impl_->clock.setFrameRate(fps);
}
int Engine::frameRate() const {
  return impl_->clock.frameRate();
}
double Engine::frameMs() const {
  return impl_->clock.frameMs();
}

void Engine::step(bool render) {
  Impl& m = *impl_;
  if (m.stepping) throw std::logic_error("Engine::step called from inside a frame");
  m.stepping = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m.stepping};

  m.clock.tick();
  const double frameMs = m.clock.frameMs();
  m.input.deliver();
  m.timers.update();
  m.tweens.update();
  m.scenes->updateEffects();
  m.frameListeners.run(FrameEvent{m.clock.now(), frameMs});
  m.physics->step(frameMs);
  m.display->advance(frameMs);
  m.scenes->applyPending();
  if (render) {
    // A window moved to a denser screen (or resized) picks its pictures again.
    m.assets->setScreenScale(m.renderer->letterbox().scale);
    m.renderer->render(*m.stage);
  }
}

void Engine::advance(double ms) {
  Impl& m = *impl_;
  if (ms <= 0) return;
  // Waits add up on a target rather than on frames, so ten waits of 10 ms are 100 ms of
  // virtual time (give or take one frame), not ten frames.
  // Frames run by hand since the last call are not owed again.
  if (m.clock.now() - m.advanceTarget >= m.clock.frameMs() - 1e-6) m.advanceTarget = m.clock.now();
  m.advanceTarget += ms;
  while (m.clock.now() < m.advanceTarget - 1e-6) step(false);
}

bool Engine::resize(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("Engine::resize: " + std::to_string(width) + " x " +
                                std::to_string(height) + " is no screen size");
  }
  Impl& m = *impl_;
  if (!m.renderer->resize(width, height)) return false;
  m.screenChanged();
  return true;
}

void Engine::setScreenListener(std::function<void()> listener) {
  Impl& m = *impl_;
  m.screenListener = std::move(listener);
  m.shownWidth = m.renderer->pixelWidth();
  m.shownHeight = m.renderer->pixelHeight();
}

void Engine::requestQuit() {
  impl_->quit = true;
}
bool Engine::quitRequested() const {
  return impl_->quit;
}

bool Engine::startWindowLoop() {
  Impl& m = *impl_;
  if (config_.headless || !m.renderer->window()) {
    m.console.print("runWindowed: no window in a headless run");
    return false;
  }
  SDL_Window* window = m.renderer->window();
  WindowInput::Hooks hooks;
  hooks.toCanvas = [&m, window](float wx, float wy) {
    // Window coordinates to renderer pixels (they differ on high-density screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(m.renderer->pixelWidth()) / std::max(1, ww);
    const float sy = static_cast<float>(m.renderer->pixelHeight()) / std::max(1, wh);
    return m.renderer->pixelToCanvas(Vec2{wx * sx, wy * sy});
  };
  hooks.windowSize = [window](int& w, int& h) { SDL_GetWindowSize(window, &w, &h); };
  hooks.quit = [this] { requestQuit(); };
  hooks.toggleFullscreen = [window] {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  };
  loop_ = std::make_unique<WindowLoop>();
  loop_->input = std::make_unique<WindowInput>(m.input, hooks);
  loop_->ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  loop_->last = SDL_GetPerformanceCounter();
  m.renderer->render(*m.stage);
  return true;
}

bool Engine::windowTurn(bool mayWait) {
  Impl& m = *impl_;
  if (!loop_ || m.quit) return false;
  WindowLoop& l = *loop_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      resize(std::max(1, static_cast<int>(e.window.data1)),
             std::max(1, static_cast<int>(e.window.data2)));
      continue;
    }
    // Uncovered: what the window showed may be gone, so the next frame is sent whole.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      m.renderer->invalidateFrame();
    l.input->handle(e);
  }
  // Another monitor may change the pixels without the window's size (another density).
  m.screenChanged();
  l.input->updateTilt();

  const uint64_t nowTicks = SDL_GetPerformanceCounter();
  l.owed += static_cast<double>(nowTicks - l.last) / l.ticksPerMs;
  l.last = nowTicks;
  // After a stall (a window drag, a debugger, a hidden tab) the game slows down instead of
  // racing.
  l.owed = std::min(l.owed, 250.0);
  int frames = 0;
  // A browser's animation frame comes a little early or late: a frame due within a
  // millisecond is run now rather than skipped until the next turn.
  const double slack = mayWait ? 0.0 : 1.0;
  while (l.owed + slack >= frameMs() && !m.quit) {
    step(false);
    l.owed = std::max(0.0, l.owed - frameMs());
    if (++frames == 4) {
      l.owed = 0;
      break;
    }
  }
  if (frames > 0) {
    m.renderer->render(*m.stage);
  } else if (mayWait) {
    const double wait = frameMs() - l.owed;
    if (wait > 1.5) SDL_Delay(static_cast<uint32_t>(wait - 1));
  }
  return !m.quit;
}

int Engine::runWindowed() {
  if (!startWindowLoop()) return 1;
  while (windowTurn(true)) {
  }
  return 0;
}

}  // namespace pk
