// Creating, loading, upgrading and saving the profile and the wardrobe record.
#include "app/records.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/screen_metrics.hpp"
#include "engine/core/console.hpp"
#include "engine/store/json_depth.hpp"
#include "engine/store/lenient_json.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka {
namespace {

// Builds, loads, checks and saves two JSON records and a stored day number on top of a preference
// store. Loading parses the stored text; if that is damaged, it is copied to a file in the store's
// directory and a fresh record takes over. If the copy fails, held_ blocks later saves under that
// key. The caller holds the records and passes them to the getters and setters, which lean on
// settingsCreation_ and comprasCreation_ for fallback values and expected types. Setters change
// memory only; a Salva call writes to the store.
constexpr int kShopItems = 200;
constexpr const char* kShopLists[] = {"Objetos", "Bolsos",    "Vestidos", "Zapatos",
                                      "Lazos",   "Sombreros", "Gafas",    "Otros"};

Json zeros(int n) {
  return Json(std::vector<int>(static_cast<size_t>(n), 0));
}

// A single write may take only part of the text, so the loop moves on by the count returned until
// nothing is left. EINTR means a signal came first, and the same piece is tried again.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Records::Records(pk::PreferenceStore& store, pk::Console& console, int detectedIdioma,
                 std::string category)
    : store_(store),
      console_(console),
      detectedIdioma_(detectedIdioma),
      category_(std::move(category)),
      settingsCreation_(newSettings(detectedIdioma)),
      comprasCreation_(newCompras()) {}

void Records::setCategory(std::string category) {
  category_ = std::move(category);
  held_.clear();
}

Json Records::newSettings(int idioma) {
  Json s = Json::object();
  s["numMonedas"] = 1000;
  s["IDIOMA"] = idioma;
  s["VALORES0"] = zeros(22);
  s["VALORES1"] = zeros(28);
  s["VALORES2"] = zeros(28);
  s["VALORES3"] = zeros(28);
  s["VALORES4"] = zeros(28);
  s["SoundOn"] = true;
  s["MusicOn"] = true;
  s["HighScore"] = 100;
  s["NumInvitados"] = 0;
  s["LEVELS"] = zeros(20);
  return s;
}

// Integer division puts items in groups of four, each group costing 10 more: items 1 to 4 cost
// 150, item 5 costs 160 and item 200 costs 150 + 10 * 49 = 640. Items count from 1.
int Records::price(int item) {
  return 150 + 10 * ((item - 1) / 4);
}

Json Records::newCompras() {
  Json c = Json::object();
  Json prices = Json::array();
  for (int i = 1; i <= kShopItems; ++i) prices.push_back(price(i));
  for (const char* list : kShopLists) c[list] = prices;
  c["ObjetosX"] = Json(std::vector<int>(kShopItems, 800));
  c["ObjetosY"] = Json(std::vector<int>(kShopItems, 600));
  c["Bolso"] = 0;
  c["Vestido"] = 1;
  c["Zapato"] = 0;
  c["Lazo"] = 1;
  c["Sombrero"] = 0;
  c["Gafa"] = 0;
  c["Otro"] = 0;
  return c;
}

Json Records::loadSettings() {
  Json s;
  const Stored stored = decodeStored(kSettingsKey, settingsCreation_, s);
  if (stored == Stored::Absent) s = newSettings(detectedIdioma_);
  if (stored != Stored::Intact) SalvaPrefs(s);
  // Profiles written before LEVELS existed are upgraded in place.
  if (!s.contains("LEVELS")) {
    s["LEVELS"] = zeros(20);
    SalvaPrefs(s);
  }
  return s;
}

Json Records::loadCompras() {
  Json c;
  const Stored stored = decodeStored(kComprasKey, comprasCreation_, c);
  if (stored == Stored::Absent) c = newCompras();
  if (stored != Stored::Intact) SalvaCompras(c);
  return c;
}

int Records::loadDate(int today) {
  if (std::optional<int> stored = storedDay()) return *stored;
  store_.setNumber(category_, kDateKey, today);
  return today;
}

std::optional<int> Records::storedDay() const {
  const std::optional<double> stored = store_.getNumber(category_, kDateKey);
  // Checked before the cast: 1e300 (or NaN) would not fit an int.
  if (!stored || !(*stored >= 1 && *stored < 32)) return std::nullopt;
  return static_cast<int>(*stored);
}

// Bounds are doubles so that the int and the double form of inRange can share one table; a double
// holds every 32-bit int exactly. Both ends are inclusive. A field not listed gets the final
// default, so a new field with other limits needs its own entry.
Records::Range Records::fieldRange(std::string_view field) {
  constexpr double kInt = std::numeric_limits<int>::max();
  struct Entry {
    std::string_view field;
    Range range;
  };
  // Counters stay far enough from the int limits that the arithmetic on them cannot
  // overflow; the balance may be any int (the wallet reads a negative one as 0 and
  // saturates at the top).
  static constexpr Entry kRanges[] = {
      {"numMonedas", {-kInt - 1, kInt}},
      {"IDIOMA", {1, 7}},
      {"HighScore", {0, 1e9}},
      {"NumInvitados", {0, 1e6}},
      {"VALORES0", {-1, 1e6}},
      {"VALORES1", {-1, 1e6}},
      {"VALORES2", {-1, 1e6}},
      {"VALORES3", {-1, 1e6}},
      {"VALORES4", {-1, 1e6}},
      {"LEVELS", {0, 1e6}},
      {"ObjetosX", {-1e5, 1e5}},
      {"ObjetosY", {-1e5, 1e5}},
      {"Bolso", {0, 200}},
      {"Vestido", {0, 200}},
      {"Zapato", {0, 200}},
      {"Lazo", {0, 200}},
      {"Sombrero", {0, 200}},
      {"Gafa", {0, 200}},
      {"Otro", {0, 200}},
  };
  for (const Entry& e : kRanges) {
    if (e.field == field) return e.range;
  }
  return {0, 1e6};  // the shop lists' prices
}

Records::Stored Records::decodeStored(const char* key, const Json& creation, Json& out) {
  std::optional<std::string> text = store_.getText(category_, key);
  std::optional<pk::LenientRead> lenient;
  if (!text) {
    // A number (or any other JSON value) where the record's text belongs is damage too, not
    // a first start: keep it.
    if (std::optional<double> number = store_.getNumber(category_, key)) {
      text = formatNumber(*number);
    } else {
      text = store_.getOther(category_, key);
      if (!text) return Stored::Absent;
    }
  } else {
    // The parser and the destructor do not recurse; only depth-checked records go on.
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object() && pk::depthWithin(parsed, kMaxDepth)) {
      out = std::move(parsed);
      return Stored::Intact;
    }
    // One bad value (NaN, 1e400, a list nested past the limit) costs that value only.
    lenient = pk::readLenientObject(*text, kMaxDepth);
  }
  const std::string aside = keepAside(key, *text);
  const std::string what =
      lenient ? "the fields that read are kept, the others are new" : "a fresh one is used";
  if (aside.empty()) {
    // Saving over it would lose the damaged text for good: it stays in the store and this
    // run keeps the record in memory only.
    held_.insert(key);
    console_.print(std::string("damaged record ") + key +
                   " could not be kept aside; it stays in place and " + what + " without saving");
  } else {
    console_.print(std::string("damaged record ") + key + " kept in " + aside + "; " + what);
  }
  if (!lenient) return Stored::Absent;
  out = std::move(lenient->value);
  for (const std::string& pointer : lenient->damaged) {
    console_.print(std::string("damaged record ") + key + ": " +
                   (pointer.empty() ? std::string("cut short") : pointer) + " reads as created");
    repairField(out, creation, pointer);
  }
  return Stored::Repaired;
}

void Records::repairField(Json& record, const Json& creation, const std::string& pointer) {
  if (pointer.empty()) {
    // The record itself was cut short: the fields it lost read as created.
    for (const auto& [field, model] : creation.items()) {
      if (!record.contains(field)) record[field] = model;
    }
    return;
  }
  if (pointer.size() < 2 || pointer[0] != '/') return;
  const size_t slash = pointer.find('/', 1);
  std::string field = pointer.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  // Unescape ~1 and ~0 (in that order).
  for (size_t at; (at = field.find("~1")) != std::string::npos;) field.replace(at, 2, "/");
  for (size_t at; (at = field.find("~0")) != std::string::npos;) field.replace(at, 2, "~");
  auto model = creation.find(field);
  if (model == creation.end()) {
    // Not one of ours (a later version's), so nothing to repair it from: a damaged one goes,
    // the sound ones stay as read.
    record.erase(field);
    return;
  }
  auto stored = record.find(field);
  if (slash != std::string::npos && model->is_array() && stored != record.end() &&
      stored->is_array()) {
    // One bad entry of a list: that entry only, so the level marks beside it stay.
    // The entry is the pointer's next step, however deep inside it the damage lies.
    const size_t next = pointer.find('/', slash + 1);
    const std::string rest =
        pointer.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos &&
        rest.size() < 6) {
      const size_t index = std::stoul(rest);
      if (index < stored->size()) {
        (*stored)[index] = index < model->size() ? (*model)[index] : Json();
        // A list the damage cut short lacks its later entries: they read as created anyway,
        // and now say so in the record too.
        for (size_t k = stored->size(); k < model->size(); ++k) stored->push_back((*model)[k]);
        return;
      }
    }
  }
  record[field] = *model;
}

std::string Records::keepAside(const char* key, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(store_.pathOf(category_)).parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // O_EXCL: an earlier damaged copy is never overwritten by a later one.
  for (int n = 1; n < 1000; ++n) {
    const fs::path p = dir / (category_ + "." + key + ".damaged-" + std::to_string(n) + ".txt");
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      // A partial copy must never look like a kept one.
      ::unlink(p.c_str());
      return {};
    }
    return p.string();
  }
  return {};
}

void Records::save(const char* key, const Json& record, const char* line) {
  if (!record.is_object()) {
    throw std::invalid_argument(std::string("saving ") + key + ": the record is not an object");
  }
  if (held_.count(key)) {
    console_.print(std::string("not saving ") + key + ": the damaged record is kept in place");
    return;
  }
  console_.print(line);
  store_.setText(category_, key, record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Records::SalvaPrefs(const Json& record) {
  save(kSettingsKey, record, "saving Preferencias App");
  ++settingsSaves_;
}

void Records::SalvaCompras(const Json& record) {
  save(kComprasKey, record, "saving Compras App");
}

// Throws for a name the creation record lacks, so a misspelt field fails at once instead of
// quietly reading as a fallback. The reference points into the creation record passed in.
const Json& Records::creationField(const Json& creation, std::string_view field) const {
  auto it = creation.find(std::string(field));
  if (it == creation.end()) {
    throw std::invalid_argument("no such record field: " + std::string(field));
  }
  return *it;
}

namespace {
int inRange(int value, std::string_view field, int fallback) {
  const Records::Range r = Records::fieldRange(field);
  // A value out of range is replaced by the fallback, not moved to the nearest bound: a stored
  // IDIOMA of 9 gives the detected language, not 7.
  return value >= r.least && value <= r.most ? value : fallback;
}
double inRange(double value, std::string_view field, double fallback) {
  const Records::Range r = Records::fieldRange(field);
  return value >= r.least && value <= r.most ? value : fallback;
}
}  // namespace

int Records::settingsInt(const Json& settings, std::string_view field) const {
  const int fallback = creationField(settingsCreation_, field).get<int>();
  return inRange(readInt(settings, field, fallback), field, fallback);
}

bool Records::settingsBool(const Json& settings, std::string_view field) const {
  return readBool(settings, field, creationField(settingsCreation_, field).get<bool>());
}

int Records::settingsListInt(const Json& settings, std::string_view field, int index) const {
  const Json& list = creationField(settingsCreation_, field);
  // Past the end of the creation list the fallback is 0, but a longer stored list is still read:
  // entry 23 of VALORES0, created with 22, gives the stored number if it is there and in range.
  const int fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                           ? list[static_cast<size_t>(index - 1)].get<int>()
                           : 0;
  return inRange(readListInt(settings, field, index, fallback), field, fallback);
}

int Records::comprasInt(const Json& compras, std::string_view field) const {
  const int fallback = creationField(comprasCreation_, field).get<int>();
  return inRange(readInt(compras, field, fallback), field, fallback);
}

int Records::comprasListInt(const Json& compras, std::string_view field, int index) const {
  const Json& list = creationField(comprasCreation_, field);
  const int fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                           ? list[static_cast<size_t>(index - 1)].get<int>()
                           : 0;
  return inRange(readListInt(compras, field, index, fallback), field, fallback);
}

double Records::comprasListNumber(const Json& compras, std::string_view field, int index) const {
  const Json& list = creationField(comprasCreation_, field);
  const double fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                              ? list[static_cast<size_t>(index - 1)].get<double>()
                              : 0;
  return inRange(readListNumber(compras, field, index, fallback), field, fallback);
}

// The creation value decides the type, so SoundOn refuses 1 and takes only a boolean. Whole and
// fractional numbers count as one type. Ranges, list lengths and the entries of a list are not
// checked here; the getters apply the ranges when reading.
void Records::setField(Json& record, const Json& creation, std::string_view field,
                       const Json& value) const {
  const Json& model = creationField(creation, field);
  const bool sameType = (model.is_boolean() && value.is_boolean()) ||
                        (model.is_number() && value.is_number()) ||
                        (model.is_array() && value.is_array());
  if (!sameType) {
    throw std::invalid_argument("record field " + std::string(field) + " cannot hold " +
                                std::string(value.type_name()));
  }
  if (!record.is_object()) throw std::invalid_argument("the record is not an object");
  record[std::string(field)] = value;
}

void Records::setSettingsField(Json& settings, std::string_view field, const Json& value) const {
  setField(settings, settingsCreation_, field, value);
}

void Records::setComprasField(Json& compras, std::string_view field, const Json& value) const {
  setField(compras, comprasCreation_, field, value);
}

void Records::setSettingsListEntry(Json& settings, std::string_view field, int index,
                                   const Json& value) const {
  // The creation list is looked up before writeListEntry runs, so an unknown field throws with the
  // record unchanged. The type of value is not compared with the list's other entries.
  writeListEntry(settings, field, index, value, creationField(settingsCreation_, field));
}

void Records::setComprasListEntry(Json& compras, std::string_view field, int index,
                                  const Json& value) const {
  // A stored price list that is too short is filled up from the creation prices, not with zeros,
  // before the entry is set.
  writeListEntry(compras, field, index, value, creationField(comprasCreation_, field));
}

}  // namespace pimka
