// Key-value preferences kept across runs: one JSON file per category under the data folder
// (<dataDir>/<category>.json). Values are texts or numbers; keys of any other JSON type (a
// later version's, or added by hand) are kept as they are and written back. Every set is
// saved at once and
// atomically (temporary file, fsync, rename, fsync of the folder), so a process killed in the
// middle of a save leaves the previous or the new file, never a broken one. A damaged file is
// set aside next to the store (never silently overwritten) and the console says so; a file
// nested deeper than kMaxStoredDepth is damaged. The keys of a damaged file that still read
// (lenient_json.hpp) are kept, so one bad value costs only its own key.
#pragma once

#include <functional>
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
  // A key of another JSON type (true, null, an array, an object) as its JSON text.
  std::optional<std::string> getOther(const std::string& category, const std::string& key);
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

  // Called after each file that reached the disk, with its category and the whole text
  // written, so a test sees every write and not only the state between frames. One listener;
  // an empty function removes it.
  using SaveListener = std::function<void(const std::string& category, const std::string& text)>;
  void setSaveListener(SaveListener listener) { saveListener_ = std::move(listener); }
  // Test seam: called before each step of a save ("open", "write", "rename", "sync-folder")
  // with the path of the category's file, so a test can end the process there and see what a
  // kill at that moment leaves behind. Empty by default.
  using SaveStepHook = std::function<void(const char* step, const std::string& path)>;
  void setSaveStepHook(SaveStepHook hook) { saveStepHook_ = std::move(hook); }

 private:
  std::map<std::string, Value>& load(const std::string& category);
  bool save(const std::string& category);

  std::string dataDir_;
  Console& console_;
  std::map<std::string, std::map<std::string, Value>> categories_;
  // Per category, the keys of other JSON types, as the JSON text they were read as.
  std::map<std::string, std::map<std::string, std::string>> kept_;
  // Categories whose damaged file could not be set aside: never written over in this run.
  std::set<std::string> readOnly_;
  SaveListener saveListener_;
  SaveStepHook saveStepHook_;
};

}  // namespace pk
