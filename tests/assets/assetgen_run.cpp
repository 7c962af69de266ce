// Spawning assetgen from the tests (see assetgen_run.hpp).
#include "assetgen_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

// Runs the generator as a child process and waits for it, handing back its exit status and error
// output. The output travels through a log file in a TempDir, which lives until runAssetgen
// returns and so outlasts the read.
extern char** environ;

namespace fs = std::filesystem;

namespace pimka::test {

// The build that made the asset tree holds the generator; a build that only reads another
// build's tree (the sanitizer build) runs that build's generator.
fs::path assetgenProgram() {
  const fs::path own = fs::path(PIMKA_BINARY_DIR) / "assetgen";
  if (fs::exists(own)) return own;
  return fs::path(PIMKA_TEST_ASSET_DIR).parent_path() / "assetgen";
}
fs::path repoRoot() { return fs::path(PIMKA_SOURCE_DIR); }
fs::path npmRoot() { return repoRoot() / "tools/assetgen/node_modules"; }

AssetgenResult runAssetgen(const std::vector<std::string>& args) {
  TempDir logDir("assetgen-log");
  const fs::path log = logDir.path() / "stderr.txt";
  std::vector<std::string> argvStore;
  argvStore.push_back(assetgenProgram().string());
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer to the strings in argvStore, so it must be complete before this loop and
  // stay unchanged until the spawn.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With a file instead of a pipe, the child cannot block on a full buffer while the parent sits
  // in waitpid.
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argvStore[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost the assetgen process");

  AssetgenResult r;
  // Death by a signal is reported the way shells do it: signal 11 becomes 139.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.errors = ss.str();
  return r;
}

TempDir::TempDir(const std::string& tag) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() /
                 ("pimka-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    // False also means the name is already taken, so a folder is adopted only if this call created
    // it; the destructor deletes everything inside.
    if (fs::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

} // namespace pimka::test
