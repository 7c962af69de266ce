// Line reading from the asset folder, refusing paths that would leave it.
#include "engine/core/text_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/console.hpp"
#include "engine/core/file_read.hpp"

namespace pk {

// A path is judged by its text alone, name by name, before readLines() joins it to the asset root
// and reads the file in one go. The lines are then cut from that text in memory, so a failed read
// gives no partial list.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  if (path.find('\\') != std::string::npos) return false;  // no second separator to reason about
  size_t start = 0;
  // `<=` lets a trailing slash show up as an empty last name, so "a/" is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view name(path.data() + start, end - start);
    if (name.empty() || name == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<std::string>> readLines(const std::string& assetRoot,
                                                  const std::string& relativePath, Console* console,
                                                  std::string* error) {
  if (!isSafeRelativePath(relativePath)) {
    if (console) console->print("text file: refused path " + relativePath);
    if (error) *error = "refused path " + relativePath;
    return std::nullopt;
  }
  const std::string full = assetRoot.empty() ? relativePath : assetRoot + "/" + relativePath;
  const std::optional<std::string> read = readWholeFile(full, error);
  if (!read) return std::nullopt;
  const std::string& text = *read;
  std::vector<std::string> lines;
  size_t start = 0;
  // `<` ends the loop after a final line end, while blank lines inside are kept: "a\n\nb\n" gives
  // "a", "" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    // The test against start keeps the look back inside this line when it is empty.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace pk
