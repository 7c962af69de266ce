// The console: every diagnostic line of the app goes here. Lines are written to standard
// error as they are printed; the most recent ones are kept in a bounded history, and a reader
// (the automation driver) gets every line printed between two of its reads, so a long run
// keeps only what somebody is still to read.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace pk {

class Console {
 public:
  // How many recent lines the history keeps at least (it holds at most twice as many).
  static constexpr size_t kHistoryLines = 1000;

  // Prints one line (no trailing newline needed). Thread-safe, but the engine is one thread.
  void print(const std::string& line);
  // Prints the line only the first time this exact line is asked for in the run.
  void printOnce(const std::string& line);
  // From now on, every line is kept until take() hands it out; the lines still in the history
  // are handed out by the first take(). Until then (the normal program) nothing but the
  // history is kept. take() starts this too.
  void keepUnread();
  // Lines printed since the last call to take() (the first time: since keepUnread(), with the
  // history before it), oldest first.
  std::vector<std::string> take();
  // The most recent lines, oldest first: at least the last kHistoryLines (all of a short run).
  const std::vector<std::string>& all() const { return history_; }
  // Silences standard error (the lines are still kept); tests use it to keep logs short.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  void startReading();

  std::mutex mutex_;
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  std::set<std::string> once_;
  bool reading_ = false;
  bool echo_ = true;
};

// Appends `item` to a bounded history: past 2 * `keep` items, all but the last `keep` go, so
// an append costs O(1) on average and the history never holds more than 2 * `keep`.
template <class T>
void appendBounded(std::vector<T>& history, T item, size_t keep) {
  if (history.size() >= 2 * keep) {
    history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(keep - 1));
  }
  history.push_back(std::move(item));
}

}  // namespace pk
