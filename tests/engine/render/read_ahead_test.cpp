// Pictures read ahead on a worker: byte for byte those read when asked for, never read twice
// however the asking and the worker interleave, and a frame drawn before the worker is done
// shows them as a frame without the worker does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/image_data.hpp"
#include "engine/render/picture_files.hpp"
#include "engine/render/picture_reader.hpp"
#include "engine/render/renderer.hpp"

namespace pk {
namespace {

using testing::Rgba;

// Pictures with straight alpha of every level (premultiplying rounds), an opaque one, one
// with a double-density copy, one whose copy is the wrong size, a damaged file and a missing
// one.
void writePictures(testing::AssetFolder& folder) {
  folder.png("images/ramp.png", 64, 16, [](int x, int y) {
    return Rgba{(x * 4) & 255, (y * 16) & 255, (x * y) & 255, (x * 4 + y) & 255};
  });
  folder.solid("images/wall.png", 40, 30, {30, 60, 90, 255});
  folder.png("images/dot.png", 10, 10, [](int x, int y) { return Rgba{200, x * 20, y * 20, 128}; });
  folder.png("images/dot@2x.png", 20, 20, [](int x, int y) {
    return Rgba{x % 2 ? 0 : 255, 90, y * 12, 40 + x * 10};
  });
  folder.solid("images/odd.png", 8, 8, {1, 2, 3, 255});
  folder.solid("images/odd@2x.png", 15, 16, {1, 2, 3, 255});
  folder.file("images/broken.png", "not a picture");
}

const std::vector<std::string> kPaths = {"images/ramp.png", "images/wall.png",   "images/dot.png",
                                         "images/odd.png",  "images/broken.png", "images/gone.png"};

std::vector<uint8_t> surfaceBytes(SDL_Surface* s) {
  std::vector<uint8_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    out.insert(out.end(), row, row + 4 * s->w);
  }
  return out;
}

std::vector<uint32_t> premultiplied(ImageData& data) {
  const auto px = data.premultipliedPixels();
  return {px.begin(), px.end()};
}

// Everything a reader of the picture can see, straight and premultiplied pixels included.
struct Seen {
  int width, height;
  bool placeholder, opaque, hasDense;
  std::vector<uint8_t> straight;
  std::vector<uint32_t> premul, densePremul;
  bool operator==(const Seen&) const = default;
};

Seen look(const std::shared_ptr<ImageData>& data) {
  Seen s{data->width,
         data->height,
         data->placeholder,
         data->opaque,
         data->dense != nullptr,
         surfaceBytes(data->surface),
         {},
         {}};
  s.premul = premultiplied(*data);
  if (data->dense) {
    data->dense->preparing.wait(true);
    s.densePremul = premultiplied(*data->dense);
  }
  return s;
}

void waitForReader(const Assets& assets) {
  for (int i = 0; i < 2000 && assets.readingAhead() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(assets.readingAhead(), 0) << "the reader never finished";
}

struct AheadCase {
  const char* name;
  bool dense;      // a screen of two pixels per unit
  bool makeReady;  // premultiplied pixels and copies made ahead too
  bool askAtOnce;  // the screen asks before the worker is done
};

class ReadAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(ReadAhead, GivesThePicturesReadWhenAskedForByteForByteAndReadsEachOnce) {
  if (!PictureReader::available()) GTEST_SKIP() << "no threads in this build";
  const AheadCase c = GetParam();
  testing::AssetFolder folder;
  writePictures(folder);
  struct Run {
    std::vector<Seen> seen;
    int decoded;
    std::vector<std::string> console;
  };
  auto run = [&](bool ahead) {
    Console console;
    console.setEcho(false);
    Assets assets(folder.root(), console);
    if (c.dense) assets.setScreenScale(2);
    if (ahead) {
      std::vector<Assets::AheadPicture> list;
      for (const std::string& p : kPaths) {
        Assets::AheadPicture a;
        a.path = p;
        a.premultiply = a.prepareDense = c.makeReady;
        list.push_back(a);
      }
      assets.readAhead(list);
      if (!c.askAtOnce) waitForReader(assets);
    }
    Run r;
    std::vector<std::shared_ptr<ImageData>> held;
    for (const std::string& p : kPaths) held.push_back(assets.image(p));
    for (const auto& data : held) r.seen.push_back(look(data));
    waitForReader(assets);
    assets.trimCache();
    for (const std::string& p : kPaths) assets.image(p);  // all alive: nothing read again
    r.decoded = assets.imagesDecoded();
    // The worker may say what is wrong with a file before the screen asks for an earlier one.
    r.console = {console.all().begin(), console.all().end()};
    std::sort(r.console.begin(), r.console.end());
    return r;
  };
  const Run plain = run(false);
  const Run ahead = run(true);
  ASSERT_EQ(ahead.seen.size(), plain.seen.size());
  for (size_t i = 0; i < kPaths.size(); ++i) {
    EXPECT_TRUE(ahead.seen[i] == plain.seen[i]) << kPaths[i];
  }
  EXPECT_EQ(plain.seen[2].hasDense, c.dense);
  EXPECT_FALSE(plain.seen[3].hasDense) << "a copy of the wrong size is refused";
  EXPECT_TRUE(plain.seen[4].placeholder && plain.seen[5].placeholder);
  EXPECT_EQ(ahead.decoded, plain.decoded) << "a picture read twice";
  EXPECT_EQ(ahead.console, plain.console);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAhead,
    ::testing::Values(AheadCase{"Plain", false, false, false},
                      AheadCase{"PlainMadeReady", false, true, false},
                      AheadCase{"PlainAskedAtOnce", false, true, true},
                      AheadCase{"Dense", true, false, false},
                      AheadCase{"DenseMadeReady", true, true, false},
                      AheadCase{"DenseMadeReadyAskedAtOnce", true, true, true}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

// Many pictures asked for while the worker reads them, over and over: each is read exactly
// once, by whichever gets to it first; those not asked for are held for the screen, then go
// into the cache and its budget.
TEST(ReadAheadRace, EveryPictureIsReadOnceWhoeverGetsToItFirst) {
  if (!PictureReader::available()) GTEST_SKIP() << "no threads in this build";
  testing::AssetFolder folder;
  constexpr int kPictures = 24;
  for (int i = 0; i < kPictures; ++i)
    folder.png("p" + std::to_string(i) + ".png", 48, 48, [i](int x, int y) {
      return Rgba{(x * 5 + i) & 255, y * 5, i * 9, (x + y + i) & 255};
    });
  Console console;
  console.setEcho(false);
  for (int round = 0; round < 8; ++round) {
    Assets assets(folder.root(), console);
    std::vector<Assets::AheadPicture> list;
    for (int i = 0; i < kPictures; ++i) {
      Assets::AheadPicture a;
      a.path = "p" + std::to_string(i) + ".png";
      a.premultiply = round % 2 == 1;
      list.push_back(a);
    }
    assets.readAhead(list);
    assets.readAhead(list);  // asked again while reading: queued once
    std::vector<std::shared_ptr<ImageData>> held;
    // Half of them asked for at once (in the list's order), the rest left to the worker.
    for (int i = 0; i < kPictures; i += 2) held.push_back(assets.image(list[i].path));
    for (const auto& data : held) EXPECT_EQ(data->width, 48);
    waitForReader(assets);
    EXPECT_EQ(assets.imagesDecoded(), kPictures) << "round " << round;
    // Those nobody took yet are held for the screen, whatever the budget; once the hold is
    // over they go into the cache, where the budget lets them go.
    assets.setCacheBudget(0);
    EXPECT_EQ(assets.cacheUse().pictures, kPictures / 2) << "only those taken";
    if (round % 2 == 0) {
      for (const auto& a : list) assets.image(a.path);
      EXPECT_EQ(assets.imagesDecoded(), kPictures) << "round " << round;
    } else {
      assets.setReadAheadHold(std::chrono::milliseconds(0));
      assets.setCacheBudget(Assets::kCacheBudget);
      EXPECT_EQ(assets.cacheUse().pictures, kPictures);
      held.clear();
      assets.setCacheBudget(0);
      EXPECT_EQ(assets.cacheUse().pictures, 0);
    }
    // An Assets going while its worker still reads: it waits for it, and leaks nothing.
    Assets leaving(folder.root(), console);
    leaving.readAhead(list);
  }
}

// Once the screen they were read for has asked for what it wanted, the pictures it did not ask
// for this time go into the cache at once, and its budget lets them go.
TEST(ReadAheadRace, WhatAScreenDidNotAskForGoesToTheCacheWhenItHasOpened) {
  if (!PictureReader::available()) GTEST_SKIP() << "no threads in this build";
  testing::AssetFolder folder;
  for (const char* p : {"a.png", "b.png", "c.png"}) folder.solid(p, 30, 30, {5, 6, 7, 255});
  Console console;
  console.setEcho(false);
  Assets assets(folder.root(), console);
  std::vector<Assets::AheadPicture> list(3);
  list[0].path = "a.png";
  list[1].path = "b.png";
  list[2].path = "c.png";
  assets.readAhead(list, "screen");
  waitForReader(assets);
  const auto a = assets.image("a.png");
  assets.endReadAhead("other");  // not theirs
  assets.setCacheBudget(0);
  EXPECT_EQ(assets.cacheUse().pictures, 1);
  assets.endReadAhead("screen");
  EXPECT_EQ(assets.cacheUse().pictures, 3);
  assets.trimCache();
  EXPECT_EQ(assets.cacheUse().pictures, 1) << "only the one shown stays";
  assets.image("b.png");
  EXPECT_EQ(assets.imagesDecoded(), 4) << "b had gone and is read again";
}

// A dense screen drawn before its copies are ready: off-screen the frame waits for them and
// is the frame drawn without reading ahead; in a window (a worker makes copies ready at
// first draw) the picture stands in until they are, then the frame is that same one.
TEST(ReadAheadFrames, AScreenDrawnBeforeItsPicturesAreReadyShowsThemAsWithout) {
  if (!PictureReader::available()) GTEST_SKIP() << "no threads in this build";
  testing::AssetFolder folder;
  writePictures(folder);
  // A copy large enough to be still in the works when the first frame is drawn.
  auto noise = [](int x, int y) {
    const unsigned h = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
    return Rgba{static_cast<int>(h >> 24), static_cast<int>((h >> 16) & 255),
                static_cast<int>((h >> 8) & 255), static_cast<int>(64 + (h & 127))};
  };
  folder.png("images/big.png", 400, 300, noise);
  folder.png("images/big@2x.png", 800, 600, noise);
  const std::vector<std::string> shown = {"images/ramp.png", "images/dot.png", "images/wall.png",
                                          "images/big.png"};
  Console console;
  console.setEcho(false);
  auto draw = [&](bool ahead, bool window, int extraFrames) {
    Assets assets(folder.root(), console);
    Display display(assets);
    Stage stage;
    Renderer renderer(RendererConfig{1920, 1440, true}, console);
    renderer.setPrepareAhead(window);
    assets.setScreenScale(renderer.letterbox().scale);
    if (ahead) {
      std::vector<Assets::AheadPicture> list;
      for (const std::string& p : shown) {
        Assets::AheadPicture a;
        a.path = p;
        a.premultiply = a.prepareDense = true;
        list.push_back(a);
      }
      assets.readAhead(list);
    }
    float x = 50;
    for (const std::string& p : shown) {
      auto img = display.newImage(stage.scenes(), p);
      img->x = x;
      img->y = 80;
      img->xScale = img->yScale = p == "images/big.png" ? 1.0f : 3.0f;
      x += 220;
    }
    SDL_Surface* frame = renderer.capture(stage);
    for (int i = 0; i < extraFrames; ++i) {
      if (frame) SDL_FreeSurface(frame);
      waitForReader(assets);
      while (renderer.preparing() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      frame = renderer.capture(stage);
    }
    auto bytes = surfaceBytes(frame);
    if (frame) SDL_FreeSurface(frame);
    return bytes;
  };
  const auto plain = draw(false, false, 0);
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(draw(true, false, 0) == plain) << "off-screen, the first frame";
  EXPECT_TRUE(draw(true, true, 2) == plain) << "in a window, once the copies are ready";
}

}  // namespace
}  // namespace pk
