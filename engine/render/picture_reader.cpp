// The worker that reads a screen's pictures ahead, and the hand-over of what it read.
#include "engine/render/picture_reader.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/render/image_data.hpp"

namespace pk {

bool PictureReader::available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

PictureReader::PictureReader(Read read) : read_(std::move(read)) {
#ifdef __GLIBC__
  // The pictures read here are let go on the main thread, and the scene manager hands their
  // pages back with malloc_trim; from a worker's arena of its own they came back only in part
  // (30 MB more resident at 2560 x 1440 after a round of every screen). One arena for the
  // process: its other threads hardly allocate.
  mallopt(M_ARENA_MAX, 1);
#endif
  if (available()) worker_ = std::thread([this] { run(); });
}

PictureReader::~PictureReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
    // Copies never started are as they were: a later frame makes them ready itself.
    for (const auto& dense : denseQueue_) {
      dense->preparing.store(false, std::memory_order_release);
      dense->preparing.notify_all();
    }
    denseQueue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  finished_.clear();
  denseDone_.clear();
}

void PictureReader::read(std::vector<Job> jobs) {
  if (!worker_.joinable() || jobs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Job& job : jobs) {
      if (job.path.empty() || job.path == busy_ || finished_.count(job.path) ||
          std::any_of(queue_.begin(), queue_.end(),
                      [&](const Job& q) { return q.path == job.path; })) {
        continue;
      }
      queue_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

std::optional<std::shared_ptr<ImageData>> PictureReader::take(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ != path; });
  if (auto it = finished_.find(path); it != finished_.end()) {
    std::shared_ptr<ImageData> data = std::move(it->second.data);
    finished_.erase(it);
    return data;
  }
  auto it =
      std::find_if(queue_.begin(), queue_.end(), [&](const Job& q) { return q.path == path; });
  if (it == queue_.end()) return std::nullopt;
  const Job job = std::move(*it);
  queue_.erase(it);
  lock.unlock();
  // Its copy is left to the frame that first draws it, as when nothing is read ahead: only a
  // running worker ever raises a copy's flag, so nothing waits for a worker that never came
  // (a browser's thread starts only once the page's main loop has given it a turn).
  return read_(job);
}

std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> PictureReader::takeFinished(
    std::chrono::steady_clock::duration age) {
  const auto before = std::chrono::steady_clock::now() - age;
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> out;
  for (auto it = finished_.begin(); it != finished_.end();) {
    if (it->second.at > before) {
      ++it;
      continue;
    }
    out.emplace_back(it->first, std::move(it->second.data));
    it = finished_.erase(it);
  }
  denseDone_.clear();
  return out;
}

std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> PictureReader::endGroup(
    const std::string& group) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(queue_, [&](const Job& q) { return q.group == group; });
  std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> out;
  for (auto it = finished_.begin(); it != finished_.end();) {
    if (it->second.group != group) {
      ++it;
      continue;
    }
    out.emplace_back(it->first, std::move(it->second.data));
    it = finished_.erase(it);
  }
  return out;
}

int PictureReader::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(queue_.size() + denseQueue_.size()) + (busy_.empty() ? 0 : 1) +
         (denseBusy_ ? 1 : 0);
}

void PictureReader::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty() || !denseQueue_.empty(); });
    if (stop_) return;
    if (queue_.empty()) {
      // Every picture asked for is read: now the copies, the work of their first frame.
      std::shared_ptr<ImageData> dense = std::move(denseQueue_.front());
      denseQueue_.pop_front();
      denseBusy_ = true;
      lock.unlock();
      dense->premultipliedPixels();
      dense->preparing.store(false, std::memory_order_release);
      dense->preparing.notify_all();
      lock.lock();
      denseDone_.push_back(std::move(dense));
      denseBusy_ = false;
      continue;
    }
    const Job job = std::move(queue_.back());
    queue_.pop_back();
    busy_ = job.path;
    lock.unlock();
    std::shared_ptr<ImageData> data = read_(job);
    // Flagged before the picture is handed over: from then on only this worker touches the
    // copy's pixels until the flag is down.
    const bool dense = job.prepareDense && data && data->dense && !data->dense->hasPremultiplied();
    if (dense) data->dense->preparing.store(true, std::memory_order_release);
    lock.lock();
    if (dense) denseQueue_.push_back(data->dense);
    finished_[job.path] = {std::move(data), std::chrono::steady_clock::now(), job.group};
    busy_.clear();
    done_.notify_all();
  }
}

}  // namespace pk
