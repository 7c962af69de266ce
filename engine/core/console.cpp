// The console: echo to standard error, keep for the automation driver.
#include "engine/core/console.hpp"

#include <cstdio>

namespace pk {

void Console::print(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (echo_) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  }
  pending_.push_back(line);
  all_.push_back(line);
}

void Console::printOnce(const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!once_.insert(line).second) return;
  }
  print(line);
}

std::vector<std::string> Console::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace pk
