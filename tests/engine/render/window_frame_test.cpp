// A real window on a virtual X display (skipped where Xvfb is not installed): the frame it
// shows is the off-screen frame of the same scene, pixel for pixel, after the upload, after a
// resize and in a screenshot; and the path is chosen as documented.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/virtual_display.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scoped_env.hpp"

namespace pk {
namespace {

// The window's drivers this build can check. Under AddressSanitizer the OpenGL driver is left
// out: Mesa's CPU OpenGL (llvmpipe, through LLVM) frees with free() memory it took with
// operator new, which the sanitizer stops on inside the driver before our frame is read back.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kWindowDrivers[] = {"software"};
#else
constexpr const char* kWindowDrivers[] = {"software", "opengl"};
#endif

using testing::ScopedEnv;

class WindowFrame : public ::testing::Test {
 protected:
  WindowFrame() : assets_(folder_.root(), console_), display_(assets_) {
    console_.setEcho(false);
    // A scene that goes through every kind of span: an opaque background, a picture drawn
    // texel for pixel, one enlarged and turned and tinted, one shrunk with clear margins,
    // additive and multiplied pictures, a shape and a translucent fill.
    folder_.png("grad.png", 64, 48, [](int x, int y) {
      return testing::Rgba{x * 4, y * 5, 255 - x * 3, 255};
    });
    folder_.png("blob.png", 90, 90, [](int x, int y) {
      const int dx = x - 45, dy = y - 45, d2 = dx * dx + dy * dy;
      return d2 > 1600 ? testing::Rgba{0, 0, 0, 0} : testing::Rgba{250, 120 + x, 60, 255 - d2 / 8};
    });
    auto bg = display_.newRect(stage_.background(), 480, 360, 1.5f * 1280, 720);
    bg->setFillColor(0.2f, 0.5f, 0.3f);
    auto plain = display_.newImage(stage_.scenes(), "grad.png");
    plain->x = 100;
    plain->y = 100;
    auto turned = display_.newImage(stage_.scenes(), "grad.png");
    turned->x = 420;
    turned->y = 260;
    turned->rotation = 33;
    turned->xScale = 3.3f;
    turned->yScale = 2.1f;
    turned->setFillColor(1, 0.7f, 0.9f, 0.8f);
    for (int i = 0; i < 12; ++i) {
      auto b = display_.newImage(stage_.scenes(), "blob.png");
      b->x = 80.0f + i * 70;
      b->y = 520.0f + 40 * std::sin(i * 0.9f);
      b->xScale = b->yScale = 0.3f + 0.12f * i;
      b->rotation = i * 17.0f;
      if (i % 3 == 1) b->blendMode = BlendMode::Add;
      if (i % 3 == 2) b->blendMode = BlendMode::Multiply;
    }
    auto disc = display_.newCircle(stage_.scenes(), 800, 150, 70);
    disc->setFillColor(0.9f, 0.9f, 0.1f);
    auto veil = display_.newRect(stage_.scenes(), 300, 600, 500, 120);
    veil->setFillColor(0, 0, 0, 0.35f);
  }

  // The off-screen frame of the scene at w x h.
  SDL_Surface* offScreen(int w, int h) {
    Renderer r(RendererConfig{w, h, true}, console_);
    return r.capture(stage_);
  }

  // Pixels whose colour differs (alpha is not compared: the window has none).
  static int differing(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    int n = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        testing::Rgba p = testing::pixelAt(a, x, y), q = testing::pixelAt(b, x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n;
  }

  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
  Stage stage_;
};

TEST_F(WindowFrame, ShowsTheOffScreenFrameExactly) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  // SDL's software renderer reads back what it hands to the window system.
  ScopedEnv driver("SDL_RENDER_DRIVER", "software");
  ScopedEnv path("PIMKA_RENDERER", nullptr);
  SDL_Surface* expected = offScreen(1280, 720);
  ASSERT_NE(expected, nullptr);

  RendererConfig rc{1280, 720, false};
  rc.vsync = false;
  Renderer window(rc, console_);
  EXPECT_EQ(window.path(), RenderPath::Cpu) << window.description();
  EXPECT_FALSE(window.accelerated());
  // Twice: the second frame reuses the frame and the texture.
  for (int frame = 0; frame < 2; ++frame) {
    window.render(stage_);
    SDL_Surface* shown = window.readShownFrame();
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    EXPECT_EQ(differing(shown, expected), 0) << "frame " << frame;
    SDL_FreeSurface(shown);
  }
  // A screenshot is the same picture.
  SDL_Surface* shot = window.capture(stage_);
  EXPECT_EQ(differing(shot, expected), 0);
  SDL_FreeSurface(shot);
  SDL_FreeSurface(expected);

  // Resized to 4:3, the frame follows the window and is letter-boxed for it.
  SDL_SetWindowSize(window.window(), 1024, 768);
  SDL_Event e;
  for (int i = 0; i < 20 && (window.pixelWidth() != 1024 || window.pixelHeight() != 768); ++i) {
    while (SDL_PollEvent(&e)) {
    }
    SDL_Delay(10);
  }
  ASSERT_EQ(window.pixelWidth(), 1024);
  ASSERT_EQ(window.pixelHeight(), 768);
  EXPECT_FLOAT_EQ(window.letterbox().scale, Renderer::letterboxFor(1024, 768).scale);
  window.render(stage_);
  SDL_Surface* shown = window.readShownFrame();
  SDL_Surface* expected43 = offScreen(1024, 768);
  EXPECT_EQ(differing(shown, expected43), 0);
  SDL_FreeSurface(shown);
  SDL_FreeSurface(expected43);
}

// Frames drawn in part (only what changed) and sent to the window in part: what the window
// shows is the off-screen frame after every change, on SDL's software renderer (rectangles to
// the window system) and through an OpenGL texture (rectangles uploaded, the texture shown).
TEST_F(WindowFrame, ShowsEveryFrameExactlyWhenOnlyWhatChangedIsSent) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv path("PIMKA_RENDERER", "cpu");
  ScopedEnv damage("PIMKA_RENDER_DAMAGE", nullptr);
  std::shared_ptr<Image> mover;
  for (const char* driver : kWindowDrivers) {
    ScopedEnv sdlDriver("SDL_RENDER_DRIVER", driver);
    // The same changes, on objects of their own each time.
    mover = display_.newImage(stage_.scenes(), "blob.png");
    mover->x = 200;
    mover->y = 200;
    auto leaving = display_.newImage(stage_.scenes(), "grad.png");
    leaving->x = 700;
    leaving->y = 420;
    auto shade = display_.newRect(stage_.scenes(), 1000, 100, 80, 60);
    shade->setFillColor(0.1f, 0.2f, 0.9f);
    const std::function<void()> changes[] = {
        [] {},
        [&] { mover->x += 7.5f; },
        [&] { leaving->removeSelf(); },
        [&] { shade->setFillColor(0.9f, 0.2f, 0.1f, 0.6f); },
        [&] {
          mover->rotation = 20;
          mover->y -= 30;
        },
        [] {},
    };

    RendererConfig rc{1280, 720, false};
    rc.vsync = false;
    std::optional<Renderer> window;
    try {
      window.emplace(rc, console_);
    } catch (const std::exception& e) {
      ADD_FAILURE() << driver << ": " << e.what();
      continue;
    }
    EXPECT_TRUE(window->damageTracking());
    int inPart = 0;
    for (size_t i = 0; i < std::size(changes); ++i) {
      changes[i]();
      window->render(stage_);
      const std::vector<SDL_Rect> drawn = window->lastDamage();
      inPart += !drawn.empty() && !(drawn.size() == 1 && drawn[0].w == 1280 && drawn[0].h == 720);
      SDL_Surface* shown = window->readShownFrame();
      SDL_Surface* expected = offScreen(1280, 720);
      ASSERT_NE(shown, nullptr) << driver << ": " << SDL_GetError();
      EXPECT_EQ(differing(shown, expected), 0) << driver << ", change " << i;
      SDL_FreeSurface(shown);
      SDL_FreeSurface(expected);
    }
    EXPECT_GE(inPart, 4) << driver;
    mover->removeSelf();
    shade->removeSelf();
  }
  // Off, every frame is drawn and sent whole, the same picture.
  ScopedEnv off("PIMKA_RENDER_DAMAGE", "0");
  RendererConfig rc{1280, 720, false};
  rc.vsync = false;
  Renderer window(rc, console_);
  EXPECT_FALSE(window.damageTracking());
  mover->x -= 40;
  window.render(stage_);
  window.render(stage_);
  ASSERT_EQ(window.lastDamage().size(), 1u);
  EXPECT_EQ(window.lastDamage()[0].w, 1280);
}

TEST_F(WindowFrame, PathIsChosenByWhatDrawsAndCanBeForced) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  RendererConfig rc{640, 480, false};
  rc.vsync = false;
  struct Case {
    const char* renderer;  // PIMKA_RENDERER
    const char* driver;    // SDL_RENDER_DRIVER
    RenderPath want;
  };
  // Xvfb has no graphics card: SDL's software renderer and OpenGL on the CPU both get our
  // rasteriser unless SDL's own drawing is asked for.
  const Case cases[] = {{nullptr, "software", RenderPath::Cpu},
                        {nullptr, nullptr, RenderPath::Cpu},
                        {"sdl", "software", RenderPath::Sdl},
                        {"cpu", nullptr, RenderPath::Cpu}};
  for (const Case& c : cases) {
    ScopedEnv path("PIMKA_RENDERER", c.renderer);
    ScopedEnv driver("SDL_RENDER_DRIVER", c.driver);
    Renderer window(rc, console_);
    EXPECT_EQ(window.path(), c.want) << window.description();
    EXPECT_FALSE(window.accelerated()) << window.description();
    window.render(stage_);  // draws without failing either way
  }
}

}  // namespace
}  // namespace pk
