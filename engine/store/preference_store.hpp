// Key-value preferences kept across runs: one JSON file per category under the data folder
// (<dataDir>/<category>.json). Values are texts or numbers. Every set is saved at once and
// atomically (temporary file, fsync, rename, fsync of the folder), so a process killed in the
// middle of a save leaves the previous or the new file, never a broken one. A damaged file is
// set aside next to the store (never silently overwritten) and the console says so.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace pk {

class Console;

class PreferenceStore {
 public:
  using Value = std::variant<std::string, double>;

  // An empty `dataDir` means defaultDataDir(). The folder is created (with its parents) by
  // the first save, not here.
  PreferenceStore(std::string dataDir, Console& console);

  // $XDG_DATA_HOME/pimka, else $HOME/.local/share/pimka.
  static std::string defaultDataDir();

  const std::string& dataDir() const { return dataDir_; }

  std::optional<std::string> getText(const std::string& category, const std::string& key);
  std::optional<double> getNumber(const std::string& category, const std::string& key);
  // Every key of a category with its value (the automation driver's "prefs").
  std::map<std::string, Value> all(const std::string& category);

  // Stores the value and saves the category's file. Returns false (and prints why) when the
  // file could not be written; the value is still kept in memory for the run.
  // Categories are file names: letters, digits, '_' and '-'; others are refused (nothing
  // read, false from a set). A number must be finite and a text UTF-8 (JSON holds nothing
  // else); otherwise the set is refused, prints why, returns false and keeps nothing.
  bool setText(const std::string& category, const std::string& key, const std::string& value);
  bool setNumber(const std::string& category, const std::string& key, double value);

  // Path of a category's file.
  std::string pathOf(const std::string& category) const;

 private:
  std::map<std::string, Value>& load(const std::string& category);
  bool save(const std::string& category);

  std::string dataDir_;
  Console& console_;
  std::map<std::string, std::map<std::string, Value>> categories_;
  // Categories whose damaged file could not be set aside: never written over in this run.
  std::set<std::string> readOnly_;
};

}  // namespace pk
