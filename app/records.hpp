// The two records the app remembers between runs, the player profile `TablaSettings` and
// the wardrobe record `TablaCompras`, kept as JSON texts in the "app" category of the
// preference store, and the day of the last daily gift ("myDate"). Creates them with their
// creation values, loads and upgrades them at start-up, and saves them (`SalvaPrefs`,
// `SalvaCompras`). A stored text that does not decode to a JSON object (or nests deeper than
// kMaxDepth) is kept aside in a file next to the store and read again leniently, field by
// field: every value that reads is kept, a damaged one (NaN, 1e400, nesting past the limit)
// takes its creation value, and a text that is no object at all gives a fresh record; so
// start-up never fails on it. When it cannot be kept aside it stays where it is and the run
// goes on with the record in memory only. Every number read is range-checked.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/record_fields.hpp"
#include "engine/store/json_depth.hpp"

namespace pk {
class PreferenceStore;
class Console;
}  // namespace pk

namespace pimka {

class Records {
 public:
  static constexpr const char* kCategory = "app";
  static constexpr const char* kSettingsKey = "myString";
  static constexpr const char* kComprasKey = "misCompras";
  static constexpr const char* kDateKey = "myDate";
  // Records nest a few levels; anything deeper is damage (and would overflow the stack of
  // the recursive JSON writer at the next save).
  static constexpr int kMaxDepth = pk::kMaxStoredDepth;

  // Both references must outlive the Records. `detectedIdioma` is the language a profile
  // created now would get; it is also what a missing or broken IDIOMA field reads as.
  // `category` is the store category the records live in: "app" for the first child (the
  // file of a one-child device), another for each further child (app/children/).
  Records(pk::PreferenceStore& store, pk::Console& console, int detectedIdioma = 2,
          std::string category = kCategory);

  // The category read and written from now on (another child's records); what was held
  // back for the old category is forgotten with it.
  void setCategory(std::string category);
  const std::string& category() const { return category_; }

  // Creation values.
  static Json newSettings(int idioma);
  static Json newCompras();
  // Price in hearts of item `item` (1..200) of a shop list: 150 + 10 * floor((item - 1) / 4).
  static int price(int item);

  // Start-up: reads "myString", creating (and saving) the profile when it is absent or no
  // object, repairing (and saving) a damaged one, then adds a LEVELS list of 20 zeros (and
  // saves) when the profile has none.
  Json loadSettings();
  // Start-up: reads "misCompras", creating, repairing and saving it as loadSettings does.
  Json loadCompras();
  // Start-up: when "myDate" holds no day of the month (1..31), stores `today`. Returns the
  // stored day.
  int loadDate(int today);
  // The stored day of the last gift, when it is a day of the month.
  std::optional<int> storedDay() const;
  // True while a damaged record that could not be kept aside sits in the store under this
  // key: the run does not save over it.
  bool held(const char* key) const { return held_.count(key) != 0; }

  // Print "saving Preferencias App" / "saving Compras App" and store the record as JSON.
  // A record that is not a JSON object is a programming error (std::invalid_argument).
  void SalvaPrefs(const Json& record);
  void SalvaCompras(const Json& record);
  // How many times SalvaPrefs has stored the profile in this run.
  long long settingsSaves() const { return settingsSaves_; }

  // Typed reads of the known fields, falling back to the field's creation value when the
  // stored value is missing, of the wrong type or outside the field's range (fieldRange).
  // An unknown field name is a programming error (std::invalid_argument).
  int settingsInt(const Json& settings, std::string_view field) const;
  bool settingsBool(const Json& settings, std::string_view field) const;
  int settingsListInt(const Json& settings, std::string_view field, int index) const;
  int comprasInt(const Json& compras, std::string_view field) const;
  int comprasListInt(const Json& compras, std::string_view field, int index) const;
  double comprasListNumber(const Json& compras, std::string_view field, int index) const;
  // Checked writes of a whole field: the field must be one the record is created with and the
  // value of its creation type (a whole number for a number, a boolean for a boolean, a list
  // for a list); anything else is a programming error (std::invalid_argument), so a typo can
  // never add a field to a player's record for ever.
  void setSettingsField(Json& settings, std::string_view field, const Json& value) const;
  void setComprasField(Json& compras, std::string_view field, const Json& value) const;
  // Writes entry `index` (from 1) of a list, repairing the list from its creation value
  // first when it is missing, of the wrong type or too short.
  void setSettingsListEntry(Json& settings, std::string_view field, int index,
                            const Json& value) const;
  void setComprasListEntry(Json& compras, std::string_view field, int index,
                           const Json& value) const;

  int detectedIdioma() const { return detectedIdioma_; }

  // Keeps `text` aside in a new file "<category>.<key>.damaged-N.txt" next to the store (an
  // earlier copy is never overwritten). Returns its path, "" when it could not be written.
  std::string keepAside(const char* key, const std::string& text);

  // The values a number field (or each entry of a number list) may hold.
  struct Range {
    double least, most;
  };
  static Range fieldRange(std::string_view field);

 private:
  enum class Stored { Absent, Intact, Repaired };
  // Reads one record's text into `out`. A damaged text is kept aside and reported; what of it
  // still reads as an object comes back Repaired, each damaged value at its value in
  // `creation`; a text that is no object (or a number stored where a text belongs) gives
  // Absent, like no text at all.
  Stored decodeStored(const char* key, const Json& creation, Json& out);
  // Puts the field (or the list entry) a damaged JSON pointer names back to its creation
  // value; a damaged field the record is not created with is dropped.
  static void repairField(Json& record, const Json& creation, const std::string& pointer);
  void save(const char* key, const Json& record, const char* line);
  const Json& creationField(const Json& creation, std::string_view field) const;
  void setField(Json& record, const Json& creation, std::string_view field,
                const Json& value) const;

  pk::PreferenceStore& store_;
  pk::Console& console_;
  int detectedIdioma_;
  std::string category_;
  Json settingsCreation_;
  Json comprasCreation_;
  std::set<std::string, std::less<>> held_;
  long long settingsSaves_ = 0;
};

}  // namespace pimka
