// Device services on the desktop: locale from the environment, store links from a JSON file,
// URLs handed to xdg-open (argument vector, allow-listed schemes), the alert model.
#include "engine/device/device.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/device/platform.hpp"

namespace pk {

Device::Device(DeviceConfig config, Console& console, std::function<void()> quit)
    : config_(std::move(config)), console_(console), quit_(std::move(quit)) {
  if (!config_.locale.empty()) {
    locale_ = parseLocale(config_.locale);
  } else if (std::string own = platformLanguage(); !own.empty()) {
    // A browser says "fr-FR": the same language and territory as "fr_FR".
    std::replace(own.begin(), own.end(), '-', '_');
    locale_ = parseLocale(own);
  } else {
    locale_ = localeFromEnvironment([](const char* name) { return std::getenv(name); });
  }
  if (!config_.headless) {
    // The platform's opener gets the URL (the last word of the desktop's command).
    launcher_ = [](const std::vector<std::string>& argv) {
      return !argv.empty() && platformOpenUrl(argv.back());
    };
  }
  loadStoreLinks();
}

std::string Device::parseLocale(const std::string& raw) {
  // Without a colon find() gives npos and substr() keeps the whole string. "de_DE.UTF-8:en"
  // becomes "de_DE.UTF-8" here and "de_DE" after the cut below.
  std::string s = raw.substr(0, raw.find(':'));  // LANGUAGE holds a list: the first is wanted
  const size_t cut = s.find_first_of(".@");
  if (cut != std::string::npos) s.resize(cut);
  return s;
}

std::string Device::localeFromEnvironment(const EnvLookup& lookup) {
  // gettext's order, which the desktops follow: the locale of messages is the first set of
  // LC_ALL, LC_MESSAGES and LANG (none set is the C locale); LANGUAGE, a list of languages
  // by preference, comes before it unless that locale is C or POSIX.
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(name);
    if (value && value[0] != '\0') {
      locale = parseLocale(value);
      break;
    }
  }
  const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
  if (const char* list = lookup("LANGUAGE"); list && !plain) {
    // The first entry that names a language ("fr:en", ":fr" and "fr::en" all give "fr").
    std::string rest = list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string entry = parseLocale(rest.substr(0, colon));
      if (!entry.empty()) return entry;
      if (colon == std::string::npos) break;
      rest.erase(0, colon + 1);
    }
  }
  return locale;
}

std::string Device::storePlatformKey() const {
  const std::string& name = config_.platformName;
  if (name == "Android") return "android";
  if (name == "iPhone OS" || name == "iOS" || name == "iPadOS") return "ios";
  if (name == "Web") return "web";
  return "default";
}

void Device::setIdleTimerDisabled(bool disabled) {
  idleTimerDisabled_ = disabled;
  if (config_.headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (disabled) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool Device::canQuit() const {
  return platformCanQuit();
}

void Device::quit() {
  // A browser tab stays until its reader closes it: ending the run would leave a dead page.
  if (!canQuit()) {
    console_.print("device: the game never quits here");
    return;
  }
  if (quit_) quit_();
}

void Device::loadStoreLinks() {
  if (config_.storeConfigPath.empty()) return;
  const std::optional<std::string> text = readWholeFile(config_.storeConfigPath);
  if (!text) {
    console_.print("device: no store links (" + config_.storeConfigPath + ")");
    return;
  }
  // The false turns exceptions off, so a syntax error comes back as a discarded value, tested
  // next.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    console_.print("device: store links unreadable (" + config_.storeConfigPath + ")");
    return;
  }
  for (const auto& [kind, links] : doc.items()) {
    // Entries of the wrong type are skipped one by one, so the rest of the file still loads.
    if (!links.is_object()) continue;
    for (const auto& [platform, url] : links.items()) {
      if (url.is_string()) storeLinks_[kind][platform] = url.get<std::string>();
    }
  }
}

std::optional<std::string> Device::storeLink(const std::string& kind) const {
  auto links = storeLinks_.find(kind);
  if (links == storeLinks_.end()) return std::nullopt;
  // The platform's own link wins and "default" fills in when it has none.
  for (const std::string& key : {storePlatformKey(), std::string("default")}) {
    if (auto it = links->second.find(key); it != links->second.end()) return it->second;
  }
  return std::nullopt;
}

bool Device::urlAllowed(const std::string& url) {
  static const char* const kSchemes[] = {"market:", "itms-apps:", "https:"};
  bool schemeOk = false;
  for (const char* scheme : kSchemes) {
    const std::string s(scheme);
    // The strict size test refuses a bare "https:" with nothing after it. The comparison is
    // case-sensitive, so "HTTPS:" does not match.
    if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) schemeOk = true;
  }
  if (!schemeOk) return false;
  // Whitespace and control characters are never part of a URL.
  for (unsigned char c : url) {
    // c must be unsigned: as a signed char, bytes from 0x80 up would be negative and fail the
    // first test.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool Device::openUrl(const std::string& url) {
  if (!urlAllowed(url)) {
    console_.print("device: not opening " + url);
    return false;
  }
  openedUrls_.push_back(url);
  if (!launcher_) return true;  // headless: recorded only
  if (!launcher_({"xdg-open", url})) {
    console_.print("device: could not start xdg-open");
    return false;
  }
  return true;
}

bool Device::showRatePopup() {
  const auto link = storeLink("rate");
  if (!link) {
    console_.print("device: no rate link");
    return false;
  }
  return openUrl(*link);
}

bool Device::spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives both forks; execvp needs the null entry that
  // ends the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The pipe closes by itself when exec succeeds; when exec fails the errno comes through it,
  // so a program that cannot start is reported as such.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  // Double fork: the program runs as an orphan, so no zombie waits on the game.
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(args[0], args.data());
      const int err = errno;
      (void)!write(report[1], &err, sizeof err);
      // _exit skips the exit handlers and stdio buffers copied from the game, which must run and
      // flush only in the game itself.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  // The parent's own write end has to go before the read, or end of file would never arrive and
  // the read would block.
  close(report[1]);
  int status = 0;
  // This wait is short, as the middle child exits right after its fork. A signal may interrupt it,
  // hence the retry.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  int err = 0;
  ssize_t n;
  do {
    n = read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  // Zero bytes read means that exec closed the pipe. The exit status is needed too: if the second
  // fork failed, the pipe also closes empty, but the child exits with 1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

void Device::showAlert(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, AlertCallback callback) {
  alertOpen_ = true;
  alertTitle_ = title;
  alertMessage_ = message;
  // An alert always offers a way out.
  alertButtons_ = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
  alertCallback_ = std::move(callback);
  // Called last, because the observer reads the title, message and buttons during the call.
  if (alertObserver_) alertObserver_();
}

bool Device::pressAlertButton(int index) {
  if (!alertOpen_ || index < 1 || index > static_cast<int>(alertButtons_.size())) return false;
  // Closed before the callback runs, so the callback may open a new alert.
  AlertCallback callback = std::move(alertCallback_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  alertCallback_ = nullptr;
  alertOpen_ = false;
  // The observer runs before the callback, so the old dialog is gone by the time the callback
  // opens another alert.
  if (alertObserver_) alertObserver_();
  if (callback) callback(index);
  return true;
}

}  // namespace pk
