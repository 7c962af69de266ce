// The asset generator as a program: two runs give identical bytes, a group with a current
// stamp is skipped, lost or stale files are put right, and a missing npm install stops the
// build with a message that says what to run.
#include "asset_probe.hpp"
#include "assetgen_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

std::map<std::string, std::string> treeOf(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = readBytes(e.path());
  return files;
}

std::vector<std::string> argsFor(const fs::path& out, const fs::path& stamps, const std::string& only,
                                 std::vector<std::string> more = {}) {
  std::vector<std::string> a{"--out", out.string(), "--repo", repoRoot().string(), "--npm",
                             npmRoot().string(), "--stamps", stamps.string(), "--only", only,
                             "--jobs", "2"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The files of the groups these tests run: the figure pool's 297 pictures and their
// double-density copies, the six flags, the five font files.
constexpr std::size_t kFigureFiles = 2 * 297, kFlagFiles = 2 * 7, kFontFiles = 5;

TEST(Pipeline, TwoRunsWriteIdenticalBytesAndMatchTheBuildTree) {
  TempDir a("det-a"), b("det-b");
  const std::string groups = "figuras,flags,fonts";
  const auto ra = runAssetgen(argsFor(a.path() / "assets", a.path() / "stamps", groups, {"--force"}));
  ASSERT_EQ(ra.exitCode, 0) << ra.errors;
  const auto rb = runAssetgen(argsFor(b.path() / "assets", b.path() / "stamps", groups, {"--force"}));
  ASSERT_EQ(rb.exitCode, 0) << rb.errors;
  const auto ta = treeOf(a.path() / "assets"), tb = treeOf(b.path() / "assets");
  ASSERT_EQ(ta.size(), kFigureFiles + kFlagFiles + kFontFiles);
  std::vector<std::string> differ;
  for (const auto& [rel, bytes] : ta) {
    auto it = tb.find(rel);
    if (it == tb.end() || it->second != bytes) differ.push_back(rel);
    const fs::path built = fs::path(PIMKA_TEST_ASSET_DIR) / rel;
    if (readBytes(built) != bytes) differ.push_back("build tree: " + rel);
  }
  EXPECT_EQ(tb.size(), ta.size());
  EXPECT_TRUE(differ.empty()) << differ.size() << " files differ, first " << differ.front();
}

TEST(Pipeline, ACurrentStampSkipsTheGroupAndALostFileIsMadeAgain) {
  TempDir t("stamps");
  const fs::path out = t.path() / "assets", stamps = t.path() / "stamps";
  ASSERT_EQ(runAssetgen(argsFor(out, stamps, "flags,fonts")).exitCode, 0);
  const auto firstTime = fs::last_write_time(out / "f3.png");
  const auto firstBytes = readBytes(out / "f3.png");

  // A group named twice is still made (or skipped) once.
  const auto again = runAssetgen(argsFor(out, stamps, "flags,fonts,flags"));
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.errors.find("0 groups made, 2 up to date"), std::string::npos) << again.errors;
  EXPECT_EQ(fs::last_write_time(out / "f3.png"), firstTime) << "an up-to-date file was rewritten";

  fs::remove(out / "f3.png");
  const auto repaired = runAssetgen(argsFor(out, stamps, "flags,fonts"));
  ASSERT_EQ(repaired.exitCode, 0) << repaired.errors;
  EXPECT_NE(repaired.errors.find("1 groups made, 1 up to date"), std::string::npos) << repaired.errors;
  EXPECT_EQ(readBytes(out / "f3.png"), firstBytes);
}

TEST(Pipeline, FilesAGroupNoLongerMakesAreRemovedButNothingOutsideTheRoot) {
  TempDir t("stale");
  const fs::path out = t.path() / "assets", stamps = t.path() / "stamps";
  ASSERT_EQ(runAssetgen(argsFor(out, stamps, "flags")).exitCode, 0);
  // A previous generator version that also wrote f9.png (and a damaged entry pointing out).
  std::ofstream(out / "f9.png") << "old";
  std::ofstream(t.path() / "keep.txt") << "not an asset";
  std::ofstream(stamps / "flags.json")
      << R"({"stamp": "older", "outputs": ["f1.png", "f9.png", "../keep.txt"]})";
  const auto r = runAssetgen(argsFor(out, stamps, "flags"));
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_FALSE(fs::exists(out / "f9.png"));
  EXPECT_TRUE(fs::exists(out / "f1.png"));
  EXPECT_TRUE(fs::exists(t.path() / "keep.txt"));
}

// Two builds that run the generator on one tree at the same moment take turns: the second
// finds everything made by the first.
TEST(Pipeline, TwoRunsAtOnceOnOneTreeTakeTurns) {
  TempDir t("concurrent");
  const auto args = argsFor(t.path() / "assets", t.path() / "stamps", "flags,figuras");
  AssetgenResult first, second;
  std::thread other([&] { second = runAssetgen(args); });
  first = runAssetgen(args);
  other.join();
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  const std::string both = first.errors + second.errors;
  EXPECT_NE(both.find("2 groups made, 0 up to date"), std::string::npos) << both;
  EXPECT_NE(both.find("0 groups made, 2 up to date"), std::string::npos) << both;
  EXPECT_EQ(treeOf(t.path() / "assets").size(), kFigureFiles + kFlagFiles);
}

struct FailCase {
  const char* label;
  std::vector<std::string> changes; // replaced argument pairs
  const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.label; }

class PipelineFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(PipelineFailure, StopsWithAClearMessageAndWritesNothing) {
  TempDir t("fail");
  const fs::path out = t.path() / "assets";
  auto args = argsFor(out, t.path() / "stamps", "flags");
  for (std::size_t i = 0; i + 1 < GetParam().changes.size(); i += 2)
    for (std::size_t j = 0; j + 1 < args.size(); ++j)
      if (args[j] == GetParam().changes[i]) args[j + 1] = GetParam().changes[i + 1];
  const auto r = runAssetgen(args);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.errors.find(GetParam().message), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(out / "f1.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipelineFailure,
    ::testing::Values(
        FailCase{"npm_not_installed", {"--npm", "/nonexistent/node_modules"}, "scripts/install-deps"},
        FailCase{"unknown_group", {"--only", "nosuchgroup"}, "no asset group named 'nosuchgroup'"}),
    [](const auto& info) { return std::string(info.param.label); });

// The data group copies the repository's assets/ folder verbatim, folders included,
// and leaves out dot files.
TEST(Pipeline, DataFilesAreCopiedVerbatimWithTheirFolders) {
  TempDir repo("repo"), t("data-out");
  fs::create_directory_symlink(repoRoot() / "tools", repo.path() / "tools");
  fs::create_directories(repo.path() / "assets/oneline");
  // Line ends of both kinds, UTF-8 and a NUL byte: nothing may be translated.
  const std::string csv = std::string("1;2;3\r\n4;5;6\n\xC3\xA9") + '\0' + "end";
  std::ofstream(repo.path() / "assets/oneline/niveles.csv", std::ios::binary).write(csv.data(), csv.size());
  std::ofstream(repo.path() / "assets/TablaPALABRAS.json") << R"({"x": ["ЁЛКА"]})";
  std::ofstream(repo.path() / "assets/.gitkeep");
  auto args = argsFor(t.path() / "assets", t.path() / "stamps", "data");
  args[3] = repo.path().string();
  const auto r = runAssetgen(args);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto tree = treeOf(t.path() / "assets");
  EXPECT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree.at("oneline/niveles.csv"), csv);
  EXPECT_EQ(tree.at("TablaPALABRAS.json"), R"({"x": ["ЁЛКА"]})");
  EXPECT_EQ(tree.count(".gitkeep"), 0u);
}

} // namespace
} // namespace pimka::test
