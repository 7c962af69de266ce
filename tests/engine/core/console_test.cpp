// The console's memory: a bounded history in the normal program, and every unread line kept
// for a reader (the automation driver) between two of its reads, and no more.
#include "engine/core/console.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr size_t kLimit = pk::Console::kHistoryLines;

TEST(ConsoleTest, WithoutAReaderOnlyTheRecentLinesAreKept) {
  pk::Console console;
  console.setEcho(false);
  const int printed = static_cast<int>(kLimit) * 7 + 13;
  for (int i = 0; i < printed; ++i) {
    console.print("line " + std::to_string(i));
    ASSERT_LE(console.all().size(), 2 * kLimit) << "after " << i;
  }
  ASSERT_GE(console.all().size(), kLimit);
  EXPECT_EQ(console.all().back(), "line " + std::to_string(printed - 1));
  // Oldest first and without a gap up to the last line.
  const auto& h = console.all();
  for (size_t i = 1; i < h.size(); ++i) {
    ASSERT_EQ(h[i], "line " + std::to_string(printed - static_cast<int>(h.size() - i)));
  }
  // A reader that comes late gets the history, not every line of the run.
  EXPECT_EQ(console.take(), h);
  EXPECT_TRUE(console.take().empty());
}

TEST(ConsoleTest, AReaderGetsEveryLineBetweenTwoReadsAndThenNoneOfThem) {
  pk::Console console;
  console.setEcho(false);
  console.print("before");
  console.keepUnread();
  const int printed = static_cast<int>(kLimit) * 3;
  for (int i = 0; i < printed; ++i) console.print(std::to_string(i));
  const auto first = console.take();
  ASSERT_EQ(first.size(), static_cast<size_t>(printed) + 1);
  EXPECT_EQ(first.front(), "before");
  EXPECT_EQ(first.back(), std::to_string(printed - 1));
  console.print("after");
  EXPECT_EQ(console.take(), std::vector<std::string>{"after"});
  EXPECT_TRUE(console.take().empty());
  EXPECT_LE(console.all().size(), 2 * kLimit);
}

TEST(ConsoleTest, PrintOnceKeepsItsPromiseWhileTheHistoryTurnsOver) {
  pk::Console console;
  console.setEcho(false);
  console.printOnce("missing asset: a.png");
  for (size_t i = 0; i < 3 * kLimit; ++i) console.print("filler");
  console.printOnce("missing asset: a.png");
  EXPECT_EQ(console.all().back(), "filler");
}

}  // namespace
