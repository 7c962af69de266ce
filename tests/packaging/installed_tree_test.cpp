// The installed game: `cmake --install` into a throw-away prefix lays out the program, the
// whole asset tree, the menu entry, the metainfo, the icons, the manual page and the copyright
// files; the menu entry and the metainfo pass their validators; and a prefix moved elsewhere
// still runs to the menu with every asset found, or says where it looked when its data is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/build_info.hpp"
#include "run_command.hpp"

namespace pimka::testing {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = "org.tampoli.Pimka";
const fs::path kBuild = PIMKA_BINARY_DIR;

// Installs the build into `prefix`; fails the test when cmake does.
void install(const fs::path& prefix) {
  const CommandResult r =
      runCommand({PIMKA_CMAKE, "--install", kBuild.string(), "--prefix", prefix.string()});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

// The width and height of a PNG, from its header; {0, 0} when it is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) {
    return static_cast<int>((uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) |
                            (uint32_t{h[at + 2]} << 8) | uint32_t{h[at + 3]});
  };
  return {be(16), be(20)};
}

// The value of "Key=" in a desktop file, or "" when it has none.
std::string desktopValue(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

TEST(InstalledTree, LaysOutTheProgramItsDataMenuEntryIconsAndManualPage) {
  TempDir root;
  const fs::path p = fs::path(root.path()) / "prefix";
  install(p);

  const fs::path program = p / "bin/pimka";
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

  // Every file of the build's asset tree, at its size, and the notices beside it.
  const fs::path built = PIMKA_TEST_ASSET_DIR;
  std::vector<std::string> absent;
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(built)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path there = p / "share/pimka" / fs::relative(e.path(), built);
    if (!fs::is_regular_file(there) || fs::file_size(there) != e.file_size())
      absent.push_back(fs::relative(e.path(), built).string());
  }
  EXPECT_GT(files, 1000u) << "the build's asset tree looks empty";
  EXPECT_TRUE(absent.empty()) << absent.size() << " asset files missing or changed, e.g. "
                              << absent.front();
  EXPECT_TRUE(fs::is_regular_file(p / "share/pimka/NOTICES.md"));

  for (const char* f :
       {"share/man/man6/pimka.6.gz", "share/doc/pimka/copyright", "share/doc/pimka/changelog.gz",
        "share/doc/pimka-data/copyright", "share/doc/pimka-data/changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(p / f)) << f;

  // The icon set: each size where the hicolor theme looks, at that size, and the SVG.
  for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 192, 256, 512}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = p / "share/icons/hicolor" / dir / "apps" / (kAppId + ".png");
    EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
  }
  const std::string svg =
      readFile((p / "share/icons/hicolor/scalable/apps" / (kAppId + ".svg")).string());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"512"), std::string::npos);
  EXPECT_EQ(pngSize(p / "share/pimka/icon/pimka.png"), std::make_pair(256, 256));

  // The menu entry starts the installed program and names the installed icon; the metainfo
  // launches that entry and carries this version's release.
  const std::string desktop = readFile((p / "share/applications" / (kAppId + ".desktop")).string());
  EXPECT_EQ(desktopValue(desktop, "Exec"), "pimka");
  EXPECT_EQ(desktopValue(desktop, "Icon"), kAppId);
  const std::string meta = readFile((p / "share/metainfo" / (kAppId + ".metainfo.xml")).string());
  EXPECT_NE(meta.find("<id>" + kAppId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(meta.find("<release version=\"" + std::string(buildVersion()) + "\""),
            std::string::npos);
  EXPECT_EQ(meta.find('@'), std::string::npos) << "a placeholder was left unfilled";
}

// The validators come with scripts/install-deps; a machine without them skips.
TEST(InstalledTree, MenuEntryPassesDesktopFileValidate) {
  if (!onPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const CommandResult r =
      runCommand({"desktop-file-validate", PIMKA_SOURCE_DIR "/packaging/" + kAppId + ".desktop"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Hints are advice; warnings and errors are faults.
  EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("warning:"), std::string::npos) << r.out;
}

TEST(InstalledTree, MetainfoPassesAppstreamValidation) {
  if (!onPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
  const CommandResult r =
      runCommand({"appstreamcli", "validate", "--no-net", "--no-color",
                  (kBuild / "packaging" / (kAppId + ".metainfo.xml")).string()});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("W: "), std::string::npos) << r.out;
}

// Scripted run of an installed program to the menu: the scene and the console lines.
struct MenuRun {
  int exitCode;
  std::string scene, err;
  std::vector<std::string> console;
};

MenuRun runToMenu(const fs::path& program, const fs::path& data) {
  const CommandResult r = runCommand({program.string(), "--automation", "--data-dir", data.string(),
                                      "--seed", "1", "--date", "2024-05-17", "--locale", "en_US"},
                                     "wait 16000\nstate\nconsole\nquit\n", {"PIMKA_ASSETS"});
  MenuRun run{r.exitCode, "", r.err, {}};
  std::istringstream answers(r.out);
  for (std::string line; std::getline(answers, line);) {
    const auto a = nlohmann::json::parse(line, nullptr, false);
    if (a.is_discarded()) continue;
    if (a.contains("scene") && a["scene"].is_string()) run.scene = a["scene"];
    if (a.contains("lines"))
      for (const auto& l : a["lines"]) run.console.push_back(l);
  }
  return run;
}

TEST(InstalledTree, AMovedPrefixRunsToTheMenuWithEveryAssetAndSaysWhereItLookedWithout) {
  TempDir root;
  const fs::path first = fs::path(root.path()) / "first";
  const fs::path moved = fs::path(root.path()) / "elsewhere/moved";
  install(first);
  fs::create_directories(moved.parent_path());
  fs::rename(first, moved);

  const MenuRun run = runToMenu(moved / "bin/pimka", fs::path(root.path()) / "records");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.scene, "intro");
  std::vector<std::string> missing;
  for (const std::string& line : run.console)
    if (line.rfind("missing asset", 0) == 0 || line.rfind("no window icon", 0) == 0)
      missing.push_back(line);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, e.g. " << missing.front();
  EXPECT_FALSE(run.console.empty()) << "the run printed nothing: " << run.err;

  // Without its data the moved program names the folder it looked in.
  fs::remove_all(moved / "share/pimka");
  const MenuRun bare = runToMenu(moved / "bin/pimka", fs::path(root.path()) / "records");
  EXPECT_EQ(bare.exitCode, 1);
  EXPECT_NE(bare.err.find((moved / "share/pimka").string()), std::string::npos) << bare.err;
}

}  // namespace
}  // namespace pimka::testing
