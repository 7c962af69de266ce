// The scenario base's waits and look-ups stop a test at their first failure: a wait that never
// comes true, or an object that is not there, records one fatal failure naming what was
// awaited and nothing after it in the test runs (before, a failed wait went on and the next
// step dereferenced what never came).
#include <gtest/gtest-spi.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/scenario.hpp"

namespace pimka::testing {
namespace {

class ScenarioWaitTest : public Scenario {
 protected:
  // Runs `step` with failures caught in `failures`; whether the code after it ran.
  template <class Step>
  bool runsOn(::testing::TestPartResultArray& failures, Step step) {
    ::testing::ScopedFakeTestPartResultReporter spy(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    try {
      step();
      return true;
    } catch (const ::testing::AssertionException&) {
      return false;
    }
  }
};

TEST_F(ScenarioWaitTest, AWaitThatComesTrueRecordsNothingAndGoesOn) {
  start();
  ::testing::TestPartResultArray failures;
  EXPECT_TRUE(runsOn(failures, [&] { untilShown("intro"); }));
  EXPECT_EQ(failures.size(), 0);
  EXPECT_EQ(scene(), "intro");
}

TEST_F(ScenarioWaitTest, AWaitThatNeverComesTrueFailsFatallyNamingWhatItAwaitedAndStops) {
  start();
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"nowhere on screen", [this] { untilShown("nowhere", 500); }},
      {"the overlay nothing", [this] { untilOverlay("nothing", 500); }},
      {"a sunrise", [this] { waitFor([] { return false; }, 300, "a sunrise"); }},
      {"an object on stage named noSuchButton", [this] { tapNamed("noSuchButton"); }},
  };
  for (const Case& c : cases) {
    ::testing::TestPartResultArray failures;
    const double before = now();
    EXPECT_FALSE(runsOn(failures, c.step)) << c.what << ": the test went on";
    ASSERT_EQ(failures.size(), 1) << c.what;
    const ::testing::TestPartResult& f = failures.GetTestPartResult(0);
    EXPECT_TRUE(f.fatally_failed()) << c.what;
    EXPECT_NE(std::string(f.message()).find(c.what), std::string::npos) << f.message();
    EXPECT_NE(std::string(f.file_name()).find("scenario_wait_test.cpp"), std::string::npos)
        << c.what << ": the failure names the caller's line, not the helper's: " << f.file_name();
    EXPECT_LE(now() - before, 600) << c.what << ": the wait ran past its limit";
  }
}

// The same seen from outside, as gtest runs a whole test: the test that waits in vain fails
// once (no second failure for the exception that stopped it) and its next line never runs.
TEST_F(ScenarioWaitTest, DISABLED_WaitsInVainThenWouldGoOn) {
  start();
  untilShown("nowhere", 200);
  std::puts("WENT ON AFTER THE WAIT");
}

TEST(ScenarioWaitStop, AWholeTestStopsAtItsFailedWaitWithOneFailure) {
  const std::string command =
      "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
      "' --gtest_also_run_disabled_tests "
      "--gtest_filter=ScenarioWaitTest.DISABLED_WaitsInVainThenWouldGoOn 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  const int status = pclose(pipe.release());
  EXPECT_NE(status, 0) << out;
  EXPECT_NE(out.find("waited 200 ms for nowhere on screen in vain"), std::string::npos) << out;
  EXPECT_EQ(out.find("WENT ON AFTER THE WAIT"), std::string::npos) << out;
  EXPECT_EQ(out.find("exception"), std::string::npos) << "one failure, not two: " << out;
  EXPECT_NE(out.find("[  FAILED  ] ScenarioWaitTest.DISABLED_WaitsInVainThenWouldGoOn"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace pimka::testing
