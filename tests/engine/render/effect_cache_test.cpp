// The effect cache's memory: a result lives while its source picture does, and goes soon after
// the source has left the asset cache (a picture decoded again has a new id, so nothing could
// ever ask for the old result again).
#include "engine/render/effect_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/image_data.hpp"

namespace pk {
namespace {

std::shared_ptr<ImageData> square(int side) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  return std::make_shared<ImageData>("square", s);
}

TEST(EffectCacheTest, AResultGoesOnceItsSourcePictureHasGone) {
  EffectCache cache;
  auto kept = square(40);
  auto gone = square(40);
  const FrameRect all{0, 0, 40, 40};
  ASSERT_NE(cache.blurred(kept, all, 8, 8).image, nullptr);
  ASSERT_NE(cache.blurred(gone, all, 8, 8).image, nullptr);
  EXPECT_EQ(cache.entries(), 2);
  gone.reset();
  for (int frame = 0; frame < 240; ++frame) cache.endFrame();
  EXPECT_EQ(cache.entries(), 1) << "the result of the picture still alive stays";
  const int computed = cache.computed();
  cache.blurred(kept, all, 8, 8);
  EXPECT_EQ(cache.computed(), computed) << "and is not computed again";
}

}  // namespace
}  // namespace pk
