// The stored records: the preference file's bytes, or one record's stored text, through
// start-up's loading, every typed read, the wallet and a save. The first byte chooses what
// the rest is: 0 the whole preference file, 1 the profile text, 2 the wardrobe text, 3 the
// profile text read twice (a damaged copy already kept aside).
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.hpp"
#include "app/records.hpp"
#include "app/wallet.hpp"
#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"
#include "fuzz_target.hpp"

namespace {

namespace fs = std::filesystem;
using pimka::Json;
using pimka::Records;

// One folder for the process, emptied before each input; in memory when the machine has
// /dev/shm, so the store's fsync costs nothing.
const std::string& dataDir() {
  static const std::string dir = [] {
    std::string base =
        fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string tmpl = base + "/pimka-fuzz-records-XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return tmpl;
  }();
  return dir;
}

void clear(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

const char* const kSettingsInts[] = {"numMonedas", "IDIOMA", "HighScore", "NumInvitados"};
const char* const kSettingsLists[] = {"VALORES0", "VALORES1", "VALORES2",
                                      "VALORES3", "VALORES4", "LEVELS"};
const char* const kComprasInts[] = {"Bolso",    "Vestido", "Zapato", "Lazo",
                                    "Sombrero", "Gafa",    "Otro"};
const char* const kComprasLists[] = {"Objetos",   "Bolsos", "Vestidos", "Zapatos",  "Lazos",
                                     "Sombreros", "Gafas",  "Otros",    "ObjetosX", "ObjetosY"};

void readEverything(const Records& records, const Json& settings, const Json& compras) {
  for (const char* f : kSettingsInts) {
    const int v = records.settingsInt(settings, f);
    const Records::Range r = Records::fieldRange(f);
    FUZZ_CHECK(v >= r.least && v <= r.most);
  }
  for (const char* f : {"SoundOn", "MusicOn"}) (void)records.settingsBool(settings, f);
  for (const char* f : kSettingsLists) {
    for (int i = -1; i <= 30; ++i) {
      const int v = records.settingsListInt(settings, f, i);
      FUZZ_CHECK(v >= Records::fieldRange(f).least && v <= Records::fieldRange(f).most);
    }
  }
  for (const char* f : kComprasInts) (void)records.comprasInt(compras, f);
  for (const char* f : kComprasLists) {
    for (int i : {-1, 0, 1, 2, 199, 200, 201}) {
      (void)records.comprasListInt(compras, f, i);
      const double d = records.comprasListNumber(compras, f, i);
      FUZZ_CHECK(d == d);  // never NaN
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string& dir = dataDir();
  clear(dir);
  pk::Console console;
  console.setEcho(false);
  if (mode == 0) {
    std::ofstream(dir + "/app.json", std::ios::binary) << text;
  } else {
    pk::PreferenceStore seed(dir, console);
    const char* key = mode == 2 ? Records::kComprasKey : Records::kSettingsKey;
    // A text that is not UTF-8 cannot be stored: the store refuses it, nothing to load.
    if (!seed.setText(Records::kCategory, key, text)) return 0;
  }
  for (int run = 0; run < (mode == 3 ? 2 : 1); ++run) {
    pk::PreferenceStore store(dir, console);
    Records records(store, console, 2);
    (void)records.loadDate(17);
    const auto day = records.storedDay();
    FUZZ_CHECK(!day || (*day >= 1 && *day <= 31));
    pimka::Globals g;
    g.TablaSettings = records.loadSettings();
    g.TablaCompras = records.loadCompras();
    FUZZ_CHECK(g.TablaSettings.is_object() && g.TablaCompras.is_object());
    readEverything(records, g.TablaSettings, g.TablaCompras);
    pimka::Wallet wallet(g, records);
    const int before = wallet.balance();
    FUZZ_CHECK(before >= 0);
    FUZZ_CHECK(wallet.pay(1000) >= before);
    FUZZ_CHECK(wallet.balance() >= 0);
    (void)wallet.spend(150);
    FUZZ_CHECK(wallet.balance() >= 0);
    records.SalvaPrefs(g.TablaSettings);
    records.SalvaCompras(g.TablaCompras);
    // What was saved reads back as an object.
    pk::PreferenceStore again(dir, console);
    Records reread(again, console, 2);
    FUZZ_CHECK(reread.loadSettings().is_object());
  }
  return 0;
}
