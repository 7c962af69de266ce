// A steady frame allocates nothing: the render path and the per-frame advance of sprites and
// scroll views reuse their buffers. Counts C++ allocations made while a flag is up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/renderer.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacement pair uses malloc and free on purpose; the compiler cannot see they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace pk {
namespace {

TEST(SteadyFrame, RenderingAndAdvancingAllocateNothing) {
  testing::AssetFolder folder;
  folder.solid("p.png", 32, 32, {255, 255, 255, 255});
  folder.solid("sheet.png", 64, 32, {0, 255, 0, 255});
  folder.solid("m.png", 32, 32, {255, 255, 255, 255});
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  Stage stage;
  Renderer renderer(RendererConfig{1280, 720, true}, console);

  display.newRect(stage.background(), 480, 360, 1536, 720)->setFillColor(1, 0.75f, 0.8f);
  std::vector<ImageRef> particles;
  for (int i = 0; i < 200; ++i) {
    auto p = display.newImage(stage.scenes(), "p.png");
    p->x = static_cast<float>(i * 5);
    p->y = static_cast<float>(i * 3);
    particles.push_back(p);
  }
  auto shadow = display.newImage(stage.scenes(), "p.png");
  shadow->setFillColor(0, 0, 0);
  shadow->blur = 8;
  auto masked = display.newGroup(stage.scenes());
  masked->mask = display.newMask("m.png");
  auto sprite = display.newSprite(masked, display.newImageSheet("sheet.png", 32, 32),
                                  {{"s", 1, 2, {}, 400, 0}});
  sprite->play();
  auto view = display.newScrollView(stage.scenes(), 480, 360, 300, 200);
  display.newRect(view, 400, 100, 800, 200);
  view->scrollTo(ScrollEdge::Right, 10000);
  auto label = display.newEmbossedText(stage.scenes(), "00120", 300, 100, "frankfurter", 62);
  auto circle = display.newCircle(stage.scenes(), 800, 100, 38);
  circle->strokeWidth = 6;

  // Warm up: pictures, textures, effects and both sprite frames are made once.
  for (int f = 0; f < 30; ++f) {
    display.advance(1000.0 / 60);
    renderer.render(stage);
  }
  allocations = 0;
  counting = true;
  for (int f = 0; f < 10; ++f) {
    for (auto& p : particles) {
      p->rotation += 3;
      p->alpha = 0.5f + 0.05f * (f % 10);
    }
    display.advance(1000.0 / 60);
    renderer.render(stage);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace pk
