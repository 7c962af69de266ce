// The app's own scenario fixture: a fresh App on the throw-away assets of app_helpers.hpp,
// with a data folder runs share like runs of the game on one device.
#pragma once

#include "support/app_helpers.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

// A data folder and asset folder with a fresh App on them; runs on one folder share the
// records like runs of the game on one device.
class AppTest : public Scenario {
 protected:
  AppOptions options() const { return headlessOptions(data_.path(), assets_.path()); }
  using Scenario::start;
  App& start() { return start(options()); }

  TestAssets assets_;
};

}  // namespace pimka::testing
