// Creating, loading, upgrading and saving the profile and the wardrobe record.
#include "app/records.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "app/screen_metrics.hpp"
#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka {
namespace {

constexpr int kShopItems = 200;
constexpr const char* kShopLists[] = {"Objetos", "Bolsos",    "Vestidos", "Zapatos",
                                      "Lazos",   "Sombreros", "Gafas",    "Otros"};

Json zeros(int n) {
  return Json(std::vector<int>(static_cast<size_t>(n), 0));
}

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

Records::Records(pk::PreferenceStore& store, pk::Console& console, int detectedIdioma)
    : store_(store),
      console_(console),
      detectedIdioma_(detectedIdioma),
      settingsCreation_(newSettings(detectedIdioma)),
      comprasCreation_(newCompras()) {}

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
  if (!decodeStored(kSettingsKey, s)) {
    s = newSettings(detectedIdioma_);
    SalvaPrefs(s);
  }
  // Profiles written before LEVELS existed are upgraded in place.
  if (!s.contains("LEVELS")) {
    s["LEVELS"] = zeros(20);
    SalvaPrefs(s);
  }
  return s;
}

Json Records::loadCompras() {
  Json c;
  if (!decodeStored(kComprasKey, c)) {
    c = newCompras();
    SalvaCompras(c);
  }
  return c;
}

int Records::loadDate(int today) {
  std::optional<double> stored = store_.getNumber(kCategory, kDateKey);
  if (stored && std::isfinite(*stored)) return static_cast<int>(*stored);
  store_.setNumber(kCategory, kDateKey, today);
  return today;
}

bool Records::decodeStored(const char* key, Json& out) {
  std::optional<std::string> text = store_.getText(kCategory, key);
  if (!text) {
    // A number where the record's text belongs is damage too, not a first start: keep it.
    std::optional<double> number = store_.getNumber(kCategory, key);
    if (!number) return false;
    text = formatNumber(*number);
  } else {
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
      out = std::move(parsed);
      return true;
    }
  }
  const std::string aside = keepAside(key, *text);
  if (aside.empty()) {
    console_.print(std::string("damaged record ") + key +
                   " could not be kept aside; a fresh one is used");
  } else {
    console_.print(std::string("damaged record ") + key + " kept in " + aside +
                   "; a fresh one is used");
  }
  return false;
}

std::string Records::keepAside(const char* key, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(store_.pathOf(kCategory)).parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // O_EXCL: an earlier damaged copy is never overwritten by a later one.
  for (int n = 1; n < 1000; ++n) {
    const fs::path p =
        dir / (std::string(kCategory) + "." + key + ".damaged-" + std::to_string(n) + ".txt");
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return {};
    return p.string();
  }
  return {};
}

void Records::save(const char* key, const Json& record, const char* line) {
  if (!record.is_object()) {
    throw std::invalid_argument(std::string("saving ") + key + ": the record is not an object");
  }
  console_.print(line);
  store_.setText(kCategory, key, record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Records::SalvaPrefs(const Json& record) {
  save(kSettingsKey, record, "saving Preferencias App");
}

void Records::SalvaCompras(const Json& record) {
  save(kComprasKey, record, "saving Compras App");
}

const Json& Records::creationField(const Json& creation, std::string_view field) const {
  auto it = creation.find(std::string(field));
  if (it == creation.end()) {
    throw std::invalid_argument("no such record field: " + std::string(field));
  }
  return *it;
}

int Records::settingsInt(const Json& settings, std::string_view field) const {
  return readInt(settings, field, creationField(settingsCreation_, field).get<int>());
}

bool Records::settingsBool(const Json& settings, std::string_view field) const {
  return readBool(settings, field, creationField(settingsCreation_, field).get<bool>());
}

int Records::settingsListInt(const Json& settings, std::string_view field, int index) const {
  const Json& list = creationField(settingsCreation_, field);
  const int fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                           ? list[static_cast<size_t>(index - 1)].get<int>()
                           : 0;
  return readListInt(settings, field, index, fallback);
}

int Records::comprasInt(const Json& compras, std::string_view field) const {
  return readInt(compras, field, creationField(comprasCreation_, field).get<int>());
}

int Records::comprasListInt(const Json& compras, std::string_view field, int index) const {
  const Json& list = creationField(comprasCreation_, field);
  const int fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                           ? list[static_cast<size_t>(index - 1)].get<int>()
                           : 0;
  return readListInt(compras, field, index, fallback);
}

double Records::comprasListNumber(const Json& compras, std::string_view field, int index) const {
  const Json& list = creationField(comprasCreation_, field);
  const double fallback = index >= 1 && static_cast<size_t>(index) <= list.size()
                              ? list[static_cast<size_t>(index - 1)].get<double>()
                              : 0;
  return readListNumber(compras, field, index, fallback);
}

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
  writeListEntry(settings, field, index, value, creationField(settingsCreation_, field));
}

void Records::setComprasListEntry(Json& compras, std::string_view field, int index,
                                  const Json& value) const {
  writeListEntry(compras, field, index, value, creationField(comprasCreation_, field));
}

}  // namespace pimka
