// The sticker puzzle played on the headless runtime: the whole road of a win from the menu's
// level page back to the menu (a wrong variant flying home, each sticker placed the moment it
// comes near its place), the hint, a touch without a move, a second finger, leaving by the
// home button, a resize in the middle of the level, and the layout on three screen shapes.
#include <cmath>
#include <vector>

#include "app/app.hpp"
#include "engine/core/console.hpp"
#include "engine/display/circle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "games/game_scenario.hpp"
#include "games/sticker_puzzle/sticker_puzzle.hpp"

namespace pimka::testing {
namespace {

class StickerPuzzleTest : public GameScenario<StickerPuzzle> {
 protected:
  static bool offered(StickerPuzzle& s) { return s.pair() >= 1; }
  StickerPuzzle& openFromMenu(int level) {
    return GameScenario::openFromMenu("sticks", 4, 3, level, offered);
  }
  StickerPuzzle& open(int level) { return openLevel("sticks", 4, level, offered); }
  StickerPuzzle& s() { return game("sticks"); }

  // Where a piece and a sticker's place are on the canvas.
  pk::Vec2 pieceAt(int c) { return originOf(*s().piece(c)); }
  pk::Vec2 placeOf(int c) { return s().playPicture()->localToContent(s().target(c)); }
  static float distance(pk::Vec2 a, pk::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // Waits for the pair's entrance to settle, so pieces rest at their homes.
  void settle() { advance(2100); }
};

TEST_F(StickerPuzzleTest, AWholeLevelPaysOneHundredHeartsMarksItDoneAndReturnsToTheMenu) {
  constexpr int kLevel = 5;
  start();
  StickerPuzzle& st = openFromMenu(kLevel);
  EXPECT_EQ(st.level(), kLevel);
  const int balance = stored().value("numMonedas", -1);
  ASSERT_GE(balance, 0);
  EXPECT_EQ(stored()["VALORES3"][kLevel - 1], 0);
  // The model's stickers came in, one pop each, in the 1.7 s before the first pair.
  EXPECT_EQ(playsSince("mp3/pop3.mp3", now() - StickerPuzzle::kFirstPairMs - 50),
            StickerPuzzle::kStickers);

  for (int k = 1; k <= StickerPuzzle::kStickers; ++k) {
    ASSERT_EQ(st.pair(), k);
    settle();
    const int sticker = st.currentSticker();
    const int variant = sticker + StickerPuzzle::kVariantOffset;
    if (k == 1) {
      // The variant dropped on the sticker's place is never placed and flies home.
      const pk::Vec2 home = pieceAt(variant);
      const int wrongBefore = plays("mp3/wrong7.mp3");
      dragSteps(home, placeOf(sticker));
      EXPECT_EQ(plays("mp3/wrong7.mp3"), wrongBefore + 1);
      EXPECT_EQ(st.placedCount(), 0);
      advance(700);
      EXPECT_LT(distance(pieceAt(variant), home), 1.0f);
    }
    // The sticker is placed during the drag, before the finger lifts.
    dragSteps(pieceAt(sticker), placeOf(sticker), 12, /*lift=*/false);
    EXPECT_EQ(st.placedCount(), k);
    EXPECT_LT(distance(pieceAt(sticker), placeOf(sticker)), 0.5f);
    touch(pk::TouchPhase::Ended, placeOf(sticker).x, placeOf(sticker).y);
    EXPECT_EQ(g().PREMIO, 10 * k);
    EXPECT_EQ(plays("mp3/coloca1.mp3"), k);
    if (k < StickerPuzzle::kStickers) {
      ASSERT_TRUE(runUntil([&] { return st.pair() == k + 1; }, 1700));
    }
  }
  // 1600 ms to the next-pair step, 500 ms to the win.
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 2300));
  const double openedAt = now();
  EXPECT_EQ(plays("mp3/win5.mp3"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);
  EXPECT_EQ(stored()["VALORES3"][kLevel - 1], -1);
  EXPECT_EQ(stored()["VALORES3"][kLevel], 0);
  EXPECT_EQ(stored()["numMonedas"], balance + 100);
  advance(7800);
  EXPECT_EQ(scene(), "sticks");
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 8000 - (now() - openedAt) + 700));
}

TEST_F(StickerPuzzleTest, TheHintComesOnceTwentySecondsAfterAPairIsOffered) {
  start();
  StickerPuzzle& st = open(3);
  ASSERT_EQ(st.pair(), 1);
  advance(19800);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 0);
  advance(400);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 1);
  advance(40000);
  EXPECT_EQ(plays("mp3/pista2.mp3"), 1);
  // Placing the sticker cancels it; the next pair starts its own wait.
  dragSteps(pieceAt(st.currentSticker()), placeOf(st.currentSticker()));
  EXPECT_FALSE(st.hintPending());
  ASSERT_TRUE(runUntil([&] { return st.pair() == 2; }, 1700));
  EXPECT_TRUE(st.hintPending());
}

TEST_F(StickerPuzzleTest, APieceTouchedWithoutMovingPlaysBothSoundsAndStaysHome) {
  start();
  StickerPuzzle& st = open(2);
  settle();
  const int sticker = st.currentSticker();
  const pk::Vec2 home = pieceAt(sticker);
  touch(pk::TouchPhase::Began, home.x, home.y);
  EXPECT_EQ(plays("mp3/positive7.mp3"), 1);
  EXPECT_EQ(plays("mp3/wrong7.mp3"), 0);
  touch(pk::TouchPhase::Ended, home.x, home.y);
  EXPECT_EQ(plays("mp3/wrong7.mp3"), 1);
  advance(700);
  EXPECT_LT(distance(pieceAt(sticker), home), 1.0f);
  EXPECT_EQ(st.placedCount(), 0);
}

TEST_F(StickerPuzzleTest, ASecondFingerOnAPieceIsIgnored) {
  start();
  StickerPuzzle& st = open(4);
  settle();
  const int sticker = st.currentSticker();
  const int variant = sticker + StickerPuzzle::kVariantOffset;
  const pk::Vec2 stickerHome = pieceAt(sticker), variantHome = pieceAt(variant);
  // Finger 0 holds the variant; finger 1 tries the sticker and then the variant itself.
  touch(pk::TouchPhase::Began, variantHome.x, variantHome.y, 0);
  touch(pk::TouchPhase::Moved, variantHome.x + 30, variantHome.y - 30, 0);
  dragSteps(stickerHome, placeOf(sticker), 12, true, 1);
  EXPECT_EQ(st.placedCount(), 0);
  EXPECT_LT(distance(pieceAt(sticker), stickerHome), 1.0f);
  const pk::Vec2 held = pieceAt(variant);
  dragSteps(held, {held.x + 100, held.y - 200}, 6, true, 1);
  EXPECT_LT(distance(pieceAt(variant), held), 1.0f);
  // The first finger still has it.
  touch(pk::TouchPhase::Moved, variantHome.x + 60, variantHome.y - 60, 0);
  EXPECT_LT(distance(pieceAt(variant), {variantHome.x + 60, variantHome.y - 60}), 1.0f);
  touch(pk::TouchPhase::Ended, variantHome.x + 60, variantHome.y - 60, 0);
}

TEST_F(StickerPuzzleTest, TheHomeButtonLeavesTheLevelUndoneAndItsHeartsUnpaid) {
  start();
  StickerPuzzle& st = open(6);
  const int balance = stored().value("numMonedas", -1);
  settle();
  dragSteps(pieceAt(st.currentSticker()), placeOf(st.currentSticker()));
  expectHomeLeavesLevelUnpaid(*st.homeButton(), "VALORES3", 5, balance);
}

TEST_F(StickerPuzzleTest, ALevelOutsideTheTablePlaysLevelOneAndSaysSo) {
  start();
  StickerPuzzle& st = open(27);
  EXPECT_EQ(st.level(), 1);
  bool said = false;
  for (const std::string& line : app().engine().console().all())
    said = said || line.find("no level 27") != std::string::npos;
  EXPECT_TRUE(said);
}

// A resize in the middle of the level lays it out again for the new shape; what was due comes
// when it was due, and nothing of a new level starts again.
TEST_F(StickerPuzzleTest, AResizeKeepsTheLevelAndWhatIsDueComesOnTime) {
  start();
  // While the model's stickers come in, before the first pair: the pops are not played again,
  // every sticker of the model shows, and the first pair comes when it was due.
  StickerPuzzle& st =
      openLevel("sticks", 4, 2, [](StickerPuzzle& s) { return s.model() != nullptr; });
  ASSERT_EQ(st.pair(), 0);
  const std::vector<int> order = st.order();
  const double openedAt = now();
  advance(600);
  const int pops = plays("mp3/pop3.mp3");
  ASSERT_TRUE(engine().resize(1024, 768));
  waitFor([&] { return !app().layoutPending(); }, 1000, "the rebuild");
  EXPECT_EQ(st.order(), order);
  for (int c = StickerPuzzle::kFirstSticker; c <= StickerPuzzle::kLastSticker; ++c) {
    EXPECT_TRUE(st.modelPiece(c)->isShown()) << c;
    EXPECT_FLOAT_EQ(st.modelPiece(c)->alpha, 1.0f) << c;
  }
  EXPECT_FLOAT_EQ(st.disc(0)->alpha, 1.0f) << "the discs do not fade in again";
  ASSERT_TRUE(runUntil([&] { return st.pair() == 1; }, 1500));
  EXPECT_NEAR(now() - openedAt, StickerPuzzle::kFirstPairMs, 40);
  EXPECT_EQ(plays("mp3/pop3.mp3"), pops);

  // Just after a sticker is placed: it stays on its place, the variant is gone, the next pair
  // comes 1600 ms after the snap and not sooner.
  settle();
  const int first = st.currentSticker();
  dragSteps(pieceAt(first), placeOf(first));
  ASSERT_EQ(st.placedCount(), 1);
  const double placedAt = now();
  const int premio = g().PREMIO;
  advance(400);
  ASSERT_TRUE(engine().resize(2520, 1080));
  waitFor([&] { return !app().layoutPending(); }, 1000, "the rebuild");
  EXPECT_EQ(g().PREMIO, premio);
  EXPECT_LT(distance(pieceAt(first), placeOf(first)), 0.5f);
  EXPECT_FALSE(st.piece(first + StickerPuzzle::kVariantOffset)->isShown());
  EXPECT_TRUE(st.nextPending());
  ASSERT_TRUE(runUntil([&] { return st.pair() == 2; }, 1700));
  EXPECT_NEAR(now() - placedAt, StickerPuzzle::kNextPairMs, 40);
  // The placed sticker takes no touch: a drag from it moves nothing.
  const pk::Vec2 at = pieceAt(first);
  dragSteps(at, {at.x + 80, at.y + 80});
  EXPECT_LT(distance(pieceAt(first), placeOf(first)), 0.5f);
}

class StickerPuzzleLayoutOnScreen : public StickerPuzzleTest,
                                    public ::testing::WithParamInterface<Screen> {};

TEST_P(StickerPuzzleLayoutOnScreen, TheModelKeepsItsProportionsAndNothingCoversTheDiscs) {
  start(GetParam().width, GetParam().height);
  StickerPuzzle& st = open(1);
  settle();
  // One scale both ways, and the model ends above the discs.
  EXPECT_FLOAT_EQ(st.model()->xScale, st.model()->yScale);
  const pk::Bounds model = st.model()->child(0)->contentBounds();  // the framed scene
  const pk::Bounds leftDisc = st.disc(0)->contentBounds();
  const pk::Bounds rightDisc = st.disc(1)->contentBounds();
  EXPECT_LT(model.yMax, leftDisc.yMin);
  // The home button never covers the left disc, and the discs stay left of the play picture.
  const pk::Bounds home = st.homeButton()->contentBounds();
  EXPECT_LT(home.xMax, leftDisc.xMin);
  const pk::Bounds play = st.playPicture()->child(0)->contentBounds();
  EXPECT_LT(rightDisc.xMax, play.xMin);
  // Both pictures are on screen.
  EXPECT_GE(model.xMin, g().LEFT);
  EXPECT_LE(play.xMax, g().RIGHT);
  // The pieces of the pair rest on the disc centres.
  const int sticker = st.currentSticker();
  for (int c : {sticker, sticker + StickerPuzzle::kVariantOffset}) {
    const pk::Vec2 at = pieceAt(c);
    const float toLeft = distance(at, st.discCentre(0)), toRight = distance(at, st.discCentre(1));
    EXPECT_LT(std::min(toLeft, toRight), 1.0f) << "piece " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StickerPuzzleLayoutOnScreen,
                         ::testing::Values(kSixteenByNine, kFourByThree, kTwentyOneByNine),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.replace(name.find(':'), 1, "by");
                         });

}  // namespace
}  // namespace pimka::testing
