// The heart balance: paid and spent on the stored profile, saturating, never below 0, saved
// at once; and the checked field setter behind it.
#include "app/wallet.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "app/globals.hpp"
#include "app/records.hpp"
#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"
#include "support/temp_dir.hpp"

namespace pimka {
namespace {

// Each test builds a WalletRun on its own temporary folder, so it starts from the settings Records
// supplies for an empty store. Wallet and test work on the same g.TablaSettings, which lets a test
// plant a balance in memory and watch the wallet use it. storedBalance opens a second store on the
// folder, so it sees what was saved, not the copy in memory. Member order matters: store needs
// console, records needs both, and wallet comes last.
struct WalletRun {
  explicit WalletRun(const std::string& dir)
      : folder(dir), store(dir, console), records(store, console) {
    console.setEcho(false);
    g.TablaSettings = records.loadSettings();
  }
  int storedBalance() {
    pk::Console quiet;
    quiet.setEcho(false);
    pk::PreferenceStore fresh(folder, quiet);
    return Json::parse(
        fresh.getText(Records::kCategory, Records::kSettingsKey).value())["numMonedas"];
  }
  std::string folder;
  pk::Console console;
  pk::PreferenceStore store;
  Records records;
  Globals g;
  Wallet wallet{g, records};
};

TEST(Wallet, PaysAndSpendsOnTheStoredBalanceAndSavesAtOnce) {
  testing::TempDir tmp;
  WalletRun run(tmp.path());
  EXPECT_EQ(run.wallet.balance(), 1000);
  EXPECT_EQ(run.wallet.pay(60), 1060);
  EXPECT_EQ(run.storedBalance(), 1060);
  EXPECT_TRUE(run.wallet.spend(150));
  EXPECT_EQ(run.wallet.balance(), 910);
  EXPECT_EQ(run.storedBalance(), 910);
}

TEST(Wallet, NeverOverflowsNorGoesBelowZero) {
  testing::TempDir tmp;
  WalletRun run(tmp.path());
  // Only 5 more hearts fit below INT_MAX, so paying 100 must stop at the limit instead of wrapping
  // to a negative balance.
  run.g.TablaSettings["numMonedas"] = INT_MAX - 5;
  EXPECT_EQ(run.wallet.pay(100), INT_MAX);
  EXPECT_EQ(run.storedBalance(), INT_MAX);

  run.g.TablaSettings["numMonedas"] = 100;
  EXPECT_FALSE(run.wallet.spend(101));
  EXPECT_EQ(run.wallet.balance(), 100);
  EXPECT_TRUE(run.wallet.spend(0));
  // A zero or negative price succeeds but moves nothing: spending -3 must not add 3 hearts.
  EXPECT_TRUE(run.wallet.spend(-3));
  EXPECT_EQ(run.wallet.balance(), 100);
  EXPECT_THROW(run.wallet.pay(-1), std::invalid_argument);

  run.g.TablaSettings["numMonedas"] = -40;  // damaged by hand
  EXPECT_EQ(run.wallet.balance(), 0);
  EXPECT_FALSE(run.wallet.spend(1));
}

TEST(RecordFields, TheCheckedSetterRefusesUnknownFieldsAndWrongTypes) {
  testing::TempDir tmp;
  WalletRun run(tmp.path());
  Json& s = run.g.TablaSettings;
  run.records.setSettingsField(s, "HighScore", 250);
  EXPECT_EQ(s["HighScore"], 250);
  run.records.setSettingsField(s, "SoundOn", false);
  EXPECT_EQ(s["SoundOn"], false);
  EXPECT_THROW(run.records.setSettingsField(s, "HighScor", 250), std::invalid_argument);
  // The number 1 is not taken as true; the value's type must match the field's.
  EXPECT_THROW(run.records.setSettingsField(s, "SoundOn", 1), std::invalid_argument);
  EXPECT_THROW(run.records.setSettingsField(s, "numMonedas", "lots"), std::invalid_argument);
  // The refused call must not leave the misspelled key behind in the settings.
  EXPECT_FALSE(s.contains("HighScor"));
  Json c = Records::newCompras();
  run.records.setComprasField(c, "Vestido", 3);
  EXPECT_EQ(c["Vestido"], 3);
  EXPECT_THROW(run.records.setComprasField(c, "Vestidos", 3), std::invalid_argument);
}

}  // namespace
}  // namespace pimka
