// Preference files: JSON objects of texts and numbers, written atomically, damaged ones set
// aside so that no earlier data is ever overwritten unseen.
#include "engine/store/preference_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"
#include "engine/store/json_depth.hpp"
#include "engine/store/lenient_json.hpp"
#include "engine/store/storage_sync.hpp"

namespace pk {
namespace {

using Json = nlohmann::json;

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir) {
  if (dir.empty()) return false;
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A category names a file: letters, digits, '_' and '-' only.
bool validCategory(const std::string& category) {
  if (category.empty() || category.size() > 64) return false;
  for (char c : category) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Parses a stored file; false when it is not a JSON object or nests too deep. Texts and
// numbers are values; keys of other types go to `kept` as their JSON text.
bool decode(const std::string& text, std::map<std::string, PreferenceStore::Value>& out,
            std::map<std::string, std::string>& kept) {
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !depthWithin(doc, kMaxStoredDepth)) return false;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      out[key] = value.get<std::string>();
    } else if (value.is_number()) {
      out[key] = value.get<double>();
    } else {
      kept[key] = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  }
  return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string dataDir, Console& console)
    : dataDir_(dataDir.empty() ? defaultDataDir() : std::move(dataDir)), console_(console) {
  while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
}

std::string PreferenceStore::defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pimka";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/pimka";
  return "pimka-data";
}

std::string PreferenceStore::pathOf(const std::string& category) const {
  return dataDir_ + "/" + category + ".json";
}

std::optional<std::string> PreferenceStore::getText(const std::string& category,
                                                    const std::string& key) {
  if (!validCategory(category)) return std::nullopt;
  const auto& values = load(category);
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

std::optional<double> PreferenceStore::getNumber(const std::string& category,
                                                 const std::string& key) {
  if (!validCategory(category)) return std::nullopt;
  const auto& values = load(category);
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
  return std::get<double>(it->second);
}

std::optional<std::string> PreferenceStore::getOther(const std::string& category,
                                                     const std::string& key) {
  if (!validCategory(category)) return std::nullopt;
  load(category);
  const auto& kept = kept_[category];
  auto it = kept.find(key);
  if (it == kept.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::all(const std::string& category) {
  if (!validCategory(category)) return {};
  return load(category);
}

bool PreferenceStore::setText(const std::string& category, const std::string& key,
                              const std::string& value) {
  if (!validCategory(category)) {
    console_.print("preference store: refused category " + category);
    return false;
  }
  // A text that is not UTF-8 could not be written as JSON; keeping it would make every later
  // save of the category fail.
  try {
    (void)Json(value).dump();
    (void)Json(key).dump();
  } catch (const Json::exception&) {
    console_.print("preference store: " + category + "." + key + " is not UTF-8 text, not kept");
    return false;
  }
  load(category)[key] = value;
  kept_[category].erase(key);
  return save(category);
}

bool PreferenceStore::setNumber(const std::string& category, const std::string& key, double value) {
  if (!validCategory(category)) {
    console_.print("preference store: refused category " + category);
    return false;
  }
  // JSON has no NaN or infinity: written, they would come back as a damaged file.
  if (!std::isfinite(value)) {
    console_.print("preference store: " + category + "." + key + " is not a finite number");
    return false;
  }
  try {
    (void)Json(key).dump();
  } catch (const Json::exception&) {
    console_.print("preference store: key of " + category + " is not UTF-8 text, not kept");
    return false;
  }
  load(category)[key] = value;
  kept_[category].erase(key);
  return save(category);
}

std::map<std::string, PreferenceStore::Value>& PreferenceStore::load(const std::string& category) {
  auto found = categories_.find(category);
  if (found != categories_.end()) return found->second;
  auto& values = categories_[category];
  const std::string path = pathOf(category);

  if (!exists(path)) return values;  // first start of this category
  auto& kept = kept_[category];
  const std::optional<std::string> text = readWholeFile(path);
  if (text && decode(*text, values, kept)) return values;
  values.clear();
  kept.clear();
  // The keys of a damaged file that still read (one bad value costs that key only) are kept
  // for the run and written into the next save; the file itself is set aside all the same.
  size_t readBack = 0;
  if (text) {
    if (std::optional<LenientRead> lenient = readLenientObject(*text, kMaxStoredDepth)) {
      std::set<std::string> spoilt;
      for (const std::string& pointer : lenient->damaged) {
        // "" is the file itself cut short; "/key..." spoils that key ("/" is the key "").
        if (pointer.empty()) continue;
        const size_t end = pointer.find('/', 1);
        spoilt.insert(pointer.substr(1, end == std::string::npos ? end : end - 1));
      }
      Json sound = Json::object();
      for (const auto& [key, value] : lenient->value.items()) {
        // Pointers escape '~' and '/'; a key holding either is simply not read back.
        if (spoilt.count(key) || key.find_first_of("~/") != std::string::npos) continue;
        sound[key] = value;
      }
      if (decode(sound.dump(-1, ' ', false, Json::error_handler_t::replace), values, kept)) {
        readBack = values.size() + kept.size();
      }
    }
  }

  // Damaged (or unreadable): keep it next to the store under the first free number.
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".damaged-" + std::to_string(n);
    if (!exists(aside)) break;
  }
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    console_.print("preference store: damaged " + path + ", kept as " + aside);
    if (readBack > 0) {
      console_.print("preference store: " + std::to_string(readBack) + " keys of " + aside +
                     " read back");
    }
  } else {
    // It could not be moved: never write over it in this run.
    console_.print("preference store: damaged " + path + ", could not be set aside (" +
                   std::strerror(errno) + "), not saving " + category);
    readOnly_.insert(category);
  }
  return values;
}

bool PreferenceStore::save(const std::string& category) {
  const std::string path = pathOf(category);
  if (readOnly_.count(category)) {
    console_.print("preference store: cannot save " + path + ": damaged file kept in place");
    return false;
  }
  Json doc = Json::object();
  for (const auto& [key, raw] : kept_[category]) doc[key] = Json::parse(raw, nullptr, false);
  for (const auto& [key, value] : categories_[category]) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      doc[key] = *text;
    } else {
      const double number = std::get<double>(value);
      // Whole numbers are written as integers, so the file reads as the game wrote them.
      if (std::trunc(number) == number && std::fabs(number) < 9.0e15) {
        doc[key] = static_cast<long long>(number);
      } else {
        doc[key] = number;
      }
    }
  }
  const std::string text = doc.dump(1) + "\n";
  const auto fail = [&](const std::string& what) {
    console_.print("preference store: cannot save " + path + ": " + what + ": " +
                   std::strerror(errno));
    return false;
  };

  if (!makeFolders(dataDir_)) return fail("cannot create " + dataDir_);
  const auto step = [&](const char* what) {
    if (saveStepHook_) saveStepHook_(what, path);
  };
  const std::string tmp = path + ".tmp";
  step("open");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot open " + tmp);
  step("write");
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot write " + tmp);
  }
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot write " + tmp);
  }
  step("rename");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot rename " + tmp);
  }
  // The rename itself is durable only once the folder is on disk.
  step("sync-folder");
  const int dirFd = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  if (saveListener_) saveListener_(category, text);
  storageSaved(dataDir_.c_str());
  return true;
}

}  // namespace pk
