// The worker that reads and premultiplies pictures ahead of the frame that draws them.
#include "engine/render/picture_preparer.hpp"

#include "engine/render/image_data.hpp"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pk {

bool PicturePreparer::available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

PicturePreparer::PicturePreparer() {
  if (available()) worker_ = std::thread([this] { run(); });
}

PicturePreparer::~PicturePreparer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    // Pictures never started are as they were: a later frame reads them itself.
    for (const auto& image : queue_) {
      image->preparing.store(false, std::memory_order_release);
      image->preparing.notify_all();
    }
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  done_.clear();
}

void PicturePreparer::prepare(const std::shared_ptr<ImageData>& image) {
  if (!worker_.joinable() || !image || image->hasPremultiplied() ||
      image->preparing.load(std::memory_order_acquire)) {
    return;
  }
  image->preparing.store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(image);
  }
  wake_.notify_one();
}

int PicturePreparer::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(queue_.size()) + (busy_ ? 1 : 0);
}

void PicturePreparer::collect() {
  std::deque<std::shared_ptr<ImageData>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(done_);
  }
}

void PicturePreparer::run() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // Below the frames: on a machine with two cores the drawing threads take both while a frame
  // is drawn, and a copy read a few frames later shows no difference, while a frame drawn
  // late does. (Linux gives each thread a niceness of its own.)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    // The newest first: the pictures on screen now, not those of a screen left before its
    // copies were all read.
    std::shared_ptr<ImageData> image = std::move(queue_.back());
    queue_.pop_back();
    // Nobody else holds it: its picture is gone, and nothing can ask for this copy again.
    const bool wanted = image.use_count() > 1;
    busy_ = wanted;
    lock.unlock();
    // Reads the file when its pixels are still to be read, then premultiplies: the work the
    // frame would otherwise do the first time it draws the picture.
    if (wanted) image->premultipliedPixels();
    image->preparing.store(false, std::memory_order_release);
    image->preparing.notify_all();  // an off-screen frame may wait for it
    lock.lock();
    done_.push_back(std::move(image));
    busy_ = false;
  }
}

}  // namespace pk
