// What the game asks of the device: locale and platform, the screen's status bar, immersive
// mode and idle timer (desktop equivalents), store links, opening a URL, quitting, and the
// native alert with buttons. The alert is a model here (title, message, buttons, callback);
// AlertView draws it on the stage's alert layer and turns touches into presses.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pk {

class Console;

struct DeviceConfig {
  bool headless = false;
  std::string locale;  // empty = from the environment
  std::string platformName = "Linux";
  std::string platformVersion = "1.0";
  std::string storeConfigPath;  // JSON store links; empty = none
};

class Device {
 public:
  // Starts a program detached with an argument vector (never a shell); true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  // Index of the pressed button, from 1.
  using AlertCallback = std::function<void(int buttonIndex)>;
  using EnvLookup = std::function<const char*(const char* name)>;

  // `quit` asks the engine to end the run.
  Device(DeviceConfig config, Console& console, std::function<void()> quit);

  // --- locale and platform ---
  // The locale's language and territory, e.g. "en_US" (codeset and modifier dropped).
  const std::string& locale() const { return locale_; }
  // The user interface language; the same as locale() on the desktop.
  const std::string& interfaceLanguage() const { return locale_; }
  const std::string& platformName() const { return config_.platformName; }
  const std::string& platformVersion() const { return config_.platformVersion; }
  // "android", "ios", "web" or "default": the key of the store links for this platform.
  std::string storePlatformKey() const;

  // "en_US.UTF-8" -> "en_US", "fr_FR@euro" -> "fr_FR", "de:en" -> "de".
  static std::string parseLocale(const std::string& raw);
  // In gettext's order: the first language of LANGUAGE, unless the locale (the first set of
  // LC_ALL, LC_MESSAGES, LANG) is C or POSIX or unset; otherwise that locale; parsed, "" when
  // none is set.
  static std::string localeFromEnvironment(const EnvLookup& lookup);

  // --- screen (desktop equivalents) ---
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  bool statusBarHidden() const { return statusBarHidden_; }
  void setImmersiveSticky() { immersive_ = true; }
  bool immersive() const { return immersive_; }
  // Keeps the screen from dimming (the screen saver is disabled while SDL video runs).
  void setIdleTimerDisabled(bool disabled);
  bool idleTimerDisabled() const { return idleTimerDisabled_; }

  // --- leaving and links ---
  // False where the game never ends itself (the browser): no button offers it there.
  bool canQuit() const;
  // Asks the engine to end the run; does nothing (but say so) where canQuit() is false.
  void quit();
  // The link of `kind` ("rate", "moreGames") for this platform, from the store links file.
  std::optional<std::string> storeLink(const std::string& kind) const;
  // Only URLs whose scheme is market:, itms-apps: or https: are opened; false otherwise (and
  // the console says so). Headless runs only record the URL; the desktop runs xdg-open.
  bool openUrl(const std::string& url);
  static bool urlAllowed(const std::string& url);
  // Every URL that was opened (or would have been, headless), oldest first.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // The store's rate-this-app page for this app.
  bool showRatePopup();
  // Replaces the desktop launcher (tests).
  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  // fork + execvp, detached (the child is reaped at once, the program is its orphan). False
  // when the program could not be started.
  static bool spawnDetached(const std::vector<std::string>& argv);

  // --- native alert ---
  // Opens the alert (one at a time: a second replaces the first without calling it). No
  // buttons means one "OK".
  void showAlert(const std::string& title, const std::string& message,
                 const std::vector<std::string>& buttons, AlertCallback callback);
  // Presses button `index` (from 1): closes the alert, then calls the callback once. False
  // when no alert is open or the index is out of range.
  bool pressAlertButton(int index);
  bool alertOpen() const { return alertOpen_; }
  const std::string& alertTitle() const { return alertTitle_; }
  const std::string& alertMessage() const { return alertMessage_; }
  const std::vector<std::string>& alertButtons() const { return alertButtons_; }
  // Told when an alert opens or closes (the alert view draws or removes it).
  void setAlertObserver(std::function<void()> observer) { alertObserver_ = std::move(observer); }

 private:
  void loadStoreLinks();

  DeviceConfig config_;
  Console& console_;
  std::function<void()> quit_;
  std::string locale_;
  bool statusBarHidden_ = false;
  bool immersive_ = false;
  bool idleTimerDisabled_ = false;
  std::map<std::string, std::map<std::string, std::string>> storeLinks_;
  std::vector<std::string> openedUrls_;
  Launcher launcher_;

  bool alertOpen_ = false;
  std::string alertTitle_;
  std::string alertMessage_;
  std::vector<std::string> alertButtons_;
  AlertCallback alertCallback_;
  std::function<void()> alertObserver_;
};

}  // namespace pk
