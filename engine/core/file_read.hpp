// Whole-file reads that never throw: every way a read can go wrong (no such file, a folder
// or a device where a file should be, a read error, a file too large) is one answer, so a
// caller treats them all as a missing or damaged file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace pk {

// 256 MiB: more than any asset or record of the game, far less than a runaway read.
inline constexpr size_t kMaxFileBytes = size_t{256} << 20;

// The bytes of the regular file at `path` (symbolic links followed); nullopt otherwise, with
// the reason in `error` when given.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         size_t maxBytes = kMaxFileBytes);

// The first `count` bytes (fewer when the file is shorter), under the same rules.
std::optional<std::string> readFileStart(const std::string& path, size_t count,
                                         std::string* error = nullptr);

}  // namespace pk
