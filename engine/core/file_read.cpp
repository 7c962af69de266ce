// POSIX reads: open without blocking on a FIFO, check what was opened, then read it all.
#include "engine/core/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace pk {
namespace {

// Both public readers end here and differ only in `whole`: with it set, a file over the limit is
// an error, without it reading just stops at the limit. The file is opened, checked through its
// descriptor and read in blocks of up to 64 KiB, and each exit after the open closes the
// descriptor.
std::optional<std::string> readRegular(const std::string& path, size_t limit, bool whole,
                                       std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  // c_str() would end at an embedded NUL and name a different file.
  if (path.empty() || path.find('\0') != std::string::npos) return fail("not a file name");
  // O_NONBLOCK: a FIFO put where a file should be must not hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  // Asking the descriptor, not the path, means the file checked is the file read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (whole && static_cast<uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return fail("larger than " + std::to_string(limit) + " bytes");
  }
  std::string data;
  data.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), limit)));
  char buffer[65536];
  while (data.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - data.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close() may change errno, so the reason is saved first.
      const int saved = errno;
      ::close(fd);
      return fail(std::strerror(saved));
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  // The loop stops at the limit without seeing the end of the file, so one more byte is tried:
  // with a limit of 10, a 10-byte file passes and an 11-byte one fails.
  if (whole && data.size() >= limit) {
    // It grew while being read: still too large.
    char extra;
    if (::read(fd, &extra, 1) > 0) {
      ::close(fd);
      return fail("larger than " + std::to_string(limit) + " bytes");
    }
  }
  ::close(fd);
  return data;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error,
                                         size_t maxBytes) {
  return readRegular(path, maxBytes, true, error);
}

std::optional<std::string> readFileStart(const std::string& path, size_t count,
                                         std::string* error) {
  return readRegular(path, count, false, error);
}

}  // namespace pk
