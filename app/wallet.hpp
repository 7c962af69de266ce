// The heart balance. The player's profile (`TablaSettings.numMonedas`) holds the balance that
// counts; every change goes through here, is checked, saturates instead of overflowing, never
// goes below 0 and is saved at once. The working copy `numMonedas` of the globals is the
// caller's to refresh (the menu and the shops reload it, the celebration counts up to it).
#pragma once

#include <limits>

namespace pimka {

struct Globals;
class Records;

class Wallet {
 public:
  static constexpr int kMost = std::numeric_limits<int>::max();

  // Both must outlive the wallet.
  Wallet(Globals& globals, Records& records) : globals_(globals), records_(records) {}

  // The stored balance (a damaged or negative field reads as its creation value or 0).
  int balance() const;
  // Adds `amount` hearts (a negative amount is a programming error, std::invalid_argument),
  // saturating at kMost, and saves the profile. Returns the new balance.
  int pay(int amount);
  // Takes `price` hearts when the balance covers it and saves the profile; otherwise changes
  // nothing. A price of 0 or less costs nothing and succeeds without a save.
  bool spend(int price);

 private:
  void store(int balance);

  Globals& globals_;
  Records& records_;
};

}  // namespace pimka
