// shuffleTable: every order equally likely (chi-square over many shuffles), one entry left
// alone, the entries kept, and a missing list reported as the programming error it is.
#include "frame/shuffle_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/random.hpp"

namespace pimka {
namespace {

// Chi-square of the counts of every order of n items against the uniform expectation.
double chiSquareOfOrders(int n, int shuffles, uint64_t seed) {
  pk::Random random(seed);
  std::vector<int> base(static_cast<size_t>(n));
  std::iota(base.begin(), base.end(), 1);
  std::map<std::vector<int>, int> counts;
  for (int s = 0; s < shuffles; ++s) {
    std::vector<int> list = base;
    shuffleTable(random, &list);
    ++counts[list];
  }
  int orders = 1;
  for (int i = 2; i <= n; ++i) orders *= i;
  EXPECT_EQ(static_cast<int>(counts.size()), orders) << "some order never came up";
  const double expected = static_cast<double>(shuffles) / orders;
  double chi = 0;
  for (const auto& [order, count] : counts)
    chi += (count - expected) * (count - expected) / expected;
  return chi;
}

TEST(ShuffleTable, EveryOrderOfThreeOrFourItemsIsEquallyLikely) {
  struct Case {
    int items;
    // Chi-square at p = 1e-6 for (items! - 1) degrees of freedom: a fair shuffle stays far
    // below it on any seed, while the usual biased ones (j from the whole list, or from 1..i-1)
    // land in the hundreds with this many shuffles.
    double limit;
  };
  for (const Case c : {Case{3, 35.89}, Case{4, 70.55}}) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(::testing::Message() << c.items << " items, seed " << seed);
      EXPECT_LT(chiSquareOfOrders(c.items, 24000, seed), c.limit);
    }
  }
}

TEST(ShuffleTable, KeepsTheEntriesAndLeavesOneEntryAlone) {
  pk::Random random(5);
  std::vector<int> one{42};
  shuffleTable(random, one);
  EXPECT_EQ(one, std::vector<int>{42});
  std::vector<int> none;
  shuffleTable(random, none);
  EXPECT_TRUE(none.empty());

  std::vector<int> twenty(20);
  std::iota(twenty.begin(), twenty.end(), 2);
  std::vector<int> shuffled = twenty;
  shuffleTable(random, shuffled);
  EXPECT_NE(shuffled, twenty);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, twenty);
}

TEST(ShuffleTable, AMissingListIsAProgrammingErrorWithItsMessage) {
  pk::Random random(5);
  std::vector<int>* missing = nullptr;
  try {
    shuffleTable(random, missing);
    FAIL() << "no error for a missing list";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "shuffleTable() expected a table, got nil");
  }
}

}  // namespace
}  // namespace pimka
