// The console: echo to standard error, a bounded history, and the unread lines of a reader.
#include "engine/core/console.hpp"

#include <cstdio>

namespace pk {

void Console::print(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (echo_) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  }
  if (reading_) pending_.push_back(line);
  appendBounded(history_, line, kHistoryLines);
}

void Console::printOnce(const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!once_.insert(line).second) return;
  }
  print(line);
}

void Console::startReading() {
  if (reading_) return;
  reading_ = true;
  pending_ = history_;
}

void Console::keepUnread() {
  std::lock_guard<std::mutex> lock(mutex_);
  startReading();
}

std::vector<std::string> Console::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  startReading();
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace pk
