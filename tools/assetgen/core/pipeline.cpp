// The asset pipeline's driver (see pipeline.hpp).
#include "core/pipeline.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/stamp.hpp"
#include "core/surface.hpp"
#include "core/worker_pool.hpp"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Held for a whole run: two builds started at once (make building two targets that both
// need the tree, a test run beside a build) take turns instead of writing the same files.
class RunLock {
 public:
  // Waits without a time limit until no other process holds the lock. flock can return early when
  // a signal arrives, so EINTR means try again; any other error throws. O_CLOEXEC keeps a program
  // started during the run from inheriting the descriptor and holding the lock after this process
  // is done.
  explicit RunLock(const fs::path& stampDir) {
    fs::create_directories(stampDir);
    const fs::path file = stampDir / ".lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot open " + file.string());
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) throw std::runtime_error("cannot lock " + file.string());
  }
  // Closing the descriptor releases the lock. The .lock file itself stays in the stamp folder for
  // the next run.
  ~RunLock() { ::close(fd_); }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  int fd_ = -1;
};

// The cores this process may run on: under taskset or a container's CPU limit that is fewer
// than the machine has, and more threads than cores only take turns.
unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

bool needsNpm(const GroupInfo& g) {
  return std::any_of(g.inputs.begin(), g.inputs.end(),
                     [](const std::string& i) { return i.rfind("npm:", 0) == 0; });
}

}  // namespace

Pipeline::Pipeline(PipelineOptions options) : opt_(std::move(options)) {}

std::vector<GroupInfo> Pipeline::selectedGroups() const {
  auto all = registeredGroups();
  if (opt_.only.empty()) return all;
  std::vector<GroupInfo> picked;
  for (const auto& name : opt_.only) {
    auto it =
        std::find_if(all.begin(), all.end(), [&](const GroupInfo& g) { return g.name == name; });
    if (it == all.end()) throw std::runtime_error("no asset group named '" + name + "'");
    const bool already = std::any_of(picked.begin(), picked.end(),
                                     [&](const GroupInfo& g) { return g.name == name; });
    if (!already) picked.push_back(*it);
  }
  return picked;
}

fs::path Pipeline::stampFile(const GroupInfo& g) const {
  return opt_.stampDir / (g.name + ".json");
}

// Compares hashes before touching the outputs. One recorded file missing from the asset root is
// enough to make the whole group again; a record with no outputs passes on its hash alone.
bool Pipeline::upToDate(const GroupInfo& g, const std::string& stamp) const {
  if (opt_.force) return false;
  const auto record = readStamp(stampFile(g));
  if (!record || record->hash != stamp) return false;
  for (const auto& rel : record->outputs)
    if (!fs::is_regular_file(opt_.outRoot / rel)) return false;
  return true;
}

// Files the previous run of this group wrote and this run did not: an asset renamed or
// dropped from a generator must not linger in the tree.
void Pipeline::removeStale(const std::vector<std::string>& before,
                           const std::vector<std::string>& outputs) const {
  const std::set<std::string> now(outputs.begin(), outputs.end());
  for (const auto& rel : before) {
    if (now.count(rel)) continue;
    const fs::path p(rel);
    if (p.is_absolute() || rel.find("..") != std::string::npos) continue;  // not ours to touch
    std::error_code ec;
    fs::remove(opt_.outRoot / p, ec);
  }
}

int Pipeline::run() {
  const auto t0 = std::chrono::steady_clock::now();
  const auto groups = selectedGroups();

  for (const auto& g : groups) {
    if (needsNpm(g) && !fs::is_directory(opt_.npmRoot)) {
      std::fprintf(stderr,
                   "assetgen: the npm sources are not installed: %s is missing.\n"
                   "assetgen: run scripts/install-deps (it runs npm ci in tools/assetgen), "
                   "then build again.\n",
                   opt_.npmRoot.string().c_str());
      return 2;
    }
  }

  const RunLock lock(opt_.stampDir);
  StampHasher hasher(opt_.repoRoot, opt_.npmRoot);
  const unsigned jobs = opt_.jobs ? opt_.jobs : usableCores();
  WorkerPool pool(jobs);

  std::mutex mutex;
  std::vector<std::string> failures;
  std::vector<std::string> made;
  std::size_t skipped = 0;

  for (const auto& g : groups) {
    pool.submit([&, g] {
      const auto tg = std::chrono::steady_clock::now();
      try {
        const std::string stamp = hasher.stampOf(g);
        if (upToDate(g, stamp)) {
          std::lock_guard lock(mutex);
          ++skipped;
          return;
        }
        // The old stamp is dropped first, so a group that fails half-way is made again
        // even if its sources go back to what they were.
        const auto prior = readStamp(stampFile(g));
        std::error_code ec;
        fs::remove(stampFile(g), ec);
        GroupContext ctx(g.name, opt_.outRoot, opt_.repoRoot, opt_.npmRoot, &pool);
        g.fn(ctx);
        auto outputs = ctx.outputs();
        if (g.dense) {
          // The same drawing again at twice the density: the "@2x" copies.
          GroupContext dense(g.name, opt_.outRoot, opt_.repoRoot, opt_.npmRoot, &pool, 2);
          const DensityScope scope(2);
          g.fn(dense);
          const auto more = dense.outputs();
          outputs.insert(outputs.end(), more.begin(), more.end());
          std::sort(outputs.begin(), outputs.end());
        }
        if (outputs.empty()) ctx.log("wrote no file");
        if (prior) removeStale(prior->outputs, outputs);
        writeStamp(stampFile(g), StampRecord{stamp, outputs});
        std::lock_guard lock(mutex);
        made.push_back(g.name);
        if (!opt_.quiet)
          std::fprintf(stderr, "assetgen: %-14s %4zu files  %6.2f s\n", g.name.c_str(),
                       outputs.size(), secondsSince(tg));
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        failures.push_back(g.name + ": " + e.what());
      }
    });
  }
  pool.waitIdle();

  for (const auto& f : failures) std::fprintf(stderr, "assetgen: FAILED %s\n", f.c_str());
  if (!opt_.quiet)
    std::fprintf(stderr,
                 "assetgen: %zu groups made, %zu up to date, %zu failed in %.2f s (%u threads)\n",
                 made.size(), skipped, failures.size(), secondsSince(t0), jobs);
  return failures.empty() ? 0 : 1;
}

}  // namespace assetgen
