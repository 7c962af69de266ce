// The PNG is encoded in memory first, then written with plain POSIX calls whose every
// result is checked (a buffered library write can lose a full disk at its close).
#include "engine/automation/screenshot_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/render/renderer.hpp"

namespace pk {
namespace {

// A growing memory buffer as an SDL stream, for the PNG encoder to write into.
struct Buffer {
  std::string bytes;
  size_t pos = 0;
};

Buffer& bufferOf(SDL_RWops* rw) {
  return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 bufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(bufferOf(rw).bytes.size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Buffer& b = bufferOf(rw);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.pos)
                                        : static_cast<Sint64>(b.bytes.size());
  const Sint64 to = base + offset;
  if (to < 0) return -1;
  b.pos = static_cast<size_t>(to);
  return to;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Buffer& b = bufferOf(rw);
  const size_t n = size * count;
  if (b.pos + n > b.bytes.size()) b.bytes.resize(b.pos + n);
  std::memcpy(b.bytes.data() + b.pos, data, n);
  b.pos += n;
  return count;
}

int bufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool encodePng(SDL_Surface* surface, std::string& out) {
  Buffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return false;
  rw->size = bufferSize;
  rw->seek = bufferSeek;
  rw->read = bufferRead;
  rw->write = bufferWrite;
  rw->close = bufferClose;
  rw->hidden.unknown.data1 = &buffer;
  const bool ok = IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
  if (ok) out = std::move(buffer.bytes);
  return ok && !out.empty();
}

std::string systemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

std::string writeScreenshot(Renderer& renderer, DisplayObject& root, const std::string& path) {
  if (path.find('\0') != std::string::npos) return "the path holds a NUL character";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return path + " is not a regular file";
  }
  SDL_Surface* frame = renderer.capture(root);
  if (frame == nullptr) return std::string("could not render the frame: ") + SDL_GetError();
  std::string png;
  const bool encoded = encodePng(frame, png);
  SDL_FreeSurface(frame);
  if (!encoded) return std::string("could not encode the picture: ") + SDL_GetError();

  // O_NONBLOCK: a FIFO swapped in since the check must not hang the run.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return systemError("could not create " + path);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return path + " is not a regular file";
  }
  const char* p = png.data();
  size_t left = png.size();
  std::string failure;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = systemError("could not write " + path);
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (failure.empty() && ::fsync(fd) != 0) failure = systemError("could not write " + path);
  if (::close(fd) != 0 && failure.empty()) failure = systemError("could not write " + path);
  if (!failure.empty()) ::unlink(path.c_str());  // never a truncated picture left behind
  return failure;
}

}  // namespace pk
