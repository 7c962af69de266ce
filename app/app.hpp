// The running app: makes the engine from the run's options, runs start-up in its order
// (metrics, globals, language, records, jingle, shared sounds, background, the logo scene and
// the 6000 ms hand-over to the title splash, the key handlers) and owns what every scene
// shares: the process-wide state, the records and the navigation rules (the back key and the
// rating invitation). Nothing here is a C++ global, so a test makes a fresh App:
//
//   AppOptions o; o.headless = true; o.dataDir = tmp;
//   App app(o, sceneTable()); app.engine().advance(7000);
//
// The scene table comes from the composition root (app/scene_registry.hpp), which knows every
// screen; the app itself knows the games only through their catalog rows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ahead_pictures_file.hpp"
#include "app/analytics.hpp"
#include "app/app_options.hpp"
#include "app/children/children_store.hpp"
#include "app/children/play_clock.hpp"
#include "app/game_catalog.hpp"
#include "app/globals.hpp"
#include "app/grown_up_gate.hpp"
#include "app/records.hpp"
#include "app/run_services.hpp"
#include "app/wallet.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pk {
class Engine;
class Rect;
class AutomationDriver;
struct KeyEvent;
}  // namespace pk

namespace pimka {

class App;

// What the composition root hands the app: the catalog rows of the games and the function that
// registers every scene and overlay with the scene manager (called once, during start-up).
struct SceneTable {
  std::vector<GameInfo> games;
  std::function<void(App&)> registerScenes;
};

// The shell's own scenes and the overlays, by name.
const std::vector<std::string>& shellSceneNames();  // "miravo", "splash", "intro", "room"
const std::vector<std::string>& overlayNames();     // "options", "gift", "celebration", ...

class App {
 public:
  // Runs start-up; the logo scene is entered in the first frame.
  App(AppOptions options, SceneTable table);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  pk::Engine& engine() { return *engine_; }
  Globals& globals() { return globals_; }
  Records& records() { return *records_; }
  AheadPicturesFile& aheadPictures() { return *aheadPictures_; }
  // Every change of the heart balance goes through the wallet.
  Wallet& wallet() { return *wallet_; }
  // State that lives for this run only (see run_services.hpp).
  RunServices& services() { return services_; }
  // Asked before anything sends the player out of the app.
  GrownUpGate& gate() { return *gate_; }
  Analytics& analytics() { return analytics_; }
  const AppOptions& options() const { return options_; }
  const GameCatalog& games() const { return games_; }
  // Every scene name: the shell's, then the games' (tile order, then the cycle-only ones).
  std::vector<std::string> sceneNames() const;

  // Save the shared records (`SalvaPrefs(TablaSettings)`, `SalvaCompras(TablaCompras)`).
  // The profile's save also keeps the device's shared settings (sound, music, language).
  void SalvaPrefs();
  void SalvaCompras();

  // --- the children who share the device (app/children/) ---
  ChildrenStore& children() { return *children_; }
  PlayClock& playClock() { return *playClock_; }
  // Makes `slot` the child who plays: their records become TablaSettings and TablaCompras,
  // with the device's shared settings, and the globals that copy them are set again.
  void useChild(int slot);
  // Asks who is playing again (the break lets another child play).
  void chooseChildAgain() { childChosen_ = false; }
  // Where the road to the menu leads: "whoIsPlaying" while two or more children share the
  // device and none has been chosen in this run, else "intro".
  std::string menuScene() const;
  // The games' gentler start for the youngest, as set for the child who plays. Games read
  // their knobs from this alone, so none of them knows about children.
  bool littleOnes() const;
  // Today's play time has reached the current child's limit: the screens that may stop
  // (the end of a level, the menu) go to "breakTime".
  bool breakDue() const { return playClock_->due(); }
  // Adds hearts just paid to the current child's tally of the game on screen (the corner's
  // progress at a glance). The shape cycle's games count as the game their tile opens.
  void noteHeartsEarned(int hearts);

  // Computes the screen metrics from the shape the screen is laid out for (the screen's pixel
  // size, or the shape it was laid out for while a new one waits) into the globals and
  // prints them ("ANCHO=960", ...). Start-up, the hand-over to the splash and the splash call
  // it.
  void computeMetrics();

  // The screen changed shape (the engine's screen listener: a window resized, F11, another
  // monitor, the automation's "resize", the browser's resize event). The screen on show keeps
  // its layout, fitted whole into the new shape, until it can be laid out for it: at once
  // when it may be built again in place (the menu, the room, the logo and the title, with no
  // overlay open), else as soon as that holds or the next scene is entered (a game in a level
  // keeps its level and everything in it). Laying out means the metrics computed again, the
  // background sized to them and the current scene built again from its kept state.
  void screenResized();
  // True while the screen waits to be laid out for a new shape.
  bool layoutPending() const { return layoutPending_; }

  // The application-wide key handler: the back key opens the options overlay over the menu
  // and returns to the menu from everywhere else. Returns true when it handled the event.
  bool onKeyEvent(const pk::KeyEvent& event);
  // True once a back "down" has come in this run (never cleared).
  bool backPressed() const { return backPressed_; }
  // What a handled back "up" does (and the development key "q"): the options overlay while
  // the menu is shown, else the menu.
  void goBack();

  // The main menu's step when it has appeared: advances the per-run counter and, on the
  // second showing of the run, prints "invi" and calls InvitaRATE.
  void advanceRatingInvitation();
  // Raises the profile's invitation counter, opens the rating alert when it reaches 4, and
  // saves the profile at once.
  void InvitaRATE();

  // The locale text the language was detected from (printed at start-up).
  const std::string& detectedLocale() const { return locale_; }

  // Connects an automation driver: "state" gets "globals", "TablaSettings", "TablaCompras";
  // "scenes" lists the scene names.
  void attachAutomation(pk::AutomationDriver& driver);

  // The process-wide state as the automation driver shows it (colours as [r, g, b]).
  nlohmann::json globalsJson() const;

 private:
  void startUp();
  void loadChildRecords();
  void onFrame(double frameMs);
  bool onDevelopmentKey(const pk::KeyEvent& event);
  void print(const std::string& line);

  AppOptions options_;
  GameCatalog games_;
  std::function<void(App&)> registerScenes_;
  std::unique_ptr<pk::Engine> engine_;
  Globals globals_;
  std::unique_ptr<Records> records_;
  std::unique_ptr<AheadPicturesFile> aheadPictures_;
  std::unique_ptr<ChildrenStore> children_;
  std::unique_ptr<PlayClock> playClock_;
  bool childChosen_ = false;
  std::unique_ptr<Wallet> wallet_;
  RunServices services_;
  std::unique_ptr<GrownUpGate> gate_;
  Analytics analytics_;
  std::string locale_;
  bool backPressed_ = false;
  // Lays the screen out for the screen's shape now; true when the current scene was built
  // again (or there is none yet).
  bool tryLayout();
  void adoptShape();
  std::shared_ptr<pk::Rect> background_;
  int layoutWidth_ = 0, layoutHeight_ = 0;  // the pixel shape the metrics were computed for
  bool layoutPending_ = false;
  // The logo's hand-over to the splash; the back key takes the player off that road for good.
  pk::TimerHandle startUpHandOver_{};
};

// The frame rate start-up asks for: 30 on "iPhone OS" below version 3.2 (the first three
// characters of the version string, read as a number), 60 everywhere else.
int frameRateFor(const std::string& platformName, const std::string& platformVersion);

}  // namespace pimka
