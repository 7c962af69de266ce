// The monkey: seeded random touches, drags, keys, tilts and waits over every registered scene
// and overlay, sent through the automation protocol as a QA script would. It fails on a crash
// or a sanitizer report (the process dies), an "internal error" answer, a command that hangs,
// a balance that goes negative or falls by more than the items bought cost, and a screen
// the player cannot leave (back key, home or close button, alert buttons: the menu must come
// back). The suite runs a short round per scene; `make monkey` (PIMKA_MONKEY_EVENTS) a long one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/game_catalog.hpp"
#include "app/globals.hpp"
#include "app/wallet.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/catalog.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

using OJson = nlohmann::ordered_json;

struct Target {
  std::string name;
  bool overlay;
};
void PrintTo(const Target& t, std::ostream* os) {
  *os << t.name;
}

std::vector<Target> everyScreen() {
  std::vector<Target> all;
  for (const auto& s : shellSceneNames()) all.push_back({s, false});
  for (const auto& s : GameCatalog(catalogInfo()).sceneNames()) all.push_back({s, false});
  for (const auto& o : overlayNames()) all.push_back({o, true});
  return all;
}

int eventsPerScreen() {
  if (const char* v = std::getenv("PIMKA_MONKEY_EVENTS")) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return 250;
}

// A command taking longer than this (wall time) counts as a hang.
constexpr double kHangSeconds = 20;

class Monkey : public Scenario, public ::testing::WithParamInterface<Target> {
 protected:
  void startRun(uint64_t seed) {
    driver_.reset();
    start(options(kSixteenByNine, seed));
    driver_ = std::make_unique<pk::AutomationDriver>(engine());
    app().attachAutomation(*driver_);
    send("wait 13000");  // the logo and the splash, to the menu
  }

  // Sends one line; fails the test on an internal error or a hang.
  OJson send(const std::string& line) {
    const auto began = std::chrono::steady_clock::now();
    OJson a = driver_->execute(line);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_LT(took, kHangSeconds) << "\"" << line << "\" hung for " << took << " s";
    if (a["ok"] == false) {
      const std::string error = a["error"].get<std::string>();
      EXPECT_NE(error.rfind("internal error", 0), 0u) << "\"" << line << "\": " << error;
    }
    ++sent_;
    return a;
  }

  void enterTarget() {
    const Target& t = GetParam();
    if (t.overlay) {
      if (scene() != "intro") {
        engine().scenes().gotoScene("intro");
        send("wait 1000");
      }
      pk::OverlayOptions o;
      o.isModal = true;
      engine().scenes().showOverlay(t.name, o);
    } else {
      engine().scenes().gotoScene(t.name);
    }
    send("frames 2");
  }

  bool onTarget() {
    const Target& t = GetParam();
    return t.overlay ? overlayName() == t.name : scene() == t.name;
  }

  // The balance never goes below zero and falls only by what a shop item cost: every heart
  // spent buys an item that is then owned (its stored price is 0).
  void checkBalance(const Json& comprasBefore) {
    const int now = app().wallet().balance();
    EXPECT_GE(now, 0);
    EXPECT_GE(g().numMonedas, 0) << "the working copy of the balance";
    if (now < lastBalance_) {
      EXPECT_EQ(lastBalance_ - now, boughtFor(comprasBefore, g().TablaCompras))
          << "the balance fell after " << sent_ << " commands without buying that much";
    }
    lastBalance_ = now;
  }

  // The prices of the items owned now that were not owned before.
  static int boughtFor(const Json& before, const Json& after) {
    static const char* const kPriceLists[] = {"Objetos", "Bolsos",    "Vestidos", "Zapatos",
                                              "Lazos",   "Sombreros", "Gafas",    "Otros"};
    int total = 0;
    for (const char* list : kPriceLists) {
      if (!before.contains(list) || !after.contains(list)) continue;
      const Json& b = before[list];
      const Json& a = after[list];
      for (size_t i = 0; i < b.size() && i < a.size(); ++i) {
        if (b[i].is_number_integer() && a[i].is_number_integer() && b[i].get<int>() > 0 &&
            a[i].get<int>() == 0) {
          total += b[i].get<int>();
        }
      }
    }
    return total;
  }

  // A random event in canvas units: most are touches where the game is.
  void randomEvent(std::mt19937_64& rng) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int left = static_cast<int>(g().LEFT), right = static_cast<int>(g().RIGHT);
    auto x = [&] { return std::to_string(pick(left - 20, right + 20)); };
    auto y = [&] { return std::to_string(pick(-20, 740)); };
    const int kind = pick(0, 99);
    if (kind < 40) {
      send("tap " + x() + " " + y() + " " + std::to_string(pick(0, 2)));
    } else if (kind < 60) {
      send("drag " + x() + " " + y() + " " + x() + " " + y() + " " + std::to_string(pick(0, 600)) +
           " " + std::to_string(pick(0, 1)));
    } else if (kind < 72) {
      static const char* kPhases[] = {"began", "moved", "ended", "cancelled"};
      send(std::string("touch ") + kPhases[pick(0, 3)] + " " + x() + " " + y() + " " +
           std::to_string(pick(0, 3)));
    } else if (kind < 74) {
      send("key back down");
      send("key back up");
    } else if (kind < 76) {
      static const char* kKeys[] = {"q", "s", "space", "a", "back"};
      send(std::string("key ") + kKeys[pick(0, 4)] + (pick(0, 1) ? " down" : " up"));
    } else if (kind < 82) {
      send("tilt " + std::to_string(pick(-20, 20) / 10.0) + " " +
           std::to_string(pick(-20, 20) / 10.0) + " " + std::to_string(pick(-20, 20) / 10.0));
    } else if (kind < 84) {
      if (engine().device().alertOpen()) send("alert " + std::to_string(pick(1, 2)));
    } else if (kind < 94) {
      send("wait " + std::to_string(pick(0, 1500)));
    } else {
      send("frames " + std::to_string(pick(1, 30)));
    }
  }

  // From wherever the monkey left the player, the menu must come back with what a child or
  // a parent has: the alert's buttons, the close and home buttons, the back key.
  void checkCanLeave() {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (engine().quitRequested()) return;  // leaving the game is leaving
      if (scene() == "intro" && overlayName().empty() && settled()) return;
      // The alert's button, else by turns the back key and a shown close or home button (a
      // button may lie beneath a modal layer that takes the touch).
      if (engine().device().alertOpen()) {
        send("alert 2");
      } else if (attempt % 2 == 1 || (!tapShown("close") && !tapShown("home"))) {
        send("key back down");
        send("key back up");
      }
      send("wait 2000");
    }
    ADD_FAILURE() << "a screen the player cannot leave: scene " << scene() << ", overlay \""
                  << overlayName() << "\"";
  }

  bool tapShown(const std::string& name) {
    const OJson found = send("find name " + name)["found"];
    for (const auto& f : found) {
      if (f["shown"] == true) {
        send("tap " + f["x"].dump() + " " + f["y"].dump());
        return true;
      }
    }
    return false;
  }

  std::unique_ptr<pk::AutomationDriver> driver_;
  int lastBalance_ = 0;
  long sent_ = 0;
};

TEST_P(Monkey, RandomEventsNeverCrashLoseHeartsOrTrapThePlayer) {
  const int events = eventsPerScreen();
  const uint64_t seed = 1 + std::hash<std::string>{}(GetParam().name) % 1000;
  std::mt19937_64 rng(seed);
  startRun(seed);
  lastBalance_ = app().wallet().balance();
  enterTarget();
  ASSERT_TRUE(onTarget()) << "the screen under test never came";
  int away = 0;
  for (int i = 0; i < events; ++i) {
    if (::testing::Test::HasFailure()) break;  // the first fault is the one to read
    if (engine().quitRequested()) {
      startRun(seed + static_cast<uint64_t>(i));  // quit from the options: a new run, same device
      enterTarget();
    }
    const Json compras = g().TablaCompras;
    randomEvent(rng);
    checkBalance(compras);
    // Wandered off (a back key, a tile, a home button): after a while, back to the screen
    // under test, so every screen gets its share of events.
    away = onTarget() ? 0 : away + 1;
    if (away > 40) {
      checkCanLeave();
      enterTarget();
      away = 0;
    }
    if (i % 1000 == 999) checkCanLeave(), enterTarget();
  }
  const Json compras = g().TablaCompras;
  checkCanLeave();
  checkBalance(compras);
  RecordProperty("commands", static_cast<int>(sent_));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           std::string n = info.param.name;
                           for (char& c : n) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

}  // namespace
}  // namespace pimka::testing
