// Double-density pictures: on a screen of 1.5 pixels per canvas unit or more, "x@2x.png" is
// drawn in place of "x.png" at the same natural size, and nothing a script or a game reads
// (the size, `tree`, `find image`, the path) tells the two apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "../core/engine_fixture.hpp"
#include "engine/automation/automation_driver.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/mask.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/picture_preparer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scoped_env.hpp"

namespace pk {
namespace {

using OJson = nlohmann::ordered_json;
using testing::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// A 10 x 10 red picture whose double-density copy has blue and green columns one pixel wide:
// only the copy drawn texel for pixel shows both colours side by side.
void writePictures(testing::AssetFolder& folder) {
  folder.solid("images/dot.png", 10, 10, kRed);
  folder.png("images/dot@2x.png", 20, 20, [](int x, int) { return x % 2 ? kGreen : kBlue; });
}

struct ScreenCase {
  int width, height;
  bool dense;
};

class DenseScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DenseScreens, TheCopyIsChosenFromScaleOneAndAHalfWithTheSameTree) {
  const ScreenCase sc = GetParam();
  testing::AssetFolder folder;
  writePictures(folder);
  auto run = [&](int w, int h) {
    EngineConfig cfg = testing::headlessConfig();
    cfg.assetDir = folder.root();
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    auto engine = std::make_unique<Engine>(cfg);
    engine->console().setEcho(false);
    auto img = engine->display().newImage(&engine->stage().scenes(), "images/dot.png");
    img->x = img->y = 100;
    img->name = "dot";
    engine->step(true);
    AutomationDriver driver(*engine);
    struct Seen {
      bool dense;
      float naturalWidth, naturalHeight;
      OJson found, tree;
      int consoleLines;
    };
    const auto data = engine->assets().image("images/dot.png");
    return Seen{data->dense != nullptr, img->naturalWidth(),
                img->naturalHeight(),   driver.execute("find image images/dot.png"),
                driver.execute("tree"), static_cast<int>(engine->console().all().size())};
  };
  const float scale = Renderer::letterboxFor(sc.width, sc.height).scale;
  ASSERT_EQ(scale >= Assets::kDenseScale, sc.dense) << "the case's screen is mislabelled";
  const auto got = run(sc.width, sc.height);
  const auto plain = run(1280, 720);
  EXPECT_EQ(got.dense, sc.dense) << sc.width << " x " << sc.height << " (scale " << scale << ")";
  EXPECT_FALSE(plain.dense);
  EXPECT_EQ(got.naturalWidth, 10);
  EXPECT_EQ(got.naturalHeight, 10);
  ASSERT_EQ(got.found["found"].size(), 1u) << got.found.dump();
  EXPECT_EQ(got.found, plain.found);
  EXPECT_EQ(got.tree, plain.tree);
  EXPECT_EQ(got.tree.dump().find("@2x"), std::string::npos);
  EXPECT_EQ(got.consoleLines, plain.consoleLines);  // nothing to say about the copy
}

INSTANTIATE_TEST_SUITE_P(Scales, DenseScreens,
                         ::testing::Values(ScreenCase{1280, 720, false},   // 1
                                           ScreenCase{1910, 1074, false},  // 1.49
                                           ScreenCase{1920, 1080, true},   // 1.5
                                           ScreenCase{2560, 1440, true},   // 2
                                           ScreenCase{3840, 2160, true}),  // 3
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Renders the red/striped picture at canvas (100, 100), top-left anchored.
SDL_Surface* renderDot(Assets& assets, Display& display, int w, int h, Console& console) {
  Stage stage;
  Renderer renderer(RendererConfig{w, h, true}, console);
  assets.setScreenScale(renderer.letterbox().scale);
  auto img = display.newImage(stage.scenes(), "images/dot.png");
  img->x = img->y = 100;
  img->anchorX = img->anchorY = 0;
  return renderer.capture(stage);
}

// A window's frame does not wait for a copy it draws for the first time: the picture itself
// stands in while a worker reads and premultiplies the copy, and once it is ready the frame is
// the one drawn without the worker, byte for byte.
TEST(DensePictures, AheadTheCopyIsMadeReadyOnAWorkerWhileThePictureStandsIn) {
  if (!PicturePreparer::available()) GTEST_SKIP() << "no threads in this build";
  testing::AssetFolder folder;
  writePictures(folder);
  // A picture with some transparency: its premultiplied pixels are a copy of their own.
  folder.solid("images/dot.png", 10, 10, {255, 0, 0, 200});
  Console console;
  console.setEcho(false);
  SDL_Surface* waited = nullptr;
  {
    Assets assets(folder.root(), console);
    Display display(assets);
    waited = renderDot(assets, display, 1920, 1440, console);
  }
  ASSERT_NE(waited, nullptr);

  Assets assets(folder.root(), console);
  Display display(assets);
  Stage stage;
  Renderer renderer(RendererConfig{1920, 1440, true}, console);
  renderer.setPrepareAhead(true);
  assets.setScreenScale(renderer.letterbox().scale);
  auto img = display.newImage(stage.scenes(), "images/dot.png");
  img->x = img->y = 100;
  img->anchorX = img->anchorY = 0;
  SDL_Surface* first = renderer.capture(stage);
  ASSERT_NE(first, nullptr);
  const Rgba meanwhile = testing::pixelAt(first, 210, 210);
  EXPECT_EQ(meanwhile.r, 200) << "the picture itself meanwhile";
  EXPECT_EQ(meanwhile.b, 0);
  for (int i = 0; i < 500 && renderer.preparing() > 0; ++i) SDL_Delay(10);
  ASSERT_EQ(renderer.preparing(), 0);
  EXPECT_TRUE(assets.image("images/dot.png")->dense->hasPremultiplied());
  SDL_Surface* later = renderer.capture(stage);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(testing::pixelAt(later, 210, 210).b, 255) << "then its copy";
  EXPECT_FALSE(assets.image("images/dot.png")->hasPremultiplied())
      << "the stand-in's own premultiplied pixels go once the copy is drawn";
  ASSERT_EQ(later->h * later->pitch, waited->h * waited->pitch);
  EXPECT_EQ(
      std::memcmp(later->pixels, waited->pixels, static_cast<size_t>(later->h * later->pitch)), 0);
  SDL_FreeSurface(first);
  SDL_FreeSurface(later);
  SDL_FreeSurface(waited);
}

// The worker takes the newest request first (the screen on show now, not one left before its
// copies were all read), and drops unread a copy nobody else holds any more.
TEST(DensePictures, TheWorkerPreparesTheNewestFirstAndSkipsCopiesNobodyHolds) {
  if (!PicturePreparer::available()) GTEST_SKIP() << "no threads in this build";
  std::mutex m;
  std::condition_variable cv;
  bool started = false, release = false;
  std::vector<std::string> read;
  auto copy = [&](const std::string& name, bool hold) {
    auto d = std::make_shared<ImageData>(name, nullptr);
    d->width = d->height = 4;
    d->drawnOnly = true;
    d->loadPixels = [&, name, hold] {
      std::unique_lock<std::mutex> lock(m);
      read.push_back(name);
      if (hold) {
        started = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
      }
      return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    };
    return d;
  };
  PicturePreparer preparer;
  auto busy = copy("busy", true);
  preparer.prepare(busy);
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
  }
  auto older = copy("older", false), newer = copy("newer", false);
  preparer.prepare(older);
  preparer.prepare(copy("left behind", false));  // only the queue holds it
  preparer.prepare(newer);
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  for (int i = 0; i < 500 && preparer.waiting() > 0; ++i) SDL_Delay(10);
  ASSERT_EQ(preparer.waiting(), 0);
  preparer.collect();
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(read, (std::vector<std::string>{"busy", "newer", "older"}));
  EXPECT_TRUE(older->hasPremultiplied());
  EXPECT_TRUE(newer->hasPremultiplied());
  EXPECT_FALSE(older->preparing.load());
}

TEST(DensePictures, TheCopyIsDrawnTexelForPixelAtTheNaturalSize) {
  testing::AssetFolder folder;
  writePictures(folder);
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  // 1920 x 1440: two pixels per unit, canvas (0, 0) at pixel (0, 0).
  SDL_Surface* frame = renderDot(assets, display, 1920, 1440, console);
  ASSERT_NE(frame, nullptr);
  for (int x = 200; x < 220; ++x) {
    const Rgba c = testing::pixelAt(frame, x, 210);
    const Rgba want = x % 2 ? kGreen : kBlue;
    EXPECT_EQ(c.r, want.r) << x;
    EXPECT_EQ(c.g, want.g) << x;
    EXPECT_EQ(c.b, want.b) << x;
  }
  for (auto [x, y] : {std::pair{199, 210}, {220, 210}, {210, 199}, {210, 220}}) {
    const Rgba c = testing::pixelAt(frame, x, y);  // nothing outside the 10 units
    EXPECT_EQ(c.g + c.b, 0) << x << ", " << y;
  }
  SDL_FreeSurface(frame);

  // Back on a screen below 1.5: the copy is let go and the picture itself is drawn.
  frame = renderDot(assets, display, 1280, 960, console);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(assets.image("images/dot.png")->dense);
  const Rgba c = testing::pixelAt(frame, 140, 140);  // canvas (105, 105) at 4/3
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.b, 0);
  SDL_FreeSurface(frame);
}

// Once the CPU rasteriser has its premultiplied copy of a double-density picture, the copy's
// straight pixels are let go (an opaque one keeps them: they are its premultiplied copy); the
// picture's own pixels stay for hit tests, masks and effects, which answer as they did before
// anything was drawn, and every frame is drawn the same.
TEST(DensePictures, TheCopysPixelsAreLetGoOnceDrawnAndNothingElseChanges) {
  testing::AssetFolder folder;
  writePictures(folder);
  folder.png("images/ring.png", 12, 12, [](int x, int y) {
    const int d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
    return Rgba{static_cast<uint8_t>(20 * x), 200, 90,
                static_cast<uint8_t>(d < 140 && d > 40 ? 255
                                     : d < 40          ? 90
                                                       : 0)};
  });
  folder.png("images/ring@2x.png", 24, 24, [](int x, int y) {
    return Rgba{static_cast<uint8_t>(10 * x), 200, 90,
                static_cast<uint8_t>((x + y) % 3 ? 255 : 120)};
  });
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  assets.setScreenScale(2);
  const auto ring = assets.image("images/ring.png");
  ASSERT_TRUE(ring->dense);
  // The copy's size comes from its header; its pixels are read when it is first drawn.
  EXPECT_EQ(ring->dense->width, 24);
  EXPECT_EQ(ring->dense->surface, nullptr);
  EXPECT_FALSE(ring->dense->hasPremultiplied());
  const Mask before(ring);
  Stage stage;
  Renderer renderer(RendererConfig{1920, 1440, true}, console);
  for (const char* path : {"images/dot.png", "images/ring.png"}) {
    auto img = display.newImage(stage.scenes(), path);
    img->x = img->y = 100;
    img->xScale = img->yScale = 1.7f;  // filtered, not copied
  }
  ASSERT_EQ(assets.image("images/dot.png")->dense->surface, nullptr);  // loaded, not read
  const int decodedBefore = assets.imagesDecoded();
  SDL_Surface* first = renderer.capture(stage);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(assets.imagesDecoded(), decodedBefore + 2);  // the two copies, once each
  EXPECT_EQ(ring->dense->surface, nullptr);
  EXPECT_TRUE(ring->dense->hasPremultiplied());
  // An opaque copy is its own premultiplied copy: one set of pixels either way.
  const auto dotCopy = assets.image("images/dot.png")->dense;
  ASSERT_NE(dotCopy->surface, nullptr);
  EXPECT_EQ(static_cast<const void*>(dotCopy->premultipliedPixels().data()),
            dotCopy->surface->pixels);
  ASSERT_NE(ring->surface, nullptr);       // the picture itself keeps its pixels
  EXPECT_FALSE(ring->hasPremultiplied());  // and needs no copy: the dense one is drawn
  SDL_Surface* second = renderer.capture(stage);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(assets.imagesDecoded(), decodedBefore + 2);
  int lit = 0;
  for (int y = 180; y < 260; ++y)
    for (int x = 180; x < 260; ++x) {
      const Rgba a = testing::pixelAt(first, x, y), b = testing::pixelAt(second, x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
      lit += a.g > 100;
    }
  EXPECT_GT(lit, 500);
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
  const Mask after(ring);
  ASSERT_TRUE(after.valid());
  for (float y = 0; y < 12; y += 0.5f)
    for (float x = 0; x < 12; x += 0.5f) ASSERT_EQ(after.coverageAt(x, y), before.coverageAt(x, y));
  // A texture wanted after the pixels were let go is made from the premultiplied copy.
  SDL_Surface* back = ring->dense->surfaceFromPremultiplied();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 24);
  SDL_FreeSurface(back);
}

// Drawn through SDL (a window with a graphics card), a copy's straight pixels are let go once
// its texture holds them, and read again from the file for a renderer that has no texture of
// it; every frame of either renderer is drawn the same as its first.
TEST(DensePictures, ATexturedCopyLetsItsPixelsGoAndIsReadAgainWhenWanted) {
  testing::AssetFolder folder;
  folder.solid("images/dot.png", 10, 10, kRed);
  folder.png("images/dot@2x.png", 20, 20, [](int x, int y) {
    return Rgba{0, static_cast<uint8_t>(x * 12), 200, static_cast<uint8_t>(y % 2 ? 255 : 140)};
  });
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  assets.setScreenScale(2);
  Stage stage;
  auto img = display.newImage(stage.scenes(), "images/dot.png");
  img->x = img->y = 100;
  img->xScale = img->yScale = 1.5f;
  const auto copy = assets.image("images/dot.png")->dense;
  ASSERT_TRUE(copy);
  auto twoFrames = [&](const char* path) {
    testing::ScopedEnv env("PIMKA_RENDERER", path);
    Renderer renderer(RendererConfig{1920, 1440, true}, console);
    SDL_Surface* a = renderer.capture(stage);
    SDL_Surface* b = renderer.capture(stage);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    int same = 0, lit = 0;
    if (a && b)
      for (int y = 170; y < 260; ++y)
        for (int x = 170; x < 260; ++x) {
          const Rgba p = testing::pixelAt(a, x, y), q = testing::pixelAt(b, x, y);
          same += p.r == q.r && p.g == q.g && p.b == q.b;
          lit += p.b > 100 && p.r < 100;  // the copy's blue, not the picture's red
        }
    EXPECT_EQ(same, 90 * 90) << path;
    EXPECT_GT(lit, 600) << path;  // of the 30 x 30 pixels it covers
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_EQ(copy->surface, nullptr) << path;
  };
  const int decoded = assets.imagesDecoded();
  twoFrames("sdl");
  EXPECT_NE(copy->texture, nullptr);
  EXPECT_FALSE(copy->hasPremultiplied());
  EXPECT_EQ(assets.imagesDecoded(), decoded + 1);
  twoFrames("cpu");  // no texture wanted: the file is read again for the premultiplied copy
  EXPECT_TRUE(copy->hasPremultiplied());
  EXPECT_EQ(assets.imagesDecoded(), decoded + 2);
  twoFrames("sdl");  // a new renderer: read again for its texture
  EXPECT_EQ(assets.imagesDecoded(), decoded + 3);
}

// A graphics card's largest texture bounds the copies drawn through SDL: a copy past it (a
// dense room picture is 4100 pixels wide) leaves the picture itself, not an empty spot.
TEST(DensePictures, ACopyLargerThanTheCardsLargestTextureLeavesThePicture) {
  testing::AssetFolder folder;
  folder.solid("images/dot.png", 10, 10, kRed);
  folder.solid("images/dot@2x.png", 20, 20, Rgba{0, 0, 255, 255});
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  assets.setScreenScale(2);
  Stage stage;
  auto img = display.newImage(stage.scenes(), "images/dot.png");
  img->x = img->y = 100;
  testing::ScopedEnv env("PIMKA_RENDERER", "sdl");
  struct Case {
    int limit;
    bool copyDrawn;
  };
  for (const Case c : {Case{0, true}, Case{20, true}, Case{19, false}}) {
    SCOPED_TRACE(c.limit);
    Renderer renderer(RendererConfig{1920, 1440, true}, console);
    renderer.setTextureLimit(c.limit, c.limit);
    SDL_Surface* frame = renderer.capture(stage);
    ASSERT_NE(frame, nullptr);
    const Rgba p = testing::pixelAt(frame, 200, 200);  // the dot's middle on a 2x screen
    SDL_FreeSurface(frame);
    EXPECT_EQ(p.b > 200 && p.r < 50, c.copyDrawn);
    EXPECT_EQ(p.r > 200 && p.b < 50, !c.copyDrawn);
  }
}

// A copy whose file cannot be read when it is first drawn (whole header, damaged body) leaves
// the picture itself on the screen, says so once, and is not read again.
TEST(DensePictures, ACopyThatCannotBeReadLeavesThePicture) {
  testing::AssetFolder folder;
  folder.solid("images/dot.png", 10, 10, kRed);
  folder.png("images/dot@2x.png", 20, 20, [](int, int) { return kBlue; });
  {
    // Keep the signature and the header, lose the rest.
    const std::string full = folder.root() + "/images/dot@2x.png";
    std::string bytes;
    {
      std::ifstream in(full, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    std::ofstream(full, std::ios::binary | std::ios::trunc).write(bytes.data(), 40);
  }
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  Display display(assets);
  ASSERT_TRUE(console.all().empty());
  for (int frame = 0; frame < 2; ++frame) {
    SDL_Surface* shot = renderDot(assets, display, 1920, 1440, console);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(assets.image("images/dot.png")->dense);
    const Rgba c = testing::pixelAt(shot, 210, 210);
    EXPECT_EQ(c.r, 255) << "frame " << frame;
    EXPECT_EQ(c.b, 0) << "frame " << frame;
    SDL_FreeSurface(shot);
  }
  ASSERT_EQ(console.all().size(), 1u);
  EXPECT_EQ(console.all()[0], "missing asset: images/dot@2x.png");
}

TEST(DensePictures, ACopyOfTheWrongSizeIsRefusedAndSaid) {
  testing::AssetFolder folder;
  folder.solid("a.png", 10, 10, kRed);
  folder.solid("a@2x.png", 21, 20, kBlue);
  folder.solid("b.png", 10, 10, kRed);  // no copy: nothing said
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  assets.setScreenScale(2);
  EXPECT_FALSE(assets.image("a.png")->dense);
  EXPECT_FALSE(assets.image("b.png")->dense);
  ASSERT_EQ(console.all().size(), 1u);
  EXPECT_EQ(console.all()[0], "damaged asset: a@2x.png is 21 x 20, not twice a.png");
  EXPECT_EQ(assets.image("a.png")->width, 10);
}

}  // namespace
}  // namespace pk
