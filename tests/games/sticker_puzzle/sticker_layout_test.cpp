// The sticker puzzle's layout table, the one the game places its stickers from and the asset
// generator draws the scenes from: its rows, their bounds, the discs they must fit, stickers
// that never overlap, variants beside their stickers, and the generated files agreeing with it.
#include "games/sticker_puzzle/sticker_layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "games/png_size.hpp"
#include "support/ink_rim.hpp"

namespace pimka::testing {
namespace {

namespace S = sticker_puzzle;

const S::StickLevel& rowsOf(int level) {
  return S::kStickerPuzzleLayout[static_cast<size_t>(level - 1)];
}

struct Square {
  int x0, y0, x1, y1;
};
Square squareOf(const S::StickRow& r) {
  return {r.x - r.size / 2, r.y - r.size / 2, r.x - r.size / 2 + r.size, r.y - r.size / 2 + r.size};
}

TEST(StickerPuzzleLayout, EveryLevelHasItsTwentyRowsNamedAsTheGameAsks) {
  for (int level = 1; level <= S::kLevels; ++level) {
    for (int row = 0; row < S::kRowsPerLevel; ++row) {
      const int number = S::kStickers - row % S::kStickers;
      char want[16];
      std::snprintf(want, sizeof want, row < S::kStickers ? "/%02d.png" : "/%02d_1_.png", number);
      EXPECT_STREQ(rowsOf(level)[static_cast<size_t>(row)].name, want)
          << "level " << level << " row " << row;
    }
  }
}

TEST(StickerPuzzleLayout, EveryCentreLiesInBoundsAndEverySquareInsideItsPicture) {
  for (int level = 1; level <= S::kLevels; ++level) {
    for (const S::StickRow& r : rowsOf(level)) {
      SCOPED_TRACE("level " + std::to_string(level) + " " + r.name);
      EXPECT_GE(r.x, S::kMinX);
      EXPECT_LE(r.x, S::kMaxX);
      EXPECT_GE(r.y, S::kMinY);
      EXPECT_LE(r.y, S::kMaxY);
      const Square q = squareOf(r);
      EXPECT_GE(q.x0, 0);
      EXPECT_GE(q.y0, 0);
      EXPECT_LE(q.x1, S::kPictureWidth);
      EXPECT_LE(q.y1, S::kPictureHeight);
      // Offered on a disc at the play picture's scale, even its corners stay on the disc.
      EXPECT_LE(r.size * S::kOfferedScale * std::sqrt(0.5), S::kDiscRadius);
    }
  }
}

TEST(StickerPuzzleLayout, StickersOfALevelNeverOverlap) {
  for (int level = 1; level <= S::kLevels; ++level) {
    for (int i = 0; i < S::kStickers; ++i) {
      for (int j = 0; j < i; ++j) {
        const Square a = squareOf(rowsOf(level)[static_cast<size_t>(i)]);
        const Square b = squareOf(rowsOf(level)[static_cast<size_t>(j)]);
        const bool overlap = std::min(a.x1, b.x1) > std::max(a.x0, b.x0) &&
                             std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
        EXPECT_FALSE(overlap) << "level " << level << " rows " << j << " and " << i;
      }
    }
  }
}

TEST(StickerPuzzleLayout, VariantsAreAsBigAsTheirStickersAndLieBesideThem) {
  for (int level = 1; level <= S::kLevels; ++level) {
    for (int i = 0; i < S::kStickers; ++i) {
      const S::StickRow& s = rowsOf(level)[static_cast<size_t>(i)];
      const S::StickRow& v = rowsOf(level)[static_cast<size_t>(i + S::kStickers)];
      SCOPED_TRACE("level " + std::to_string(level) + " " + v.name);
      EXPECT_EQ(v.size, s.size);
      EXPECT_LE(std::abs(v.x - s.x), 12);
      EXPECT_LE(std::abs(v.y - s.y), 12);
    }
  }
}

TEST(StickerPuzzleLayout, LevelOneKeepsItsKnownRows) {
  const S::StickLevel& one = rowsOf(1);
  EXPECT_STREQ(one[0].name, "/10.png");
  EXPECT_EQ(one[0].x, 424);
  EXPECT_EQ(one[0].y, 394);
  EXPECT_STREQ(one[1].name, "/09.png");
  EXPECT_EQ(one[1].x, 241);
  EXPECT_EQ(one[1].y, 474);
  EXPECT_STREQ(one[10].name, "/10_1_.png");
  EXPECT_EQ(one[10].x, 429);
  EXPECT_EQ(one[10].y, 392);
}

TEST(StickerPuzzlePictures, EverySceneAndStickerFileHasTheSizeTheTableGives) {
  const std::string root = PIMKA_TEST_ASSET_DIR;
  for (int level = 1; level <= S::kLevels; ++level) {
    const std::string folder = root + "/sticks/stick" + std::to_string(level);
    EXPECT_EQ(pngSize(folder + "/fondo.png"), std::make_pair(S::kPictureWidth, S::kPictureHeight))
        << folder;
    for (const S::StickRow& r : rowsOf(level))
      EXPECT_EQ(pngSize(folder + r.name), std::make_pair(r.size, r.size)) << folder << r.name;
  }
}

// A sticker and its variant alike: the white die-cut edge outside, the plum ink outline of the
// emoji just within it (the variant's wrong is done before the outline, so it stays plum).
TEST(StickerPuzzlePictures, EveryStickerIsInkedInsideItsWhiteRim) {
  IMG_Init(IMG_INIT_PNG);
  const std::string root = PIMKA_TEST_ASSET_DIR;
  for (int level = 1; level <= S::kLevels; ++level) {
    const std::string folder = root + "/sticks/stick" + std::to_string(level);
    for (const S::StickRow& r : rowsOf(level)) {
      SDL_Surface* raw = IMG_Load((folder + r.name).c_str());
      ASSERT_NE(raw, nullptr) << folder << r.name;
      SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      ASSERT_NE(s, nullptr);
      const auto* px = static_cast<const std::uint8_t*>(s->pixels);
      EXPECT_GT(bandLuminance(px, s->w, s->h, s->pitch, 1, 2), 0.85)
          << "stick" << level << r.name << " has no white edge";
      EXPECT_LT(bandLuminance(px, s->w, s->h, s->pitch, 5, 6), 0.35)
          << "stick" << level << r.name
          << " has no ink outline: " << bandLuminance(px, s->w, s->h, s->pitch, 5, 6);
      SDL_FreeSurface(s);
    }
  }
}

}  // namespace
}  // namespace pimka::testing
