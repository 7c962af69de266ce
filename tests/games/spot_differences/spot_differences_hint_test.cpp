// The hints of spot the differences: none before the first find, then every 15 s after the
// last find (half that for little ones), always on the last unfound entry of the shuffled order,
// flashing that difference on both pictures and giving each copy back its look afterwards.
#include "spot_differences_fixture.hpp"

namespace pimka::testing {
namespace {

using Side = SpotDifferences::Side;

class SpotDifferencesHint : public SpotDifferencesTest {
 protected:
  static constexpr const char* kPista = "mp3/pista2.mp3";
  void find(int id) { tapCopy(shownSide(id), id); }
  // The last entry of the shuffled order that is not found yet, worked out here.
  int lastUnfound() {
    const auto& order = game().order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      if (!game().tocada(*it)) return *it;
    }
    return 0;
  }
};

TEST_F(SpotDifferencesHint, NoHintBeforeTheFirstFind) {
  start();
  SpotDifferences& d = openLevel(2);
  advance(45000);
  EXPECT_EQ(plays(kPista), 0);
  EXPECT_FALSE(d.hintPending());
  for (int id = SpotDifferences::kFirstId; id <= SpotDifferences::kLastId; ++id) {
    EXPECT_EQ(d.copy(Side::Left, id)->rotation, 0) << "difference " << id;
  }
}

TEST_F(SpotDifferencesHint, EveryFifteenSecondsAfterTheLastFindOnTheLastUnfoundEntry) {
  start();
  SpotDifferences& d = openLevel(5);
  // Find the last entry of the order first, so the hint must move to the one before it.
  const int first = d.order().back();
  find(first);
  const double foundAt = now();
  const int expected = d.order()[18];
  ASSERT_EQ(lastUnfound(), expected);
  EXPECT_EQ(d.hintChoice(), expected);

  ASSERT_TRUE(runUntil([&] { return plays(kPista) == 1; }, 16000));
  EXPECT_NEAR(now() - foundAt, 15000, 20);
  // Both copies of the chosen difference wobble and flash; nothing else moves.
  advance(130);
  for (Side side : {Side::Left, Side::Right}) {
    pk::Image* c = d.copy(side, expected);
    EXPECT_GT(c->rotation, 5) << "side " << side;
    EXPECT_GT(c->alpha, 0.1f);
    EXPECT_LT(c->alpha, 0.95f);
    EXPECT_EQ(d.copy(side, d.order()[0])->rotation, 0);
  }
  // After three runs of 260 ms each copy has its former look.
  advance(900);
  const Side shown = d.copy(Side::Left, expected)->alpha > 0.5f ? Side::Left : Side::Right;
  EXPECT_FLOAT_EQ(d.copy(shown, expected)->alpha, 1.0f);
  EXPECT_FLOAT_EQ(d.copy(other(shown), expected)->alpha, 0.01f);
  EXPECT_EQ(d.copy(Side::Left, expected)->rotation, 0);
  EXPECT_EQ(d.copy(Side::Right, expected)->rotation, 0);

  // And again 15 s later, on the same difference while it stays unfound.
  ASSERT_TRUE(runUntil([&] { return plays(kPista) == 2; }, 15500));
  EXPECT_NEAR(now() - foundAt, 30000, 40);
  advance(130);
  EXPECT_GT(d.copy(Side::Right, expected)->rotation, 5);
  advance(900);

  // Finding it moves the hint to the new last unfound entry, 15 s after that find.
  find(expected);
  const double secondFind = now();
  const int next = d.order()[17];
  EXPECT_EQ(d.hintChoice(), next);
  ASSERT_TRUE(runUntil([&] { return plays(kPista) == 3; }, 16000));
  EXPECT_NEAR(now() - secondFind, 15000, 20);
  advance(130);
  EXPECT_GT(d.copy(Side::Left, next)->rotation, 5);
}

TEST_F(SpotDifferencesHint, EachFindStartsTheWaitAgain) {
  start();
  SpotDifferences& d = openLevel(11);
  find(d.order()[0]);
  advance(10000);
  find(d.order()[1]);
  const double lastFind = now();
  advance(9000);  // 19 s after the first find, 9 s after the second
  EXPECT_EQ(plays(kPista), 0);
  ASSERT_TRUE(runUntil([&] { return plays(kPista) == 1; }, 7000));
  EXPECT_NEAR(now() - lastFind, 15000, 20);
}

// For little ones the wait is half as long.
TEST_F(SpotDifferencesHint, LittleOnesGetTheHintAfterHalfTheWait) {
  start();
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 20000));
  app().children().setLittleOnes(1, true);
  SpotDifferences& d = openLevel(3);
  find(d.order()[0]);
  const double foundAt = now();
  ASSERT_TRUE(runUntil([&] { return plays(kPista) == 1; }, 16000));
  EXPECT_NEAR(now() - foundAt, 7500, 20);
}

TEST_F(SpotDifferencesHint, TheLastFindEndsTheHints) {
  start();
  SpotDifferences& d = openLevel(20);
  for (int id : std::vector<int>(d.order())) find(id);
  EXPECT_FALSE(d.hintPending());
  EXPECT_EQ(d.hintChoice(), 0);
  advance(20000);
  EXPECT_EQ(plays(kPista), 0);
}

}  // namespace
}  // namespace pimka::testing
