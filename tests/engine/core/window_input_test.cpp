// The desktop window's events as the game hears them: mouse and fingers as touches in canvas
// units, the back keys, F11, closing the window, and the keyboard tilt.
#include "engine/core/window_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "probe.hpp"

namespace pk {
namespace {

// Hand-built SDL events go into a WindowInput, and the tests look at what comes out on the game's
// side. Touches and key events pass through the shared Input and land in the fixture's lists, so a
// test calls handle(), then frame() to deliver, and only then checks. Quitting and full screen
// take another way out, through hooks that merely count. The tilt tests skip frame(): they call
// updateTilt() after each key change and read the tilt straight from Input.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<Group>();
    catcher = testing::probe(root.get(), 480, 360, 4000, 4000);
    catcher->touchListener = [this](TouchEvent& e) {
      touches.push_back(e);
      return true;
    };
    input.dispatcher().setRoot(root.get());
    input.addKeyHandler([this](const KeyEvent& k) {
      keys.push_back(k.keyName + " " + k.phase);
      return true;
    });
    WindowInput::Hooks hooks;
    // A 1280 x 720 window: the canvas is letter-boxed 160 px in from the left, at scale 1.
    hooks.toCanvas = [](float x, float y) { return Vec2{x - 160, y}; };
    // SDL gives finger positions as fractions of the window, so its size is needed: 0.5 across is
    // 640 px, which toCanvas turns into 480.
    hooks.windowSize = [](int& w, int& h) {
      w = 1280;
      h = 720;
    };
    hooks.quit = [this] { ++quits; };
    hooks.toggleFullscreen = [this] { ++toggles; };
    win = std::make_unique<WindowInput>(input, hooks);
  }
  // Motion and button events are separate members of the SDL_Event union, so the position has to
  // go into the one that matches the type.
  static SDL_Event mouse(uint32_t type, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  static SDL_Event key(uint32_t type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // Moves the clock on by one frame at 60 per second, then hands the waiting events to the
  // listeners.
  void frame() {
    now += 1000.0 / 60;
    input.deliver();
  }

  double now = 0;
  // Time comes from the fixture's own clock, which only frame() advances, so no test depends on
  // real time.
  Input input{[this] { return now; }};
  std::shared_ptr<Group> root;
  std::shared_ptr<testing::Probe> catcher;
  std::unique_ptr<WindowInput> win;
  std::vector<TouchEvent> touches;
  std::vector<std::string> keys;
  int quits = 0, toggles = 0;
};

// Five events give three touches, because motion counts only while the button is down. The press
// at window x 200 becomes canvas x 40, and the release at 400 becomes 240.
TEST_F(WindowEvents, TheMouseIsTouchZeroInCanvasUnits) {
  win->handle(mouse(SDL_MOUSEMOTION, 10, 10));  // hovering is no touch
  win->handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
  win->handle(mouse(SDL_MOUSEMOTION, 300, 150));
  win->handle(mouse(SDL_MOUSEBUTTONUP, 400, 200));
  win->handle(mouse(SDL_MOUSEMOTION, 500, 200));
  frame();
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].x, 40);
  EXPECT_EQ(touches[0].y, 100);
  EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
  EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
  EXPECT_EQ(touches[2].x, 240);
  EXPECT_EQ(touches[2].xStart, 40);
  for (const auto& t : touches) EXPECT_EQ(t.id, 0);
}

// SDL also reports a finger as a mouse, marked SDL_TOUCH_MOUSEID. Letting that through would make
// a fourth touch here. Finger ids stay clear of 0, the mouse's id, and the lift must carry the id
// its press was given.
TEST_F(WindowEvents, FingersGetTheirOwnIdsAndSynthesisedMouseEventsAreIgnored) {
  auto finger = [](uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  win->handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  win->handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  win->handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f));
  win->handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  frame();
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].x, 480);
  EXPECT_EQ(touches[0].y, 360);
  EXPECT_NE(touches[0].id, 0);
  EXPECT_NE(touches[1].id, touches[0].id);
  EXPECT_EQ(touches[2].id, touches[0].id);
  EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, EscapeBackspaceAndTheAndroidBackKeyAreBack) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
    win->handle(key(SDL_KEYDOWN, k));
    win->handle(key(SDL_KEYDOWN, k, true));  // auto-repeat is not a new press
    win->handle(key(SDL_KEYUP, k));
  }
  win->handle(key(SDL_KEYDOWN, SDLK_s));
  frame();
  EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "back down", "back up",
                                            "back down", "back up", "s down"}));
}

TEST_F(WindowEvents, F11TogglesFullScreenAndClosingTheWindowQuits) {
  win->handle(key(SDL_KEYDOWN, SDLK_F11));
  win->handle(key(SDL_KEYUP, SDLK_F11));
  SDL_Event q{};
  q.type = SDL_QUIT;
  win->handle(q);
  frame();
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(keys.empty()) << "F11 is the window's, not the game's";
}

// Only the signs of screenX and screenY are compared. Positive y is down the screen.
struct TiltCase {
  SDL_Keycode key;
  float screenX, screenY;  // the way the ball should roll on screen
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TiltCase. It makes a failing case show its key's name.
void PrintTo(const TiltCase& c, std::ostream* os) {
  *os << SDL_GetKeyName(c.key);
}

class KeyboardTilt : public WindowEvents, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(KeyboardTilt, RollsTheBallTowardsTheKeysDirection) {
  // The tilt maze sets the world gravity to (-200 * yGravity, -200 * xGravity).
  win->handle(key(SDL_KEYDOWN, GetParam().key));
  win->updateTilt();
  const AccelerometerEvent t = input.tilt();
  const float gxScreen = -200 * t.yGravity, gyScreen = -200 * t.xGravity;
  // Checking both signs also pins the idle axis: for the right key screenY is 0, so gyScreen may
  // be neither above nor below 0. The axes are swapped, so that key needs a negative yGravity.
  EXPECT_EQ(gxScreen > 0, GetParam().screenX > 0);
  EXPECT_EQ(gxScreen < 0, GetParam().screenX < 0);
  EXPECT_EQ(gyScreen > 0, GetParam().screenY > 0);
  EXPECT_EQ(gyScreen < 0, GetParam().screenY < 0);
  EXPECT_LT(t.zGravity, 0);
  win->handle(key(SDL_KEYUP, GetParam().key));
  win->updateTilt();
  EXPECT_EQ(input.tilt().xGravity, 0);
  EXPECT_EQ(input.tilt().yGravity, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTilt,
                         ::testing::Values(TiltCase{SDLK_RIGHT, 1, 0}, TiltCase{SDLK_LEFT, -1, 0},
                                           TiltCase{SDLK_UP, 0, -1}, TiltCase{SDLK_DOWN, 0, 1},
                                           TiltCase{SDLK_d, 1, 0}, TiltCase{SDLK_a, -1, 0},
                                           TiltCase{SDLK_w, 0, -1}, TiltCase{SDLK_s, 0, 1}));

TEST(WindowKeyNames, AreTheGamesNames) {
  EXPECT_EQ(WindowInput::keyName(SDLK_q), "q");
  EXPECT_EQ(WindowInput::keyName(SDLK_LEFT), "left");
  EXPECT_EQ(WindowInput::keyName(SDLK_7), "7");
  EXPECT_EQ(WindowInput::keyName(SDLK_F5), "");
}

}  // namespace
}  // namespace pk
