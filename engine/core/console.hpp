// The console: every diagnostic line of the app goes here. Lines are written to standard
// error as they are printed and kept so the automation driver can hand them out.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace pk {

class Console {
 public:
  // Prints one line (no trailing newline needed). Thread-safe, but the engine is one thread.
  void print(const std::string& line);
  // Prints the line only the first time this exact line is asked for in the run.
  void printOnce(const std::string& line);
  // Lines printed since the last call to take(), oldest first.
  std::vector<std::string> take();
  // Every line of the run, for tests.
  const std::vector<std::string>& all() const { return all_; }
  // Silences standard error (the lines are still kept); tests use it to keep logs short.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::mutex mutex_;
  std::vector<std::string> pending_;
  std::vector<std::string> all_;
  std::set<std::string> once_;
  bool echo_ = true;
};

}  // namespace pk
