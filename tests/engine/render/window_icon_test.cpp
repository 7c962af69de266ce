// The window's icon on a real window of a virtual X display (skipped where Xvfb is not
// installed): the picture named in the renderer's configuration is what the window system
// holds as the window's icon, and a missing picture leaves the system's icon with a console
// line, not a failed start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bench/support/virtual_display.hpp"
#include "engine/core/console.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scoped_env.hpp"

// Xlib last: its macros (None, Bool, Status) would rewrite names in the headers above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace pk {
namespace {

using testing::ScopedEnv;

// The window's _NET_WM_ICON property: width, height, then one ARGB value a pixel.
std::vector<unsigned long> windowIcon(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* d = info.info.x11.display;
  const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, info.info.x11.window, icon, 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands 32-bit items as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data) XFree(data);
  return out;
}

class WindowIcon : public ::testing::Test {
 protected:
  WindowIcon() { console_.setEcho(false); }
  testing::AssetFolder folder_;
  Console console_;
};

TEST_F(WindowIcon, TheConfiguredPictureIsTheWindowsIcon) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  folder_.png("icon.png", 24, 16, [](int px, int) {
    return px < 12 ? testing::Rgba{230, 102, 163, 255} : testing::Rgba{20, 40, 60, 255};
  });
  RendererConfig rc{320, 240, false};
  rc.vsync = false;
  rc.iconPath = folder_.root() + "/icon.png";
  Renderer window(rc, console_);
  const auto icon = windowIcon(window.window());
  ASSERT_EQ(icon.size(), 2u + 24 * 16);
  EXPECT_EQ(icon[0], 24u);
  EXPECT_EQ(icon[1], 16u);
  EXPECT_EQ(icon[2] & 0xffffffu, 0xe666a3u);       // the pink left half, first row
  EXPECT_EQ(icon[2 + 23] & 0xffffffu, 0x14283cu);  // the dark right half
  for (const auto& line : console_.all())
    EXPECT_EQ(line.rfind("no window icon", 0), std::string::npos);
}

TEST_F(WindowIcon, AMissingPictureKeepsTheSystemsIconAndSaysSo) {
  pimka::bench::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << x.why();
  ScopedEnv video("SDL_VIDEODRIVER", "x11");
  RendererConfig rc{320, 240, false};
  rc.vsync = false;
  rc.iconPath = folder_.root() + "/gone.png";
  Renderer window(rc, console_);
  EXPECT_TRUE(windowIcon(window.window()).empty());
  const auto& lines = console_.all();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "no window icon: " + rc.iconPath), lines.end());
}

}  // namespace
}  // namespace pk
