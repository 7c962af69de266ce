// A virtual X display for running real windows where there is no screen: starts Xvfb (when it
// is installed) on a free display number, points DISPLAY at it, and stops it again. Used by the
// window benchmark and by the test that compares a window's frame with an off-screen one, so
// it is all in this header.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pimka::bench {

class VirtualDisplay {
 public:
  // Starts Xvfb with one screen of `width` x `height`. Without Xvfb, `useExisting` takes the
  // DISPLAY already set (a desktop), else the display is not available and why() says so.
  explicit VirtualDisplay(bool useExisting = false, int width = 1920, int height = 1080) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) {
      const char* existing = std::getenv("DISPLAY");
      if (useExisting && existing && *existing) {
        name_ = existing;
        return;
      }
      why_ = "Xvfb is not installed (Debian package xvfb)";
      return;
    }
    start(xvfb, width, height);
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (pid_ > 0) {
      if (hadDisplay_) {
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
      } else {
        unsetenv("DISPLAY");
      }
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return !name_.empty(); }
  // ":N" (DISPLAY is set to it while this object lives).
  const std::string& name() const { return name_; }
  bool started() const { return pid_ > 0; }
  const std::string& why() const { return why_; }

 private:
  static std::string findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size()) {
      size_t to = dirs.find(':', from);
      if (to == std::string::npos) to = dirs.size();
      const std::string candidate = dirs.substr(from, to - from) + "/" + program;
      if (to > from && access(candidate.c_str(), X_OK) == 0) return candidate;
      from = to + 1;
    }
    return "";
  }

  void start(const std::string& xvfb, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "no pipe for Xvfb";
      return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      why_ = "could not start Xvfb";
      return;
    }
    if (pid == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      // Xvfb picks a free display number and writes it to the pipe once it is ready. Without
      // -noreset it restarts when its last window closes and refuses the next one meanwhile.
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pid_ = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // Up to 10 s for the server to come up (a loaded machine).
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start";
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return;
    }
    if (const char* old = std::getenv("DISPLAY")) {
      hadDisplay_ = true;
      oldDisplay_ = old;
    }
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
  }

  pid_t pid_ = -1;
  std::string name_, why_, oldDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace pimka::bench
