// The desktop program itself, run as a child process: the automation protocol over real
// standard input and output, the help and version texts, the exit code 2 for a bad command
// line and 1 with a message for a missing asset tree.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app_fixture.hpp"

namespace pimka::testing {
namespace {

// exitCode keeps -1 unless the child exits by itself. A child ended by a signal therefore never
// matches the 0, 1 or 2 the tests expect.
struct Result {
  int exitCode = -1;
  std::string out, err;
};

// Runs the program with `args`, `input` as its standard input; its outputs go to files so a
// chatty child can never block on a full pipe. Killed after 60 s.
Result runProgram(const std::vector<std::string>& args, const std::string& input,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const std::string binary = PIMKA_BINARY_DIR "/pimka";
  EXPECT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
  TempDir io;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the whole input is on disk before the fork.
  std::ofstream(io.file("in")) << input;
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(io.file("in").c_str(), O_RDONLY);
    const int out = ::open(io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stream buffers copied from the test process, which must
    // not run or be flushed twice. 120 means a file could not be opened and 121 that execv
    // returned, both apart from the codes the tests expect.
    if (in < 0 || out < 0 || err < 0) ::_exit(120);
    // Set after the fork, so the variables reach this one child and leave the test process as it
    // was. The final 1 replaces an inherited value.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The pointers borrow from `binary` and `args`, which stay alive until execv replaces the
    // process. execv finds the end of the list by the null entry.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(121);
  }
  Result r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // With WNOHANG, waitpid returns 0 while the child still runs, which leaves room for the deadline
  // check between polls.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      // Records a failure without leaving the function, so the caller still receives whatever the
      // child had written.
      ADD_FAILURE() << "the program did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = readFile(io.file("out"));
  r.err = readFile(io.file("err"));
  return r;
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines and empty text gives none. Blank
// lines in between are kept, so the size can be compared with the number of answers.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

TEST(Program, AutomationRunGoesFromStartUpToTheOptionsOverlay) {
  TestAssets assets;
  TempDir data;
  const Result r =
      runProgram({"--headless", "--automation", "--data-dir", data.path(), "--assets",
                  assets.path(), "--seed", "3", "--date", "2024-05-17", "--locale", "fr_FR"},
                 "state\n"
                 "wait 13000\n"
                 "state\n"
                 "key back down\n"
                 "key back up\n"
                 "state\n"
                 "sounds\n"
                 "console\n"
                 "quit\n"
                 "state\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto answers = lines(r.out);
  // Ten commands go in but nine answers come out, since "quit" ends the run before the last
  // "state". Answers keep the order of the commands, so a[1] belongs to "wait" and a[7] to
  // "console". The check is fatal because the indexing below relies on the count.
  ASSERT_EQ(answers.size(), 9u) << r.out;
  std::vector<nlohmann::json> a;
  for (const auto& line : answers) {
    a.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(a.back()["ok"], true) << line;
  }
  EXPECT_EQ(a[1]["time"], 13000);
  EXPECT_EQ(a[2]["scene"], "intro");
  EXPECT_EQ(a[2]["globals"]["IDIOMA"], 3);
  EXPECT_EQ(a[2]["TablaSettings"]["IDIOMA"], 3);
  // This is the "up" answer; the "down" before it, a[3], is what arms the back key.
  EXPECT_EQ(a[4]["handled"], true);
  EXPECT_EQ(a[5]["overlay"], "options");
  EXPECT_EQ(a[6]["events"][0]["play"], "mp3/joyful.mp3");
  // Console lines went to standard error as printed, and are kept for "console".
  EXPECT_NE(r.err.find("fecha sorpresa = 17\n"), std::string::npos);
  EXPECT_NE(r.err.find("IDIOMA=3\n"), std::string::npos);
  const auto& kept = a[7]["lines"];
  EXPECT_NE(std::find(kept.begin(), kept.end(), "IDIOMA=3"), kept.end());
  // The records are on disk for the next run.
  EXPECT_TRUE(std::filesystem::exists(data.file("app.json")));
}

// The input holds no "quit": running out of commands must also end the program with 0, after one
// answer for the one command.
TEST(Program, EndOfInputEndsTheRun) {
  TempDir data;
  const Result r =
      runProgram({"--automation", "--data-dir", data.path(), "--seed", "1"}, "wait 100\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(r.out).size(), 1u);
}

TEST(Program, HelpAndVersion) {
  const Result help = runProgram({"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 can match only at the very start, so this is a prefix test; a mismatch
  // gives npos.
  EXPECT_EQ(help.out.rfind("Usage: pimka [options]", 0), 0u);
  const Result version = runProgram({"--version"}, "");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("pimka ", 0), 0u);
}

TEST(Program, BadCommandLineExitsWithTwo) {
  // Each message is the expected beginning of standard error, so further text may follow it.
  // 2024-02-30 is well formed but no real day, and "--seed" comes last with nothing after it.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--size", "big"}, "pimka: --size wants WIDTHxHEIGHT"},
      {{"--date", "2024-02-30"}, "pimka: --date wants a calendar date"},
      {{"--seed"}, "pimka: --seed needs a value"},
      {{"--nope"}, "pimka: unknown option \"--nope\""},
  };
  for (const auto& [args, message] : cases) {
    const Result r = runProgram(args, "");
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty()) << args[0];
  }
}

TEST(Program, NoAssetTreeExitsWithOneNamingTheFolderAndTheWaysToPointElsewhere) {
  TempDir data;
  // A path inside a fresh folder that nothing creates, so it is sure to be absent.
  const std::string gone = data.file("no-such-tree");
  const std::vector<
      std::pair<std::vector<std::string>, std::vector<std::pair<std::string, std::string>>>>
      runs = {
          {{"--assets", gone}, {}},
          // The variable, when it names no folder, is reported rather than passed over.
          {{}, {{"PIMKA_ASSETS", gone}}},
      };
  for (const auto& [args, env] : runs) {
    std::vector<std::string> all = {"--automation", "--data-dir", data.path()};
    all.insert(all.end(), args.begin(), args.end());
    // Commands are supplied on purpose: the empty output below then shows that the program gave up
    // before answering any of them.
    const Result r = runProgram(all, "state\nquit\n", env);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("Looked in:\n    " + gone + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--assets DIR"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PIMKA_ASSETS=DIR"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace pimka::testing
