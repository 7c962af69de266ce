// What the window system itself holds for a real window on a virtual X display (skipped where
// Xvfb is not installed), read back from the X server: after frames sent whole, in part (only
// the rectangles drawn again) and not at all (nothing changed), the window shows the
// off-screen frame of the same scene, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/support/virtual_display.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scoped_env.hpp"

// Xlib last: its macros (None, Bool, Status) would rewrite names in the headers above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace pk {
namespace {

using testing::ScopedEnv;

// Pixels of the window as the X server has them whose colour differs from `expected`'s
// (-1 when the window cannot be read).
int differingOnTheServer(SDL_Window* window, SDL_Surface* expected) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  ::Display* d = info.info.x11.display;
  XSync(d, False);
  XImage* image = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(expected->w),
                            static_cast<unsigned>(expected->h), AllPlanes, ZPixmap);
  if (!image) return -1;
  auto channel = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return static_cast<int>((pixel >> shift) & mask);
  };
  int n = 0;
  for (int y = 0; y < expected->h; ++y)
    for (int x = 0; x < expected->w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const testing::Rgba q = testing::pixelAt(expected, x, y);
      n += channel(p, image->red_mask) != q.r || channel(p, image->green_mask) != q.g ||
           channel(p, image->blue_mask) != q.b;
    }
  XDestroyImage(image);
  return n;
}

TEST(WindowServerFrame, TheWindowSystemShowsEveryFrameSentWholeOrInPart) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ScopedEnv driver("SDL_RENDER_DRIVER", "software");
  ScopedEnv path("PIMKA_RENDERER", "cpu");
  ScopedEnv damage("PIMKA_RENDER_DAMAGE", nullptr);
  testing::AssetFolder folder;
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  Stage stage;
  folder.png("blob.png", 60, 60, [](int px, int py) {
    const int dx = px - 30, dy = py - 30;
    return dx * dx + dy * dy > 800 ? testing::Rgba{0, 0, 0, 0}
                                   : testing::Rgba{240, 90 + px, 40 + py, 200};
  });
  auto bg = display.newRect(stage.background(), 480, 360, 1.5f * 1280, 720);
  bg->setFillColor(0.3f, 0.6f, 0.2f);
  auto mover = display.newImage(stage.scenes(), "blob.png");
  mover->x = 150;
  mover->y = 150;
  auto leaving = display.newImage(stage.scenes(), "blob.png");
  leaving->x = 600;
  leaving->y = 400;
  leaving->rotation = 30;
  const std::function<void()> changes[] = {
      [] {},
      [&] { mover->x += 40; },
      [] {},
      [&] { leaving->removeSelf(); },
      [&] { mover->y += 90; },
  };
  RendererConfig rc{640, 480, false};
  rc.vsync = false;
  Renderer window(rc, console);
  ASSERT_TRUE(window.damageTracking());
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    window.render(stage);
    Renderer offScreen(RendererConfig{640, 480, true}, console);
    SDL_Surface* expected = offScreen.capture(stage);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(differingOnTheServer(window.window(), expected), 0) << "change " << i;
    SDL_FreeSurface(expected);
  }
}

}  // namespace
}  // namespace pk
