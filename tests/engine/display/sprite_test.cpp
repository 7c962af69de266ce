// Sprite playback on virtual time: frames per pass, pass counts, the last frame kept, and the
// registry through which the frame loop advances every live sprite.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/render/assets.hpp"
#include "engine/render/picture_files.hpp"

namespace pk {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() : assets_(folder_.root(), console_), display_(assets_) {
    console_.setEcho(false);
    // Six frames of 40 x 20 side by side.
    folder_.solid("sheet.png", 240, 20, {255, 255, 255, 255});
    sheet_ = display_.newImageSheet("sheet.png", 40, 20);
  }
  // Advances in whole frames of the engine's 60 per second, as the frame loop does.
  void frames(Sprite& s, int n) {
    for (int i = 0; i < n; ++i) s.advance(kFrame);
  }

  testing::AssetFolder folder_;
  Console console_;
  Assets assets_;
  Display display_;
  ImageSheetRef sheet_;
};

TEST_F(SpriteTest, SheetCutsEqualFramesLeftToRight) {
  EXPECT_EQ(sheet_->frameCount(), 6);
  FrameRect f = sheet_->frame(3);
  EXPECT_EQ(f.x, 80);
  EXPECT_EQ(f.w, 40);
  // Fractional frame heights (84 x 76.5) still give every frame.
  folder_.solid("tall.png", 84, 306, {255, 255, 255, 255});
  auto tall = display_.newImageSheet("tall.png", 84, 76.5f, 4);
  EXPECT_EQ(tall->frameCount(), 4);
  EXPECT_FLOAT_EQ(tall->frame(4).y, 229.5f);
}

TEST_F(SpriteTest, AMissingSheetStillHasItsFramesAtTheirSize) {
  // The whack game's 20 frames of 298 x 229, while the picture is missing.
  auto sheet = display_.newImageSheet("whack/none.png", 298, 229, 20);
  EXPECT_EQ(sheet->frameCount(), 20);
  auto s = display_.newSprite(nullptr, sheet, {{"conejo", 1, 20, {}, 1700, 1}});
  EXPECT_EQ(s->naturalWidth(), 298);
  EXPECT_EQ(s->naturalHeight(), 229);
  auto still = display_.newImage(nullptr, sheet, 3);
  EXPECT_EQ(still->naturalWidth(), 298);
  EXPECT_TRUE(still->isPlaceholder());
  int missing = 0;
  for (const auto& l : console_.all()) missing += l == "missing asset: whack/none.png";
  EXPECT_EQ(missing, 1);
}

struct PassCase {
  const char* name;
  std::vector<int> frames;  // empty: start 1, count 6
  double time;
  int loops;
  double at;       // ms after play
  int sheetFrame;  // expected sheet frame then
  bool playing;
};

class SpritePasses : public SpriteTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(SpritePasses, ShowsTheFrameDueAtThatTime) {
  const auto& c = GetParam();
  SpriteSequence seq{"s", 1, 6, c.frames, c.time, c.loops};
  auto s = display_.newSprite(nullptr, sheet_, {seq});
  s->play();
  s->advance(c.at);
  EXPECT_EQ(s->sheetFrame(), c.sheetFrame);
  EXPECT_EQ(s->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePasses,
    ::testing::Values(
        // 6 frames over 600 ms: 100 ms each.
        PassCase{"startsOnFrameOne", {}, 600, 1, 0, 1, true},
        PassCase{"justBeforeSecondFrame", {}, 600, 1, 99, 1, true},
        PassCase{"secondFrame", {}, 600, 1, 100, 2, true},
        PassCase{"lastFrameOfOnePass", {}, 600, 1, 550, 6, true},
        PassCase{"onePassEndsOnLastFrame", {}, 600, 1, 600, 6, false},
        PassCase{"staysOnLastFrameLongAfter", {}, 600, 1, 5000, 6, false},
        PassCase{"secondPassStartsAgain", {}, 600, 2, 650, 1, true},
        PassCase{"twoPassesEnd", {}, 600, 2, 1200, 6, false},
        PassCase{"forEverKeepsGoing", {}, 600, 0, 60030, 1, true},
        // An explicit list: 1, 2, 3, 4, 1 over 800 ms, twice (160 ms each).
        PassCase{"listThirdEntry", {1, 2, 3, 4, 1}, 800, 2, 330, 3, true},
        PassCase{"listEndsOnItsLastEntry", {1, 2, 3, 4, 1}, 800, 2, 1600, 1, false},
        PassCase{"listBeforeEndOfSecondPass", {1, 2, 3, 4, 1}, 800, 2, 1500, 1, true},
        PassCase{"listFourthInSecondPass", {1, 2, 3, 4, 1}, 800, 2, 1300, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, APassOfSeventeenHundredMsEndsOnTheFrameThatReachesIt) {
  // The whack game's pop-up: 6 frames once over 1700 ms, advanced in engine frames.
  SpriteSequence seq{"conejo", 1, 6, {}, 1700, 1};
  auto s = display_.newSprite(nullptr, sheet_, {seq});
  s->play();
  frames(*s, 101);  // 1683 ms
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->frame(), 6);
  frames(*s, 1);  // 1700 ms
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->frame(), 6);
}

TEST_F(SpriteTest, ListenerHearsBeganLoopAndEnded) {
  SpriteSequence seq{"s", 1, 6, {}, 600, 3};
  auto s = display_.newSprite(nullptr, sheet_, {seq});
  std::vector<SpritePhase> heard;
  s->listener = [&](SpritePhase p) { heard.push_back(p); };
  s->play();
  frames(*s, 120);  // two seconds
  EXPECT_EQ(heard, (std::vector<SpritePhase>{SpritePhase::Began, SpritePhase::Loop,
                                             SpritePhase::Loop, SpritePhase::Ended}));
}

TEST_F(SpriteTest, PauseSetFrameAndSetSequence) {
  SpriteSequence a{"a", 1, 6, {}, 600, 0};
  SpriteSequence b{"b", 5, 2, {}, 200, 1};
  auto s = display_.newSprite(nullptr, sheet_, {a, b});
  EXPECT_FALSE(s->isPlaying());  // a new sprite waits for play()
  s->advance(300);
  EXPECT_EQ(s->frame(), 1);
  s->play();
  s->advance(250);
  EXPECT_EQ(s->frame(), 3);
  s->pause();
  s->advance(1000);
  EXPECT_EQ(s->frame(), 3);
  s->setFrame(5);
  EXPECT_EQ(s->frame(), 5);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  s->advance(100);
  EXPECT_EQ(s->frame(), 6);

  s->setSequence("b");
  EXPECT_EQ(s->sequence(), "b");
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->sheetFrame(), 5);
  s->play();
  s->advance(200);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->sheetFrame(), 6);
  // Playing an ended sequence starts it over.
  s->play();
  EXPECT_EQ(s->sheetFrame(), 5);
  EXPECT_TRUE(s->isPlaying());
  s->setSequence("no such sequence");
  EXPECT_EQ(s->sequence(), "b");
}

TEST_F(SpriteTest, DisplayAdvancesLiveSpritesAndForgetsRemovedOnes) {
  auto parent = display_.newGroup(nullptr);
  SpriteSequence seq{"s", 1, 6, {}, 600, 0};
  auto kept = display_.newSprite(parent, sheet_, {seq});
  auto removed = display_.newSprite(parent, sheet_, {seq});
  kept->play();
  removed->play();
  EXPECT_EQ(display_.liveSprites(), 2);
  display_.advance(100);
  EXPECT_EQ(kept->frame(), 2);
  EXPECT_EQ(removed->frame(), 2);
  removed->removeSelf();
  display_.advance(100);
  EXPECT_EQ(kept->frame(), 3);
  EXPECT_EQ(removed->frame(), 2);
  EXPECT_EQ(display_.liveSprites(), 1);
  // A sprite nobody holds any more is dropped too.
  { auto orphan = display_.newSprite(nullptr, sheet_, {seq}); }
  display_.advance(1);
  EXPECT_EQ(display_.liveSprites(), 1);
  // Natural size is the frame's.
  EXPECT_EQ(kept->naturalWidth(), 40);
  EXPECT_EQ(kept->naturalHeight(), 20);
}

}  // namespace
}  // namespace pk
