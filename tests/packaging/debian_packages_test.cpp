// The Debian packages: cpack makes pimka (the program, its library dependencies worked out
// from what it links) and pimka-data (the asset tree and icons, for every architecture), each
// holding what it should and nothing of the other's; lintian finds no error or warning.
// Slower than the rest of the suite (the data package is over 100 MB): CTest label "package".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/build_info.hpp"
#include "run_command.hpp"

namespace pimka::testing {
namespace {

namespace fs = std::filesystem;

// The paths of a package's files ("usr/bin/pimka"), from `dpkg-deb -c`.
std::vector<std::string> contents(const fs::path& deb) {
  const CommandResult r = runCommand({"dpkg-deb", "-c", deb.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> paths;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // A listing line ends in something like " ./usr/bin/pimka"; skipping the three characters of "
    // ./" leaves "usr/bin/pimka", the form the checks below compare with.
    const size_t at = line.find(" ./");
    // Directory entries begin with 'd' in the mode column and are dropped, so countUnder counts
    // files and links, not folders. The npos test comes first, so an empty line is skipped before
    // line[0] matters.
    if (at == std::string::npos || line[0] == 'd') continue;
    std::string path = line.substr(at + 3);
    // A symbolic link is listed as "name -> target"; cutting at the arrow keeps the link's own
    // path.
    const size_t arrow = path.find(" -> ");
    if (arrow != std::string::npos) path.resize(arrow);
    paths.push_back(path);
  }
  return paths;
}

// One control field of a package, with the trailing newline trimmed so that it can be compared
// whole with a word such as "amd64".
std::string field(const fs::path& deb, const std::string& name) {
  const CommandResult r = runCommand({"dpkg-deb", "-f", deb.string(), name});
  std::string v = r.out;
  while (!v.empty() && (v.back() == '\n' || v.back() == ' ')) v.pop_back();
  return v;
}

bool has(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Counts paths that start with the prefix, since rfind from position 0 can match nowhere else. End
// the prefix with a slash: "usr/share/pimka" would also match "usr/share/pimka-data/".
size_t countUnder(const std::vector<std::string>& paths, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(
      paths.begin(), paths.end(), [&](const std::string& p) { return p.rfind(prefix, 0) == 0; }));
}

TEST(DebianPackages, TheProgramAndItsDataEachHoldTheirOwnFiles) {
  if (!onPath("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  TempDir out;
  const CommandResult made = runCommand(
      {PIMKA_CPACK, "--config", PIMKA_BINARY_DIR "/CPackConfig.cmake", "-B", out.path()});
  // Stops the test here, because everything after it reads the packages cpack has just made.
  ASSERT_EQ(made.exitCode, 0) << made.out << made.err;

  const std::string version = buildVersion();
  // The architecture is part of the file name, so this expects a build for amd64; the data package
  // carries "all" instead.
  const fs::path program = fs::path(out.path()) / ("pimka_" + version + "_amd64.deb");
  const fs::path data = fs::path(out.path()) / ("pimka-data_" + version + "_all.deb");
  ASSERT_TRUE(fs::exists(program)) << made.out;
  ASSERT_TRUE(fs::exists(data)) << made.out;

  const auto prog = contents(program);
  for (const char* f :
       {"usr/bin/pimka", "usr/share/applications/org.tampoli.Pimka.desktop",
        "usr/share/metainfo/org.tampoli.Pimka.metainfo.xml", "usr/share/man/man6/pimka.6.gz",
        "usr/share/doc/pimka/copyright", "usr/share/doc/pimka/changelog.gz"})
    EXPECT_TRUE(has(prog, f)) << f;
  EXPECT_EQ(countUnder(prog, "usr/share/pimka/"), 0u) << "the data went into the program's package";
  EXPECT_EQ(field(program, "Architecture"), "amd64");
  // Searched by substring below, so the order of the libraries and their version bounds do not
  // matter.
  const std::string depends = field(program, "Depends");
  // The "=" ties the program to data of exactly its own version; a looser bound such as ">=" fails
  // here.
  EXPECT_NE(depends.find("pimka-data (= " + version + ")"), std::string::npos) << depends;
  // Worked out from the linked libraries, not written by hand.
  for (const char* lib : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
                          "libsdl2-image-2.0-0", "libbox2d2", "libc6"})
    EXPECT_NE(depends.find(lib), std::string::npos) << lib << " not in " << depends;

  const auto dat = contents(data);
  EXPECT_EQ(field(data, "Architecture"), "all");
  // A lower bound, so new assets need no change here while a nearly empty tree still fails.
  EXPECT_GT(countUnder(dat, "usr/share/pimka/"), 1000u);
  for (const char* f : {"usr/share/pimka/NOTICES.md", "usr/share/pimka/icon/pimka.png",
                        "usr/share/pimka/fonts/fonts.json", "usr/share/pimka/fonts/OFL-Nunito.txt",
                        "usr/share/icons/hicolor/512x512/apps/org.tampoli.Pimka.png",
                        "usr/share/icons/hicolor/16x16/apps/org.tampoli.Pimka.png",
                        "usr/share/icons/hicolor/scalable/apps/org.tampoli.Pimka.svg",
                        "usr/share/doc/pimka-data/copyright"})
    EXPECT_TRUE(has(dat, f)) << f;
  EXPECT_FALSE(has(dat, "usr/bin/pimka"));

  // Kept last, since returning here leaves the test passed on the checks above, where a skip would
  // hide that they ran.
  if (!onPath("lintian")) {
    std::cout << "lintian is not installed; the packages were not checked by it\n";
    return;
  }
  for (const fs::path& deb : {program, data}) {
    // With --fail-on, warnings as well as errors give a non-zero exit code; a display limit of 0
    // lists every occurrence of a tag in the failure message.
    const CommandResult lint = runCommand(
        {"lintian", "--fail-on", "error,warning", "--tag-display-limit", "0", deb.string()});
    EXPECT_EQ(lint.exitCode, 0) << deb.filename() << ":\n" << lint.out << lint.err;
  }
}

}  // namespace
}  // namespace pimka::testing
