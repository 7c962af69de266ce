// Overlays: built afresh on every opening and discarded on close, modal blocking, calls to the
// parent scene, and what a scene change does to an open overlay.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../core/engine_fixture.hpp"
#include "../core/probe.hpp"
#include "engine/display/group.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"

namespace pk {
namespace {

using Log = std::vector<std::string>;

// Gift's constructor and destructor move the two counts, so they follow scene objects, not views.
// Both scene classes write to one log, which keeps the order of events between them.
struct Counters {
  int made = 0, destroyed = 0;
  Log log;
};

class Menu : public Scene {
 public:
  explicit Menu(Counters& c) : c_(c) {
    // Reached by name through Scene::call, so an overlay can ask for a refresh without knowing the
    // Menu type.
    defineOperation("ActuaMarcador", [this] { ++refreshes; });
  }
  void create(Group& view) override {
    tile = testing::probe(&view, 100, 100);
    // Only Began is logged, so a tap, which is Began plus Ended, leaves one entry.
    tile->touchListener = [this](TouchEvent& e) {
      if (e.phase == TouchPhase::Began) c_.log.push_back("tile");
      return true;
    };
  }
  int refreshes = 0;
  std::shared_ptr<testing::Probe> tile;

 private:
  Counters& c_;
};

class Gift : public Scene {
 public:
  explicit Gift(Counters& c) : c_(c) { ++c_.made; }
  ~Gift() override { ++c_.destroyed; }
  void create(Group& view) override {
    // The tap count goes into the entry to expose reuse: an object kept from an earlier opening
    // with two taps would log taps=2.
    c_.log.push_back("gift create taps=" + std::to_string(taps));
    // Placed well away from the menu's tile at 100, 100, so the position of a tap decides which of
    // the two is being tested.
    button = testing::probe(&view, 600, 600);
    button->touchListener = [this](TouchEvent& e) {
      if (e.phase == TouchPhase::Began) ++taps;
      return true;
    };
  }
  void show(ScenePhase p) override {
    c_.log.push_back(p == ScenePhase::Will ? "gift show will" : "gift show did");
  }
  void hide(ScenePhase p) override {
    c_.log.push_back(p == ScenePhase::Will ? "gift hide will" : "gift hide did");
  }
  void destroy() override { c_.log.push_back("gift destroy"); }
  int taps = 0;
  std::shared_ptr<testing::Probe> button;

 private:
  Counters& c_;
};

class Overlays : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing::headlessEngine();
    scenes().registerScene("intro", [this] {
      // The raw pointer is taken before ownership passes to the manager; the tests use it to look
      // inside the scene.
      auto m = std::make_unique<Menu>(c);
      menu = m.get();
      return m;
    });
    scenes().registerScene("room", [this] { return std::make_unique<Menu>(c); });
    // Runs on every opening, so gift points to the newest overlay. Once that overlay is closed and
    // destroyed the pointer dangles; read it only while the overlay is open.
    scenes().registerScene("gift", [this] {
      auto g = std::make_unique<Gift>(c);
      gift = g.get();
      return g;
    });
    scenes().gotoScene("intro");
    // A requested scene is entered when a frame ends, so one step is needed before the menu
    // exists.
    engine->step();
  }
  SceneManager& scenes() { return engine->scenes(); }
  // Both events are queued first and handled by the single step, so each tap also moves the engine
  // on by one frame.
  void tap(float x, float y) {
    engine->input().pushTouch(TouchPhase::Began, x, y);
    engine->input().pushTouch(TouchPhase::Ended, x, y);
    engine->step();
  }

  std::unique_ptr<Engine> engine;
  Counters c;
  Menu* menu = nullptr;
  Gift* gift = nullptr;
};

TEST_F(Overlays, EachOpeningBuildsAFreshOverlayAndClosingDiscardsIt) {
  scenes().showOverlay("gift", {.effect = SceneEffect::Fade, .time = 300, .isModal = true});
  engine->advance(300);
  EXPECT_EQ(scenes().overlayName(), "gift");
  EXPECT_EQ(scenes().currentSceneName(), "intro");
  tap(600, 600);
  tap(600, 600);
  EXPECT_EQ(gift->taps, 2);
  // A shared reference keeps the view object alive after its scene is destroyed, so removed() can
  // still be asked below.
  auto view = gift->viewRef();

  scenes().hideOverlay(SceneEffect::Fade, 200);
  // One frame into the 200 ms fade the name is already empty, while the object is destroyed only
  // when the fade is over.
  engine->step();
  EXPECT_EQ(scenes().overlayName(), "") << "closing counts as closed";
  engine->advance(200);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_TRUE(view->removed());
  EXPECT_EQ(engine->stage().overlays().numChildren(), 0);

  scenes().showOverlay("gift", {.isModal = true});
  engine->step();
  EXPECT_EQ(c.made, 2);
  EXPECT_EQ(gift->taps, 0) << "state is built afresh too";
  // Taps on the button are counted but not logged, so only life-cycle events appear. The first
  // opening must run through to destroy before the second create.
  EXPECT_EQ(c.log, (Log{"gift create taps=0", "gift show will", "gift show did", "gift hide will",
                        "gift hide did", "gift destroy", "gift create taps=0", "gift show will",
                        "gift show did"}));
}

struct ModalCase {
  bool modal;
  bool tileHears;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter instead
// of dumping its bytes.
void PrintTo(const ModalCase& c, std::ostream* os) {
  *os << (c.modal ? "modal" : "not modal");
}

// Overlays already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Modality : public Overlays, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(Modality, AModalOverlayBlocksEveryTouchBeneathIt) {
  scenes().showOverlay("gift", {.isModal = GetParam().modal});
  engine->step();
  tap(100, 100);  // the menu's tile, where the overlay has nothing
  // When the tap is blocked, the last entry is still one of the gift's own show events. The empty
  // check guards back().
  EXPECT_EQ(!c.log.empty() && c.log.back() == "tile", GetParam().tileHears);
  tap(600, 600);
  EXPECT_EQ(gift->taps, 1);
  scenes().hideOverlay();
  engine->step();
  tap(100, 100);
  EXPECT_EQ(c.log.back(), "tile") << "closed: the scene hears touches again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Modality,
                         ::testing::Values(ModalCase{true, false}, ModalCase{false, true}));

TEST_F(Overlays, AClosingModalOverlayStillBlocksUntilItIsGone) {
  scenes().showOverlay("gift", {.isModal = true});
  engine->step();
  scenes().hideOverlay(SceneEffect::Fade, 500);
  // 100 ms into a 500 ms fade: the overlay is on its way out but still on the stage.
  engine->advance(100);
  tap(100, 100);
  tap(600, 600);
  EXPECT_TRUE(c.log.empty() || c.log.back() != "tile");
  engine->advance(500);
  tap(100, 100);
  EXPECT_EQ(c.log.back(), "tile");
}

TEST_F(Overlays, TheOverlayCallsNamedOperationsOfItsParent) {
  scenes().showOverlay("gift", {.isModal = true, .params = {{"amount", 50}}});
  engine->step();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(&gift->parent(), menu);
  EXPECT_TRUE(gift->parent().call("ActuaMarcador"));
  EXPECT_EQ(menu->refreshes, 1);
  // An unknown operation is reported by the return value, not by an exception.
  EXPECT_FALSE(gift->parent().call("NoSuchThing"));
  EXPECT_EQ(gift->params().at("amount"), 50);
  // The menu was entered as an ordinary scene, so it has no parent to return.
  EXPECT_THROW(menu->parent(), std::logic_error);
}

TEST_F(Overlays, OneAtATimeAndASceneChangeClosesIt) {
  scenes().showOverlay("gift");
  engine->step();
  // Asking for the overlay that is already open replaces it: two made, one destroyed, one view
  // left.
  scenes().showOverlay("gift");
  engine->step();
  EXPECT_EQ(c.made, 2);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_EQ(engine->stage().overlays().numChildren(), 1);

  scenes().gotoScene("room", SceneEffect::Fade, 300);
  // The overlay goes in the first frame of the scene change and does not wait for the 300 ms fade.
  engine->step();
  EXPECT_EQ(c.destroyed, 2);
  EXPECT_EQ(scenes().overlayName(), "");
  EXPECT_EQ(engine->stage().overlays().numChildren(), 0);
}

TEST_F(Overlays, HidingWithNoOverlayOpenDoesNothing) {
  scenes().hideOverlay(SceneEffect::Fade, 300);
  engine->advance(500);
  EXPECT_EQ(scenes().currentSceneName(), "intro");
  EXPECT_TRUE(c.log.empty());
}

TEST_F(Overlays, HeldTimersOfTheOverlayGoWithIt) {
  scenes().showOverlay("gift");
  engine->step();
  int fires = 0;
  gift->performWithDelay(500, [&] { ++fires; });
  scenes().hideOverlay();
  // Twice the timer's delay, so a timer that outlived its overlay would have fired by now.
  engine->advance(1000);
  EXPECT_EQ(fires, 0);
}

}  // namespace
}  // namespace pk
