// Reading and expanding the asset manifest (see manifest.hpp).
#include "manifest.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pimka::test {
namespace {

// Turns manifest text into titled sections of concrete paths. load reads the whole file and hands
// it to parse, which goes line by line: a heading opens a section, and other text loses its
// comment and outer blanks and goes through expand into the section opened last. expand works on
// the first brace group and calls itself for the text after it. Errors leave as exceptions, so a
// caller gets a full manifest or none.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> alternatives(const std::string& body, const std::string& pattern) {
  const auto dots = body.find("..");
  if (dots != std::string::npos) {
    const std::string lo = body.substr(0, dots), hi = body.substr(dots + 2);
    // The empty checks matter: an empty bound holds no wrong character, so {..3} would otherwise
    // pass as digits and reach stoi.
    if (lo.empty() || hi.empty() || lo.find_first_not_of("0123456789") != std::string::npos ||
        hi.find_first_not_of("0123456789") != std::string::npos)
      throw std::runtime_error("bad range {" + body + "} in " + pattern);
    const int a = std::stoi(lo), b = std::stoi(hi);
    if (a > b) throw std::runtime_error("empty range {" + body + "} in " + pattern);
    // "{01..20}" keeps its width: 01, 02, ... 20.
    const std::size_t width = lo.size() > 1 && lo[0] == '0' ? lo.size() : 0;
    std::vector<std::string> out;
    for (int i = a; i <= b; ++i) {
      std::string n = std::to_string(i);
      if (n.size() < width) n.insert(0, width - n.size(), '0');
      out.push_back(n);
    }
    return out;
  }
  std::vector<std::string> out;
  std::stringstream ss(body);
  for (std::string item; std::getline(ss, item, ',');) out.push_back(item);
  // getline yields nothing after a last comma or for an empty body, so the empty choice is added
  // here: {a,} gives "a" and "".
  if (body.empty() || body.back() == ',') out.push_back("");
  return out;
}

} // namespace

std::vector<std::string> Manifest::expand(const std::string& pattern) {
  const auto open = pattern.find('{');
  if (open == std::string::npos) {
    if (pattern.find('}') != std::string::npos)
      throw std::runtime_error("unbalanced '}' in " + pattern);
    return {pattern};
  }
  const auto close = pattern.find('}', open);
  if (close == std::string::npos) throw std::runtime_error("unbalanced '{' in " + pattern);
  const std::string head = pattern.substr(0, open);
  const std::string body = pattern.substr(open + 1, close - open - 1);
  // The tails are expanded once and reused for each alternative, so the first group varies
  // slowest: {1..2}-{1..2} gives 1-1, 1-2, 2-1, 2-2.
  const auto tails = expand(pattern.substr(close + 1));
  std::vector<std::string> out;
  for (const auto& alt : alternatives(body, pattern))
    for (const auto& tail : tails) out.push_back(head + alt + tail);
  return out;
}

Manifest Manifest::parse(const std::string& text) {
  Manifest m;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Tested before comments are cut, because a heading begins with the comment sign too.
    if (line.rfind("## ", 0) == 0) {
      m.sections_.push_back({trim(line.substr(3)), {}});
      continue;
    }
    const std::string pattern = trim(line.substr(0, line.find('#')));
    if (pattern.empty()) continue;
    // Paths above the first heading get an untitled section, so back() has one to refer to.
    if (m.sections_.empty()) m.sections_.push_back({"", {}});
    for (auto& p : expand(pattern)) m.sections_.back().paths.push_back(std::move(p));
  }
  return m;
}

Manifest Manifest::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the asset manifest " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str());
}

std::vector<std::string> Manifest::pathsOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& s : sections_)
    if (s.title.rfind(prefix, 0) == 0) out.insert(out.end(), s.paths.begin(), s.paths.end());
  return out;
}

} // namespace pimka::test
