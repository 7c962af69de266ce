// Checked, saturating changes of the heart balance.
#include "app/wallet.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/globals.hpp"
#include "app/records.hpp"

namespace pimka {

// Reads the balance from the settings record on each call and keeps no copy; pay and spend both
// start from this clamped value and write through store.
int Wallet::balance() const {
  return std::max(0, records_.settingsInt(globals_.TablaSettings, "numMonedas"));
}

int Wallet::pay(int amount) {
  if (amount < 0)
    throw std::invalid_argument("Wallet::pay: negative amount " + std::to_string(amount));
  const int now = balance();
  // Compares against the room left, because now + amount could overflow first: with now at kMost -
  // 5, paying 10 exceeds 5 and gives kMost.
  const int after = amount > kMost - now ? kMost : now + amount;
  store(after);
  return after;
}

bool Wallet::spend(int price) {
  if (price <= 0) return true;
  const int now = balance();
  // A price equal to the balance passes and leaves 0.
  if (now < price) return false;
  store(now - price);
  return true;
}

void Wallet::store(int balance) {
  records_.setSettingsField(globals_.TablaSettings, "numMonedas", balance);
  records_.SalvaPrefs(globals_.TablaSettings);
}

}  // namespace pimka
