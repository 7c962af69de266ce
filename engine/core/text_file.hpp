// Reading text files of the read-only asset folder line by line (the level file of the
// harvest game), and the check that keeps asset paths inside the asset root.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pk {

class Console;

// True for a relative path with no "..", no empty name and no NUL: something that stays
// inside the folder it is joined to.
bool isSafeRelativePath(const std::string& path);

// The file's lines: "\n" and "\r\n" both end a line, a final line end adds no empty line.
// nullopt when the path is refused (absolute or with "..": a console line says so) or the
// file cannot be read; `error` then receives the reason (the system's message when reading
// failed).
std::optional<std::vector<std::string>> readLines(const std::string& assetRoot,
                                                  const std::string& relativePath,
                                                  Console* console = nullptr,
                                                  std::string* error = nullptr);

}  // namespace pk
