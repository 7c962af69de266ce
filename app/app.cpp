// Start-up in its order, the back key, the development keys and the rating invitation.
#include "app/app.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "app/build_info.hpp"
#include "app/children/progress.hpp"
#include "app/language.hpp"
#include "engine/audio/audio.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/device/device.hpp"
#include "engine/display/display.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/preference_store.hpp"
#include "engine/timer/frame_listeners.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pimka {
namespace {

constexpr double kLogoMs = 6000;      // the logo scene, then the title splash
constexpr double kSceneFadeMs = 300;  // start-up's and the back key's scene changes
constexpr double kOptionsFadeMs = 200;
constexpr const char* kRateTitle = "RATE OUR APP";
constexpr const char* kRateMessage =
    "If you love our app, please take a moment to rate it in the Store";

pk::EngineConfig engineConfig(const AppOptions& o) {
  pk::EngineConfig c;
  c.screenWidth = o.width;
  c.screenHeight = o.height;
  c.headless = o.headless;
  c.fullscreen = o.fullscreen;
  c.dataDir = o.dataDir;
  c.assetDir = o.assetDir.empty() ? defaultAssetDir() : o.assetDir;
  c.windowIcon = "icon/pimka.png";
  c.locale = o.locale;
  if (!o.platformName.empty()) c.platformName = o.platformName;
  if (!o.platformVersion.empty()) c.platformVersion = o.platformVersion;
  c.seed = o.seed;
  c.date = o.date;
  return c;
}

nlohmann::json rounded(float v) {
  // Colours are floats; print them as the short decimals they were written as.
  return std::round(static_cast<double>(v) * 1e7) / 1e7;
}

// Whole metrics as integers (960), others as they are (1706.6666666666667).
nlohmann::json metric(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
  return v;
}

}  // namespace

int frameRateFor(const std::string& platformName, const std::string& platformVersion) {
  if (platformName != "iPhone OS") return 60;
  const std::string head = platformVersion.substr(0, 3);
  char* end = nullptr;
  const double v = std::strtod(head.c_str(), &end);
  // A version that does not read as a number is no old phone.
  if (end == head.c_str() || *end != '\0' || !std::isfinite(v)) return 60;
  return v < 3.2 ? 30 : 60;
}

const std::vector<std::string>& shellSceneNames() {
  static const std::vector<std::string> kScenes = {"miravo", "splash",       "intro",
                                                   "room",   "whoIsPlaying", "breakTime"};
  return kScenes;
}

const std::vector<std::string>& overlayNames() {
  static const std::vector<std::string> kOverlays = {"options",    "gift",       "celebration",
                                                     "tiendavest", "tiendaobjs", "corner"};
  return kOverlays;
}

App::App(AppOptions options, SceneTable table)
    : options_(std::move(options)),
      games_(std::move(table.games)),
      registerScenes_(std::move(table.registerScenes)),
      engine_(std::make_unique<pk::Engine>(engineConfig(options_))) {
  if (!registerScenes_) throw std::invalid_argument("App: the scene table has no registration");
  engine_->console().setEcho(options_.echoConsole);
  startUp();
}

// The engine goes first: its scenes may still read the globals and the records while they
// are torn down.
App::~App() {
  // The last minute of play counted against a limit is kept for the next run.
  if (playClock_) playClock_->flush();
  gate_.reset();
  aheadPictures_.reset();  // it stops listening to the engine's scene manager
  engine_.reset();
  services_.clear();
}

void App::print(const std::string& line) {
  engine_->console().print(line);
}

void App::SalvaPrefs() {
  records_->SalvaPrefs(globals_.TablaSettings);
  children_->noteDevice({globals_.SoundOn, globals_.MusicOn, globals_.IDIOMA});
}

void App::useChild(int slot) {
  if (!children_->find(slot))
    throw std::invalid_argument("no child in slot " + std::to_string(slot));
  childChosen_ = true;
  children_->setCurrent(slot);
  loadChildRecords();
  print("child " + std::to_string(slot) + " plays");
}

std::string App::menuScene() const {
  return childChosen_ || !children_->several() ? "intro" : "whoIsPlaying";
}

bool App::littleOnes() const {
  const Child* c = children_->find(children_->current());
  return c != nullptr && c->littleOnes;
}

void App::noteHeartsEarned(int hearts) {
  const GameInfo* game = games_.byScene(engine_->scenes().currentSceneName());
  if (game == nullptr) return;
  int tile = game->tile;
  if (tile == 0 && game->cycleOrder > 0) {
    for (const GameInfo& row : games_.rows()) {
      if (row.cycleOrder == 1) tile = row.tile;
    }
  }
  Progress::addHearts(engine_->store(), records_->category(), tile, hearts, games().tileCount());
}

void App::loadChildRecords() {
  pk::Engine& e = *engine_;
  Globals& g = globals_;
  records_->setCategory(ChildrenStore::categoryOf(children_->current()));
  // The day of the first start drives the daily gift.
  const int giftDay = records_->loadDate(e.clock().dayOfMonth());
  print("fecha sorpresa = " + std::to_string(giftDay));
  // The profile (upgraded with LEVELS when it has none).
  g.TablaSettings = records_->loadSettings();
  // The device's settings are shared: once the roster holds them, they are what every
  // child's profile says (written with the profile's next save).
  if (const std::optional<DeviceSettings> device = children_->device()) {
    records_->setSettingsField(g.TablaSettings, "SoundOn", device->SoundOn);
    records_->setSettingsField(g.TablaSettings, "MusicOn", device->MusicOn);
    records_->setSettingsField(g.TablaSettings, "IDIOMA", device->IDIOMA);
  }
  // Copies from the profile.
  g.HighScore = records_->settingsInt(g.TablaSettings, "HighScore");
  print("HighScore " + std::to_string(g.HighScore));
  g.IDIOMA = records_->settingsInt(g.TablaSettings, "IDIOMA");
  g.SoundOn = records_->settingsBool(g.TablaSettings, "SoundOn");
  g.MusicOn = records_->settingsBool(g.TablaSettings, "MusicOn");
  g.numMonedas = wallet_->balance();
  g.nivel = 1;
  g.PREMIO = 0;
  g.nEscena = 1;
  g.nObjeto = 0;
  // The wardrobe record.
  g.TablaCompras = records_->loadCompras();
  children_->noteDevice({g.SoundOn, g.MusicOn, g.IDIOMA});
}

void App::onFrame(double frameMs) {
  const pk::CalendarDate d = engine_->clock().date();
  char day[16];
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", d.year, d.month, d.day);
  const std::string scene = engine_->scenes().currentSceneName();
  // Play is a game, the menu or the room on screen; the opening scenes, the choice of child
  // and the break itself are not.
  const bool playing = !scene.empty() && scene != "miravo" && scene != "splash" &&
                       scene != "whoIsPlaying" && scene != "breakTime";
  playClock_->tick(frameMs, day, playing);
  // On the menu or in the room the break comes at once (never over an open overlay: a
  // celebration pays first, a gate is answered first); in a game at the end of its level.
  if ((scene == "intro" || scene == "room") && playClock_->due() &&
      engine_->scenes().overlayName().empty() && !engine_->scenes().transitioning() &&
      !gate_->isOpen()) {
    engine_->scenes().gotoScene("breakTime", pk::SceneEffect::Fade, kSceneFadeMs);
  }
}
void App::SalvaCompras() {
  records_->SalvaCompras(globals_.TablaCompras);
}

void App::computeMetrics() {
  const pk::Renderer& r = engine_->renderer();
  layoutWidth_ = r.layoutWidth();
  layoutHeight_ = r.layoutHeight();
  const ScreenMetrics m = computeScreenMetrics(layoutWidth_, layoutHeight_);
  globals_.setMetrics(m);
  for (const std::string& line : metricsLines(m)) print(line);
}

void App::screenResized() {
  pk::Renderer& r = engine_->renderer();
  print("screen " + std::to_string(r.pixelWidth()) + "x" + std::to_string(r.pixelHeight()));
  // Until it is laid out again, the screen on show keeps the shape it was made for.
  if (!layoutPending_) r.setLayoutSize(layoutWidth_, layoutHeight_);
  layoutPending_ = !r.layoutFollowsScreen() || layoutWidth_ != r.pixelWidth() ||
                   layoutHeight_ != r.pixelHeight();
  if (layoutPending_) tryLayout();
}

void App::adoptShape() {
  pk::Renderer& r = engine_->renderer();
  r.setLayoutSize(0, 0);
  layoutPending_ = false;
  computeMetrics();
  if (background_) {
    background_->width = static_cast<float>(1.2 * globals_.ANCHOt);
    background_->height = static_cast<float>(globals_.ALTOt);
  }
  engine_->assets().setScreenScale(r.letterbox().scale);
}

bool App::tryLayout() {
  pk::SceneManager& scenes = engine_->scenes();
  pk::Scene* current = scenes.currentScene();
  if (!current) {
    adoptShape();
    return true;
  }
  if (!current->rebuildsOnResize() || scenes.transitioning() || scenes.overlay() ||
      scenes.hasPending() || gate_->isOpen() || engine_->device().alertOpen())
    return false;
  adoptShape();
  return scenes.rebuildCurrent();
}

void App::startUp() {
  pk::Engine& e = *engine_;
  pk::Device& device = e.device();
  Globals& g = globals_;

  // Display configuration.
  e.setFrameRate(frameRateFor(device.platformName(), device.platformVersion()));
  device.setStatusBarHidden(true);
  device.setImmersiveSticky();
  device.setIdleTimerDisabled(true);

  // Screen metrics.
  computeMetrics();

  // Globals before the profile is read.
  g.nCelebration = static_cast<int>(e.random().between(1, 9));
  g.MainMenu = false;
  g.SoundOn = true;
  g.MusicOn = true;
  g.nJuego = 1;
  g.nTotJuegos = 13;
  g.mfont = "frankfurter";
  g.IDIOMA = kEnglish;
  g.numMonedas = 0;

  // Analytics (nothing is ever sent).
  analytics_.init("pimka");

  // The pink highlight.
  g.CROSA = pk::Color{0.8980392156862745f, 0.4f, 0.6392156862745098f, 1};

  // Language: the interface language on iOS, the locale elsewhere.
  locale_ = device.platformName() == "iPhone OS" ? device.interfaceLanguage() : device.locale();
  const int detected = detectLanguage(locale_);
  records_ = std::make_unique<Records>(e.store(), e.console(), detected);
  wallet_ = std::make_unique<Wallet>(globals_, *records_);
  gate_ = std::make_unique<GrownUpGate>(e, globals_, options_.grownUpGate);

  // The children who share the device, then the records of the one who played
  // last (the only one on a one-child device): the gift day, the profile and its copies, the
  // wardrobe record.
  children_ = std::make_unique<ChildrenStore>(e.store(), e.console());
  children_->load();
  // The only child of a device plays without being asked, also once a grown-up adds another.
  childChosen_ = !children_->several();
  playClock_ = std::make_unique<PlayClock>(*children_);
  loadChildRecords();

  // The jingle.
  if (g.MusicOn) e.audio().play(e.audio().loadStream("mp3/joyful.mp3"));

  // What the start-up settled on, for the console.
  print(locale_);
  print("IDIOMA=" + std::to_string(g.IDIOMA));

  // Shared sounds, whatever the sound switch says.
  g.soundButton = e.audio().loadSound("mp3/boton.mp3");
  g.SoundBoton = e.audio().loadSound("mp3/click1.mp3");
  g.SoundButton = e.audio().loadSound("mp3/button.mp3");

  // The light pink background beneath every scene.
  auto background = background_ = e.display().newRect(
      e.stage().background(), static_cast<float>(g.ANCHO / 2), static_cast<float>(g.ALTO / 2),
      static_cast<float>(1.2 * g.ANCHOt), static_cast<float>(g.ALTOt));
  background->setFillColor(1.0f, 0.7529411764705882f, 0.8313725490196079f);

  // A change of the screen's shape lays the screen out again (screenResized): at once where
  // the scene on show allows it, else when it does or at the next scene change.
  e.setScreenListener([this] { screenResized(); });
  e.scenes().setBeforeEnter([this] {
    if (layoutPending_) adoptShape();
  });
  e.frameListeners().add([this](const pk::FrameEvent&) {
    if (layoutPending_) tryLayout();
  });

  // Scenes are kept once loaded (the manager's rule); the logo first.
  registerScenes_(*this);
  // The read-ahead lists of the last run, so the first visits of this one read ahead too.
  aheadPictures_ = std::make_unique<AheadPicturesFile>(e, pimka::buildVersion());
  aheadPictures_->attach();
  e.scenes().gotoScene("miravo", pk::SceneEffect::Fade, kSceneFadeMs);

  // The hand-over to the title splash. A player who has left the logo or the splash by
  // the back key is never pulled back into the splash (out of a game, or past an unopened
  // gift): goBack() cancels it.
  startUpHandOver_ = e.timers().performWithDelay(kLogoMs, [this] {
    computeMetrics();
    engine_->scenes().gotoScene("splash", pk::SceneEffect::Fade, kSceneFadeMs);
  });

  // Today's play time, counted on the virtual clock.
  e.frameListeners().add([this](const pk::FrameEvent& ev) { onFrame(ev.frameMs); });

  // Key handlers: the app's own, then the desktop's development keys.
  e.input().addKeyHandler([this](const pk::KeyEvent& ev) { return onKeyEvent(ev); });
  if (options_.developmentKeys && !isMobilePlatform(device.platformName())) {
    e.input().addKeyHandler([this](const pk::KeyEvent& ev) { return onDevelopmentKey(ev); });
  }

  // The per-run invitation counter: the second menu showing meets the profile's value.
  g.NumInvitados = records_->settingsInt(g.TablaSettings, "NumInvitados") - 2;
}

void App::goBack() {
  engine_->timers().cancel(startUpHandOver_);
  if (globals_.MainMenu) {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = kOptionsFadeMs;
    o.isModal = true;
    engine_->scenes().showOverlay("options", o);
  } else {
    engine_->scenes().gotoScene(menuScene(), pk::SceneEffect::Fade, kSceneFadeMs);
  }
}

bool App::onKeyEvent(const pk::KeyEvent& event) {
  if (event.keyName != "back") return false;
  if (event.phase == "down") {
    backPressed_ = true;
    return true;
  }
  if (event.phase == "up" && backPressed_) {
    // The back key closes the grown-ups' gate and nothing else: the child stays where they were.
    if (gate_->isOpen()) {
      gate_->cancel();
      return true;
    }
    // An open alert is answered with its last button, the one that declines ("No Thanks" on
    // the rating alert), and the back key goes no further: nothing opens beneath the alert.
    pk::Device& device = engine_->device();
    if (device.alertOpen()) {
      device.pressAlertButton(static_cast<int>(std::max<size_t>(1, device.alertButtons().size())));
      return true;
    }
    goBack();
    return true;
  }
  return false;
}

bool App::onDevelopmentKey(const pk::KeyEvent& event) {
  if (event.phase != "down") return false;
  if (event.keyName == "s") {
    pk::Renderer& r = engine_->renderer();
    const std::string name =
        std::to_string(r.pixelWidth()) + "x" + std::to_string(r.pixelHeight()) + "_" +
        std::to_string(static_cast<long long>(engine_->clock().now())) + ".png";
    // The data folder is the one place a desktop run is sure to be able to write.
    r.screenshot(engine_->stage(), engine_->store().dataDir() + "/" + name);
    print("capturando");
    return true;
  }
  if (event.keyName == "q") {
    goBack();
    return true;
  }
  return false;
}

void App::advanceRatingInvitation() {
  Globals& g = globals_;
  g.NumInvitados += 1;
  if (g.NumInvitados == records_->settingsInt(g.TablaSettings, "NumInvitados")) {
    print("invi");
    g.NumInvitados = 10;
    InvitaRATE();
  }
}

void App::InvitaRATE() {
  Globals& g = globals_;
  const int count = records_->settingsInt(g.TablaSettings, "NumInvitados") + 1;
  records_->setSettingsField(g.TablaSettings, "NumInvitados", count);
  if (count == 4) {
    engine_->device().showAlert(
        kRateTitle, kRateMessage, {"Rate", "No Thanks"}, [this](int button) {
          // Answered: the alert never comes back (stored with the next save
          // of the profile).
          records_->setSettingsField(globals_.TablaSettings, "NumInvitados", 5);
          if (button != 1) return;
          if (globals_.SoundOn) engine_->audio().play(globals_.SoundBoton);
          // The store opens only once a grown-up has answered the gate.
          gate_->ask([this] {
            print("puntuando market");
            engine_->device().showRatePopup();
          });
        });
  }
  SalvaPrefs();
}

nlohmann::json App::globalsJson() const {
  const Globals& g = globals_;
  auto color = [](const pk::Color& c) {
    return nlohmann::json::array({rounded(c.r), rounded(c.g), rounded(c.b)});
  };
  auto sound = [](const pk::SoundHandle& s) {
    return s.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.path());
  };
  nlohmann::json j = nlohmann::json::object();
  j["SoundOn"] = g.SoundOn;
  j["MusicOn"] = g.MusicOn;
  j["IDIOMA"] = g.IDIOMA;
  j["numMonedas"] = g.numMonedas;
  j["PREMIO"] = g.PREMIO;
  j["nJuego"] = g.nJuego;
  j["nEscena"] = g.nEscena;
  j["nivel"] = g.nivel;
  j["nObjeto"] = g.nObjeto;
  j["nCelebration"] = g.nCelebration;
  j["MainMenu"] = g.MainMenu;
  j["HighScore"] = g.HighScore;
  j["NumInvitados"] = g.NumInvitados;
  j["nTotJuegos"] = g.nTotJuegos;
  j["mfont"] = g.mfont;
  j["CROSA"] = color(g.CROSA);
  j["ANCHO"] = metric(g.ANCHO);
  j["ALTO"] = metric(g.ALTO);
  j["ANCHOt"] = metric(g.ANCHOt);
  j["ALTOt"] = metric(g.ALTOt);
  j["LEFT"] = metric(g.LEFT);
  j["RIGHT"] = metric(g.RIGHT);
  j["TOP"] = metric(g.TOP);
  j["BOTTOM"] = metric(g.BOTTOM);
  j["soundButton"] = sound(g.soundButton);
  j["SoundBoton"] = sound(g.SoundBoton);
  j["SoundButton"] = sound(g.SoundButton);
  return j;
}

std::vector<std::string> App::sceneNames() const {
  std::vector<std::string> names = shellSceneNames();
  for (auto& name : games_.sceneNames()) names.push_back(std::move(name));
  return names;
}

void App::attachAutomation(pk::AutomationDriver& driver) {
  driver.setPrefsCategory(Records::kCategory);
  driver.setStateHook([this](pk::AutomationDriver::Json& state) {
    state["globals"] = globalsJson();
    state["TablaSettings"] = globals_.TablaSettings;
    state["TablaCompras"] = globals_.TablaCompras;
    state["layoutPending"] = layoutPending_;
    state["children"] = children_->toJson();
    state["littleOnes"] = littleOnes();
    state["playedMs"] = std::round(playClock_->playedMs());
    state["breakDue"] = breakDue();
  });
  driver.addCommand(
      "scenes", "scenes",
      [this](const pk::AutomationDriver::Command& command, pk::AutomationDriver::Json& answer) {
        if (command.words.size() != 1) throw pk::AutomationError("usage: scenes");
        pk::AutomationDriver::Json scenes = pk::AutomationDriver::Json::array();
        for (const auto& name : sceneNames()) {
          pk::AutomationDriver::Json s = pk::AutomationDriver::Json::object();
          s["name"] = name;
          s["loaded"] = engine_->scenes().find(name) != nullptr;
          scenes.push_back(std::move(s));
        }
        answer["scenes"] = std::move(scenes);
        answer["overlays"] = overlayNames();
      });
  driver.addCommand(
      "gate", "gate [pass|fail|cancel]",
      [this](const pk::AutomationDriver::Command& c, pk::AutomationDriver::Json& answer) {
        GrownUpGate& gate = *gate_;
        if (c.words.size() > 2) throw pk::AutomationError("usage: gate [pass|fail|cancel]");
        const std::string what = c.words.size() == 2 ? c.words[1] : "";
        if (!what.empty() && what != "pass" && what != "fail" && what != "cancel") {
          throw pk::AutomationError("usage: gate [pass|fail|cancel]");
        }
        if (!what.empty() && !gate.isOpen()) throw pk::AutomationError("no gate is open");
        if (what == "pass") {
          gate.answer(gate.target());
        } else if (what == "fail") {
          gate.answer(gate.target() == 1 ? 2 : 1);
        } else if (what == "cancel") {
          gate.cancel();
        }
        answer["enabled"] = gate.enabled();
        answer["open"] = gate.isOpen();
        if (gate.isOpen()) {
          answer["target"] = gate.target();
          answer["choices"] = gate.choices();
        }
      });
}

}  // namespace pimka
