// pimka_bench: runs every benchmark program built next to it (bench_<name>), one after the
// other so they never compete for the machine, each printing its own table.
//
//   pimka_bench [NAME...]     e.g. "pimka_bench engine startup"; no name runs them all
//
// Exits 1 when a program could not be started or did not end normally, 2 for an unknown name.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> knownPrograms() {
  std::vector<std::string> names;
  std::stringstream list(PIMKA_BENCH_PROGRAMS);
  for (std::string name; std::getline(list, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

// The folder this program lies in: the programs are looked for there, not on the PATH nor in
// the working folder, so `make bench` and a run from anywhere find the same ones.
std::filesystem::path ownFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// Runs one program with no arguments and waits for it; false when it failed.
bool run(const std::filesystem::path& program) {
  const std::string path = program.string();
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), nullptr};
  std::fflush(stdout);
  pid_t pid = 0;
  if (const int err = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ)) {
    std::printf("%s: could not start: %s\n", path.c_str(), std::strerror(err));
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      std::printf("%s: lost: %s\n", path.c_str(), std::strerror(errno));
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFSIGNALED(status))
    std::printf("%s: ended by signal %d\n", path.c_str(), WTERMSIG(status));
  else
    std::printf("%s: exit status %d\n", path.c_str(), WEXITSTATUS(status));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> known = knownPrograms();
  std::vector<std::string> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    bool found = false;
    for (const auto& k : known) found = found || k == name;
    if (!found) {
      std::fprintf(stderr, "usage: pimka_bench [NAME...]; the benchmarks are:");
      for (const auto& k : known) std::fprintf(stderr, " %s", k.c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
    chosen.push_back(name);
  }
  if (chosen.empty()) chosen = known;

  const std::filesystem::path folder = ownFolder(argv[0]);
  std::vector<std::string> failed;
  for (const auto& name : chosen) {
    std::printf("\n== %s ==\n", name.c_str());
    if (!run(folder / ("bench_" + name))) failed.push_back(name);
  }
  if (!failed.empty()) {
    std::printf("\nfailed:");
    for (const auto& f : failed) std::printf(" %s", f.c_str());
    std::printf("\n");
    return 1;
  }
  return 0;
}
