// The desktop: a window that may close itself, links handed to xdg-open, the locale from the
// environment (Device reads it).
#include "engine/device/device.hpp"
#include "engine/device/platform.hpp"

namespace pk {

bool platformCanQuit() {
  return true;
}

bool platformOpenUrl(const std::string& url) {
  return Device::spawnDetached({"xdg-open", url});
}

std::string platformLanguage() {
  return "";
}

}  // namespace pk
