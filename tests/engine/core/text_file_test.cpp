// Reading asset text files line by line, and refusing paths that would leave the asset root.
#include "engine/core/text_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/console.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Writes small files byte for byte into a temporary folder and checks how readLines splits them,
// which paths it refuses and what it reports on failure. SetUp creates a fresh folder with a
// subfolder for each test and TearDown removes it. The console's echo is off, but its stored lines
// can still be examined.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("pimka-text-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "oneline");
    console_.setEcho(false);
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& rel, const std::string& bytes) {
    // Binary mode keeps the line ends exactly as given, and the temporary stream is closed at the
    // end of the statement, so the bytes can be read straight away.
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  fs::path root_;
  Console console_;
};

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_F(TextFileTest, SplitsOnBothLineEnds) {
  const LinesCase cases[] = {
      {"unix", "1,2\n3,4\n", {"1,2", "3,4"}},
      {"crlf", "1,2\r\n3,4\r\n", {"1,2", "3,4"}},
      {"mixed", "a\r\nb\nc", {"a", "b", "c"}},
      {"no final end", "a\nb", {"a", "b"}},
      {"empty lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"blank crlf line", "\r\n", {""}},
      {"empty file", "", {}},
      {"lone cr stays text", "a\rb\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    write("oneline/niveles.csv", c.bytes);
    const auto lines = readLines(root_.string(), "oneline/niveles.csv", &console_);
    // An empty file must give a present but empty list, which is distinct from a failed read.
    ASSERT_TRUE(lines) << c.name;
    EXPECT_EQ(*lines, c.lines) << c.name;
  }
}

TEST_F(TextFileTest, RefusesPathsOutsideTheRoot) {
  // The file really exists one level above the root used below, so a refusal cannot be mistaken
  // for a missing file.
  write("secret.txt", "no\n");
  const char* refused[] = {
      "../secret.txt",       "oneline/../../secret.txt", "/etc/passwd", "oneline/..", "..", "",
      "oneline//niveles.csv"};
  for (const char* path : refused) {
    std::string error;
    EXPECT_FALSE(readLines((root_ / "oneline").string(), path, &console_, &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
    EXPECT_FALSE(isSafeRelativePath(path)) << path;
  }
  const auto lines = console_.all();
  ASSERT_FALSE(lines.empty());
  // The first stored line belongs to the first path in the table, so the order of that table
  // matters.
  EXPECT_EQ(lines.front(), "text file: refused path ../secret.txt");
  // Names that merely contain dots are ordinary names.
  EXPECT_TRUE(isSafeRelativePath("oneline/niveles.csv"));
  // Two dots are refused only as a whole path component, not inside a name.
  EXPECT_TRUE(isSafeRelativePath("a..b/.hidden"));
}

TEST_F(TextFileTest, MissingFileGivesTheSystemsMessage) {
  std::string error;
  EXPECT_FALSE(readLines(root_.string(), "oneline/none.csv", &console_, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // A folder is not a text file.
  error.clear();
  // The folder exists, so this failure is a different case from the missing file above.
  EXPECT_FALSE(readLines(root_.string(), "oneline", &console_, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pk
