// The group registry and the GroupContext through which every group writes its files.
#include "core/group.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/hash.hpp"
#include "core/surface.hpp"
#include "core/worker_pool.hpp"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Collects the asset groups while static registrars run, and carries out the file writes and
// parallel work of a running group. The list sits in a function-local static, so registrars in
// other source files can add to it in whatever order they are initialized. Each write ends in
// writeBytes, where prepare checks, claims and records the path and commit renames the finished
// temporary file. Claims are shared by all contexts under claimsMutex, while a context guards its
// own output list with mutex_.
std::vector<GroupInfo>& registry() {
  static std::vector<GroupInfo> groups;
  return groups;
}

// Which group wrote which path in this run: two groups writing one file is a mistake that
// would make the tree depend on thread timing.
std::mutex claimsMutex;
// Use the map only with claimsMutex held, as claim does. Entries are not erased, so a path stays
// claimed even if its write fails.
std::map<std::string, std::string>& claims() {
  static std::map<std::string, std::string> m;
  return m;
}

// emplace leaves an existing entry alone, so it->second names the first writer. A group that
// writes one path twice throws as well.
void claim(const std::string& group, const std::string& rel) {
  std::lock_guard lock(claimsMutex);
  auto [it, inserted] = claims().emplace(rel, group);
  if (!inserted)
    throw std::runtime_error(rel + " is written twice (by " + it->second + " and " + group + ")");
}

// A relative path that stays inside the asset root: no root, no "..", no empty parts.
std::string checkedRelative(std::string_view relPath) {
  fs::path p(relPath);
  // has_root_name catches Windows paths such as "C:fig1.png", which have a drive but are not
  // absolute.
  if (relPath.empty() || p.is_absolute() || p.has_root_name())
    throw std::runtime_error("asset path must be relative: '" + std::string(relPath) + "'");
  // A trailing slash shows up as an empty last part, so "figuras/" is refused here.
  for (const auto& part : p) {
    const std::string s = part.string();
    if (s.empty() || s == "." || s == "..")
      throw std::runtime_error("asset path must not contain '.' or '..': '" + std::string(relPath) +
                               "'");
  }
  return p.generic_string();
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

GroupRegistrar::GroupRegistrar(const char* name, GroupFn fn, std::vector<std::string> inputs,
                               const char* sourceFile, bool dense) {
  registry().push_back(GroupInfo{name, fn, sourceFile, std::move(inputs), dense});
}

std::vector<GroupInfo> registeredGroups() {
  auto groups = registry();
  // Registration order across source files is not fixed, hence the sort. It also puts equal names
  // side by side, so comparing neighbours finds every duplicate.
  std::sort(groups.begin(), groups.end(),
            [](const GroupInfo& a, const GroupInfo& b) { return a.name < b.name; });
  // Two groups of one name would share a stamp and a contact sheet.
  for (std::size_t i = 1; i < groups.size(); ++i)
    if (groups[i].name == groups[i - 1].name)
      throw std::runtime_error("two asset groups are named '" + groups[i].name + "' (" +
                               groups[i - 1].sourceFile + ", " + groups[i].sourceFile + ")");
  return groups;
}

GroupContext::GroupContext(std::string group, fs::path outRoot, fs::path repoRoot, fs::path npmRoot,
                           WorkerPool* pool, int density)
    : group_(std::move(group)),
      outRoot_(std::move(outRoot)),
      repoRoot_(std::move(repoRoot)),
      npmRoot_(std::move(npmRoot)),
      pool_(pool),
      density_(density) {}

// The path is recorded only after the claim succeeds, but before its bytes exist, so outputs() can
// briefly list a file that is still being written.
fs::path GroupContext::prepare(std::string_view relPath) {
  const std::string rel = checkedRelative(relPath);
  claim(group_, rel);
  {
    std::lock_guard lock(mutex_);
    outputs_.push_back(rel);
  }
  fs::path final = outRoot_ / rel;
  std::error_code ec;
  fs::create_directories(final.parent_path(), ec);
  // The folder's existence decides, not ec, so a folder that was already there is no error.
  if (!fs::is_directory(final.parent_path()))
    throw std::runtime_error("cannot create folder " + final.parent_path().string());
  return final;
}

// Files are written beside their final name and renamed into place, so an interrupted run
// never leaves a half-written asset that a later run would take for finished.
void GroupContext::commit(const fs::path& temp, const fs::path& final) {
  std::error_code ec;
  fs::rename(temp, final, ec);
  if (ec) {
    // This overload of remove does not throw, so the caller gets the message below and not a
    // cleanup error.
    fs::remove(temp, ec);
    throw std::runtime_error("cannot move " + temp.string() + " into place");
  }
}

void GroupContext::writeFile(std::string_view relPath, std::span<const std::uint8_t> bytes) {
  writeFile(relPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// At density 2 the call returns without claiming or recording the path. writePng goes straight to
// writeBytes because pictures are written at both densities.
void GroupContext::writeFile(std::string_view relPath, std::string_view text) {
  if (density_ == 1) writeBytes(relPath, text);
}

void GroupContext::writeBytes(std::string_view relPath, std::string_view text) {
  const fs::path final = prepare(relPath);
  const fs::path temp = final.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk shows in the stream state before commit replaces
    // the old file.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  commit(temp, final);
}

void GroupContext::writePng(cairo_surface_t* surface, std::string_view relPath) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("broken surface for " + std::string(relPath));
  std::string rel(relPath);
  if (density_ != 1) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    if (sx != density_ || sy != density_)
      throw std::runtime_error(rel + " was not drawn at density " + std::to_string(density_) +
                               " (a surface not made by makeSurface?)");
    if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".png") != 0)
      throw std::runtime_error("a picture's name must end in .png: " + rel);
    rel.insert(rel.size() - 4, "@" + std::to_string(density_) + "x");
  }
  cairo_surface_flush(surface);
  // Encoding into memory first means that a picture that fails to encode claims no path and leaves
  // no file.
  std::string bytes;
  if (cairo_surface_write_to_png_stream(surface, appendToString, &bytes) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot encode " + rel);
  writeBytes(rel, bytes);
}

void GroupContext::copyFile(const fs::path& from, std::string_view relPath) {
  if (density_ != 1) return;
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  writeFile(relPath, bytes);
}

fs::path GroupContext::npmPackageDir(std::string_view package) const {
  fs::path dir = npmRoot_ / fs::path(package);
  if (!fs::is_directory(dir))
    throw std::runtime_error("npm package " + std::string(package) + " is not installed in " +
                             npmRoot_.string() + " (run scripts/install-deps)");
  return dir;
}

fs::path GroupContext::twemojiSvgPath(std::string_view codepoints) const {
  // Only lowercase hex and '-' pass, so the name cannot hold a slash or dot that leads to another
  // folder; "1F436" is refused too.
  for (char c : codepoints)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'))
      throw std::runtime_error("bad emoji code point sequence '" + std::string(codepoints) + "'");
  fs::path p = npmPackageDir("@twemoji/svg") / (std::string(codepoints) + ".svg");
  if (!fs::is_regular_file(p))
    throw std::runtime_error("no Twemoji SVG for " + std::string(codepoints));
  return p;
}

std::mt19937 GroupContext::rng(std::string_view salt) const {
  Hash h;
  h.field(group_).field(salt);
  const std::uint64_t v = h.value();
  // seed_seq takes 32 bits per value, so the hash goes in as two halves. Each call starts a new
  // generator: the same salt repeats the same numbers, so separate uses in a group need different
  // salts.
  std::seed_seq seq{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
  return std::mt19937(seq);
}

void GroupContext::parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn) {
  // Held by shared_ptr because a queued helper may start after parallelFor has returned. fn then
  // points to an object that may be gone, so such a helper must not call it.
  struct Shared {
    std::atomic<std::size_t> next{0};
    std::size_t count;
    const std::function<void(std::size_t)>* fn;
    std::mutex mutex;
    std::condition_variable done;
    std::size_t active = 0;
    std::exception_ptr error;
    std::atomic<bool> failed{false};
  };
  auto shared = std::make_shared<Shared>();
  shared->count = count;
  shared->fn = &fn;
  const int density = density_;

  auto work = [](Shared& s) {
    for (;;) {
      // After an error no new items are taken, but those already running finish. Only the first
      // exception is kept.
      if (s.failed) return;
      const std::size_t i = s.next.fetch_add(1);
      if (i >= s.count) return;
      try {
        (*s.fn)(i);
      } catch (...) {
        std::lock_guard lock(s.mutex);
        if (!s.error) s.error = std::current_exception();
        s.failed = true;
      }
    }
  };

  const unsigned helpers = pool_ ? std::min<std::size_t>(pool_->size(), count) : 0;
  for (unsigned h = 0; h < helpers; ++h) {
    pool_->submitFirst([shared, work, density] {
      // The drawing density belongs to the thread, so each helper has to take over the caller's
      // before it draws.
      const DensityScope scope(density);
      {
        std::lock_guard lock(shared->mutex);
        // The test and ++active share one lock with the caller's wait, so a helper is either
        // counted or finds no items left. After an error next may still be below count; a late
        // helper then passes this test, but work returns on failed before touching fn.
        if (shared->next >= shared->count) return;  // the caller finished everything
        ++shared->active;
      }
      work(*shared);
      std::lock_guard lock(shared->mutex);
      if (--shared->active == 0) shared->done.notify_all();
    });
  }
  // The caller takes items itself, so the work gets done even with no pool or with every pool
  // thread busy.
  work(*shared);
  // fn lives on the caller's stack: wait for every helper that started an item.
  std::unique_lock lock(shared->mutex);
  shared->done.wait(lock, [&] { return shared->active == 0; });
  if (shared->error) std::rethrow_exception(shared->error);
}

void GroupContext::log(std::string_view line) const {
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(stderr, "assetgen [%s] %.*s\n", group_.c_str(), static_cast<int>(line.size()),
               line.data());
}

std::vector<std::string> GroupContext::outputs() const {
  std::lock_guard lock(mutex_);
  auto v = outputs_;
  // Sorting the copy makes the list independent of which thread wrote first.
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace assetgen
