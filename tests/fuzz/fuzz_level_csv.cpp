// The CSV levels of the harvest game: the level file's bytes cut into lines as the text-file
// reader cuts them, then every level, every record and every field number read.
#include <string>
#include <vector>

#include "fuzz_target.hpp"
#include "games/harvest/leecsv.hpp"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = linesOf(text);
  pimka::leecsv reader([&lines](std::string&) { return std::optional(lines); },
                       [](const std::string&) {});
  reader.csvread();
  FUZZ_CHECK(reader.lines() == lines);
  const int levels = pimka::leecsv::levelCount(lines);
  FUZZ_CHECK(levels >= 0 && static_cast<size_t>(levels) <= lines.size());
  for (int n = -1; n <= levels + 1 && n <= 64; ++n) {
    (void)pimka::leecsv::levelOf(lines, n);
    (void)reader.leematriz(n);
  }
  for (const std::string& line : lines) {
    for (char separator : {',', ';', '\t'}) {
      for (const std::string& field : pimka::leecsv::ParseCSVLine(line, separator)) {
        (void)pimka::leecsv::toNumber(field);
      }
    }
  }
  return 0;
}
