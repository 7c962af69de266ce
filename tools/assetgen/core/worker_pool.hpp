// A fixed set of worker threads that run the asset groups, and inside a group the items of
// a parallelFor. Tasks are plain closures; errors are the caller's business (tasks catch).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();  // runs what is queued, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> task);
  // Queued ahead of everything waiting: the items of a group already running (parallelFor)
  // go before groups not yet started, so a big group's pictures spread over the free threads
  // instead of waiting behind the queue while its own thread draws them one by one.
  void submitFirst(std::function<void()> task);
  // Blocks until the queue is empty and no task is running.
  void waitIdle();
  unsigned size() const { return static_cast<unsigned>(threads_.size()); }

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace assetgen
