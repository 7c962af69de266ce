// Worker threads of the asset generator (see worker_pool.hpp).
#include "core/worker_pool.hpp"

namespace assetgen {

WorkerPool::WorkerPool(unsigned threads) {
  // With no worker, queued tasks would never run and waitIdle would block for good.
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker between its check and its sleep cannot miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::submitFirst(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_front(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::waitIdle() {
  std::unique_lock lock(mutex_);
  // A task counts itself as running, so a call from inside one would never return.
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      task = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock as the pop, or waitIdle could see an empty queue before this
      // task has run.
      ++running_;
    }
    // Run unlocked, so the task can submit more; an exception escaping it would end the program.
    task();
    {
      std::lock_guard lock(mutex_);
      --running_;
      if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace assetgen
