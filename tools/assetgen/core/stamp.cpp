// Group stamps: hashing a group's sources and inputs, reading and writing stamp files.
#include "core/stamp.hpp"

#include "core/hash.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Bumped when the pipeline changes what a stamp means.
constexpr const char* kStampFormat = "assetgen-stamp-2";

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<fs::path> filesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && it->path().filename() == "node_modules") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace

StampHasher::StampHasher(fs::path repoRoot, fs::path npmRoot)
    : repoRoot_(std::move(repoRoot)), npmRoot_(std::move(npmRoot)) {}

std::string StampHasher::fileDigest(const fs::path& path) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = digests_.find(path); it != digests_.end()) return it->second;
  }
  Hash h;
  h.add(readAll(path));
  std::string d = h.hex();
  std::lock_guard lock(mutex_);
  digests_[path] = d;
  return d;
}

void StampHasher::addPath(Hash& h, const std::string& rel) {
  const fs::path p = repoRoot_ / rel;
  if (fs::is_directory(p)) {
    for (const auto& f : filesUnder(p))
      h.field(fs::relative(f, repoRoot_).generic_string()).field(fileDigest(f));
  } else if (fs::is_regular_file(p)) {
    h.field(rel).field(fileDigest(p));
  } else {
    // Absent is a state like any other (assets/ may hold nothing yet); the group itself
    // fails if it needs the file.
    h.field(rel).field("<absent>");
  }
}

std::string StampHasher::stampOf(const GroupInfo& group) {
  Hash h;
  h.field(kStampFormat).field(group.name);
  // The registering source, given by the compiler as an absolute or build-relative path.
  // A relative one is taken from the repository root, or from the build folder the generator
  // runs in (a compiler cache that rewrites paths relative to it gives "../tools/...").
  fs::path src(group.sourceFile);
  if (src.is_relative()) {
    const fs::path fromRepo = repoRoot_ / src;
    const fs::path fromBuild = fs::current_path() / src;
    src = fs::is_regular_file(fromRepo) || !fs::is_regular_file(fromBuild) ? fromRepo : fromBuild;
    // The compiler ran in the generator's own build folder (build/tools/assetgen), so the
    // path climbs more levels than the folder assetgen runs in: from "tools/assetgen/" on it
    // is the same inside the repository.
    const std::string text = group.sourceFile;
    const auto at = text.find("tools/assetgen/");
    if (!fs::is_regular_file(src) && at != std::string::npos) src = repoRoot_ / text.substr(at);
  }
  if (!fs::is_regular_file(src))
    throw std::runtime_error("generator source " + group.sourceFile + " of group " + group.name +
                             " not found; run assetgen from a source checkout");
  h.field(fs::relative(src, repoRoot_).generic_string()).field(fileDigest(src));
  addPath(h, "tools/assetgen/core");
  for (const auto& input : group.inputs) {
    if (input.rfind("npm:", 0) == 0) {
      const std::string pkg = input.substr(4);
      const fs::path manifest = npmRoot_ / pkg / "package.json";
      if (!fs::is_regular_file(manifest))
        throw std::runtime_error("npm package " + pkg + " is not installed in " +
                                 npmRoot_.string() + " (run scripts/install-deps)");
      const auto json = nlohmann::json::parse(readAll(manifest));
      h.field(input).field(json.value("version", std::string("?")));
    } else {
      addPath(h, input);
    }
  }
  return h.hex();
}

std::optional<StampRecord> readStamp(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  try {
    const auto json = nlohmann::json::parse(in);
    StampRecord r;
    r.hash = json.at("stamp").get<std::string>();
    r.outputs = json.at("outputs").get<std::vector<std::string>>();
    return r;
  } catch (const std::exception&) {
    return std::nullopt; // a damaged stamp only means the group is made again
  }
}

void writeStamp(const fs::path& file, const StampRecord& record) {
  fs::create_directories(file.parent_path());
  const nlohmann::json json = {{"stamp", record.hash}, {"outputs", record.outputs}};
  const fs::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << json.dump(1) << '\n';
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, file);
}

} // namespace assetgen
