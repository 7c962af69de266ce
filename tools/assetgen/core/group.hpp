// The registration API of the asset generator: every generator file registers its asset
// groups with one ASSET_GROUP line, and each group writes its files through a GroupContext,
// which knows the asset root, the repository, the npm sources and keeps the group's file list.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class WorkerPool;

// Handed to a group while it runs. Paths given as `relPath` are relative to the asset root
// ("figuras/fig1.png") and must stay inside it; every file a group writes goes through here,
// so the pipeline knows the group's outputs (stale files of an earlier run are removed, the
// contact sheet shows them). Methods may be called from several threads of one group at once
// (see parallelFor).
class GroupContext {
public:
  // `density` 2 is the run that draws a group's double-density copies: every picture goes to
  // "name@2x.png" and must be drawn at density 2; other files are written by the first run only.
  GroupContext(std::string group, std::filesystem::path outRoot, std::filesystem::path repoRoot,
               std::filesystem::path npmRoot, WorkerPool* pool, int density = 1);
  int density() const { return density_; }

  const std::string& group() const { return group_; }
  const std::filesystem::path& outRoot() const { return outRoot_; }   // asset root being written
  const std::filesystem::path& repoRoot() const { return repoRoot_; } // the source tree
  const std::filesystem::path& npmRoot() const { return npmRoot_; }   // tools/assetgen/node_modules

  // Writes the surface as a PNG (no timestamps: the same pixels give the same bytes).
  // The surface stays owned by the caller. At density 2 the file is "name@2x.png", and a
  // surface not made at that density (its device scale) is an error, not a blurry copy.
  void writePng(cairo_surface_t* surface, std::string_view relPath);
  // Writes bytes verbatim (mp3, json, csv...).
  void writeFile(std::string_view relPath, std::span<const std::uint8_t> bytes);
  void writeFile(std::string_view relPath, std::string_view text);
  // Copies a file byte for byte.
  void copyFile(const std::filesystem::path& from, std::string_view relPath);

  // The Twemoji SVG of a code point sequence, lowercase hex joined by '-' as the package
  // names them ("1f436", "1f1ea-1f1f8"). Throws when the package has no such file.
  std::filesystem::path twemojiSvgPath(std::string_view codepoints) const;
  // A folder of an installed npm package ("@expo-google-fonts/nunito"); throws when missing.
  std::filesystem::path npmPackageDir(std::string_view package) const;
  // A path of the source tree, relative to the repository root.
  std::filesystem::path repoPath(std::string_view relPath) const { return repoRoot_ / relPath; }

  // A generator seeded from the group name and `salt` only: the same on every run and machine.
  std::mt19937 rng(std::string_view salt = {}) const;

  // Runs fn(0..count-1), spread over the worker pool; the calling thread works too, so a
  // group may call this from inside the pool without starving it. Rethrows the first error.
  void parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn);

  // Progress or warning line on standard error, prefixed by the group name.
  void log(std::string_view line) const;

  // The files written so far, asset-root relative, sorted.
  std::vector<std::string> outputs() const;

private:
  std::filesystem::path prepare(std::string_view relPath);
  void writeBytes(std::string_view relPath, std::string_view bytes);
  void commit(const std::filesystem::path& temp, const std::filesystem::path& final);

  std::string group_;
  std::filesystem::path outRoot_, repoRoot_, npmRoot_;
  WorkerPool* pool_;
  int density_ = 1;
  mutable std::mutex mutex_;
  std::vector<std::string> outputs_;
};

using GroupFn = void (*)(GroupContext&);

// One asset group: its name (also the name of its stamp and of its contact sheet), the
// function that writes it, the generator source that registered it and its declared inputs.
// An input is a path relative to the repository root (a file, or a folder taken whole,
// e.g. "tools/assetgen/art/pimka/") or "npm:<package>" (the installed package's version).
// The stamp of a group covers its own source file, the pipeline's core/ folder and its inputs.
struct GroupInfo {
  std::string name;
  GroupFn fn;
  std::string sourceFile;
  std::vector<std::string> inputs;
  bool dense = false;  // also drawn at density 2 (ASSET_GROUP_2X)
};

struct GroupRegistrar {
  GroupRegistrar(const char* name, GroupFn fn, std::vector<std::string> inputs,
                 const char* sourceFile, bool dense = false);
};

// Every registered group, sorted by name.
std::vector<GroupInfo> registeredGroups();

} // namespace assetgen

// ASSET_GROUP("figuras", makeFigures, "npm:@twemoji/svg", "tools/assetgen/figures/")
#define ASSET_GROUP(name, fn, ...)                                                         \
  static ::assetgen::GroupRegistrar assetgenRegistrar_##fn(name, fn, {__VA_ARGS__}, __FILE__)

// A group run a second time at density 2 for the "@2x" copies that dense screens use: every
// surface from makeSurface, and every pixel it reads back counted at the picture's density
// (docs/assets.md, "Groups that read pixels back").
#define ASSET_GROUP_2X(name, fn, ...)                                                      \
  static ::assetgen::GroupRegistrar assetgenRegistrar_##fn(name, fn, {__VA_ARGS__}, __FILE__, \
                                                           true)
