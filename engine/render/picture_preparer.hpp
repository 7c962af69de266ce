// Makes pictures ready to draw on a worker thread (reads their file, premultiplies them), so a
// window's frame never waits for a double-density copy it needs for the first time: until the
// copy is ready the frame draws the picture itself, a frame or two later the copy. Off-screen
// frames (tests, scripts, screenshots) never use it: they draw the copy at once, as before.
// Without threads (a browser build without them) it prepares nothing and says so.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace pk {

struct ImageData;

class PicturePreparer {
 public:
  PicturePreparer();
  // Waits for the picture being prepared; those still queued are left as they were.
  ~PicturePreparer();
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;

  // False where there are no threads: then nothing is ever queued.
  static bool available();

  // Queues `image` (main thread only). Its `preparing` flag is up until its premultiplied
  // pixels are made; while it is up the main thread must not touch the picture's pixels.
  // A picture already queued or ready is not queued again. The last queued is prepared first,
  // and one that nobody else holds any more when its turn comes is dropped unprepared.
  void prepare(const std::shared_ptr<ImageData>& image);
  // Pictures queued or being prepared now.
  int waiting() const;
  // Lets go of the pictures prepared since the last call (main thread, once a frame): the
  // last reference to a picture is never dropped on the worker.
  void collect();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ImageData>> queue_;
  std::deque<std::shared_ptr<ImageData>> done_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace pk
