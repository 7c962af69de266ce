// The asset manifest the game loads from: one path pattern a line, "{a..b}" an inclusive
// number range (zero-padded when the bound is), "{x,y}" a choice, "## title" a section.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pimka::test {

struct ManifestSection {
  std::string title;               // text after "## "
  std::vector<std::string> paths;  // expanded, in manifest order
};

class Manifest {
public:
  // Throws std::runtime_error when the file cannot be read or a pattern is malformed.
  static Manifest load(const std::filesystem::path& file);
  static Manifest parse(const std::string& text);

  // Every path of one pattern, braces expanded left to right.
  static std::vector<std::string> expand(const std::string& pattern);

  const std::vector<ManifestSection>& sections() const { return sections_; }
  // The sections whose title starts with `prefix`; empty when none does.
  std::vector<std::string> pathsOf(const std::string& prefix) const;

private:
  std::vector<ManifestSection> sections_;
};

} // namespace pimka::test
