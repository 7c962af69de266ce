// Per-frame listeners: order, and adding or removing from inside a callback.
#include "engine/timer/frame_listeners.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// Drives the listener list by hand: callbacks append to a log or bump a counter, and each run()
// call stands for one frame. The checks compare what ran, and in which order, across consecutive
// frames.
TEST(FrameListeners, CallsInOrderWithTheFrameTime) {
  FrameListeners fl;
  std::vector<std::string> log;
  fl.add(
      [&](const FrameEvent& e) { log.push_back("a" + std::to_string(static_cast<int>(e.time))); });
  fl.add([&](const FrameEvent&) { log.push_back("b"); });
  fl.run({100, 16});
  fl.run({116, 16});
  EXPECT_EQ(log, (std::vector<std::string>{"a100", "b", "a116", "b"}));
}

TEST(FrameListeners, AddingAndRemovingWhileRunningIsSafe) {
  FrameListeners fl;
  std::vector<std::string> log;
  // Declared ahead of the callbacks, which capture them by reference and read them only once run()
  // is called, after they are assigned.
  FrameHandle self, later, added;
  self = fl.add([&](const FrameEvent&) {
    log.push_back("self");
    EXPECT_TRUE(fl.remove(self));   // itself
    EXPECT_TRUE(fl.remove(later));  // one that has not run yet this frame
    added = fl.add([&](const FrameEvent&) { log.push_back("added"); });
  });
  later = fl.add([&](const FrameEvent&) { log.push_back("later"); });
  fl.add([&](const FrameEvent&) { log.push_back("last"); });
  fl.run({});
  EXPECT_EQ(log, (std::vector<std::string>{"self", "last"}));
  log.clear();
  fl.run({});
  // A listener added during a frame first runs in the next one, behind those already there.
  EXPECT_EQ(log, (std::vector<std::string>{"last", "added"}));
  EXPECT_FALSE(fl.remove(self));
  EXPECT_EQ(fl.count(), 2);
}

TEST(FrameListeners, ClearFromInsideStopsTheRest) {
  FrameListeners fl;
  int calls = 0;
  fl.add([&](const FrameEvent&) {
    ++calls;
    fl.clear();
  });
  // Added second, so the clear() above must keep it from running even in the frame already under
  // way.
  fl.add([&](const FrameEvent&) { ++calls; });
  fl.run({});
  fl.run({});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fl.count(), 0);
}

}  // namespace
}  // namespace pk
