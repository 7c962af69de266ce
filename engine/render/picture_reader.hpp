// Reads pictures ahead of the screen that will ask for them: a worker thread decodes the files
// of a list (and makes them ready to draw) while the screen before it is still on show, so the
// new screen's create finds them done. A picture asked for before the worker got to it is
// read by the asker instead, and one the worker is reading is waited for: never read twice.
// Double-density copies of the pictures it read are made ready after every picture of the
// list has been read, with the copy's `preparing` flag up meanwhile (a window's frame draws
// the picture itself until it is down; an off-screen frame waits). Without threads it reads
// nothing ahead.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pk {

struct ImageData;

class PictureReader {
 public:
  // What to read: the file, and what the screen made of it when it was last shown.
  struct Job {
    std::string path;
    std::string group;          // what it is read for (a screen's name)
    bool dense = false;         // the screen is dense: attach the double-density copy
    bool premultiply = false;   // the picture's premultiplied pixels were made
    bool prepareDense = false;  // its double-density copy's were
  };
  // `read` makes a picture from a job (null for a file that cannot be read); it runs on the
  // worker, or on the asking thread when it asks first, and must be safe on either.
  using Read = std::function<std::shared_ptr<ImageData>(const Job&)>;

  explicit PictureReader(Read read);
  // Waits for the picture being read; those still queued are dropped.
  ~PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  static bool available();

  // Queues the jobs not queued, being read or read already (main thread). The worker takes
  // the last queued first: the screen asks for its pictures in the order of the list, so the
  // two meet in the middle when the screen asks before the worker is done.
  void read(std::vector<Job> jobs);
  // What became of `path`: nullopt when it was never queued (or was taken already); a job
  // still queued is taken off the queue and read here; one being read is waited for. The
  // picture may be null (the file could not be read).
  std::optional<std::shared_ptr<ImageData>> take(const std::string& path);
  // The pictures read at least `age` ago that nobody has taken, handed over (main thread):
  // the last reference to a picture is never dropped on the worker.
  std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> takeFinished(
      std::chrono::steady_clock::duration age = {});
  // What `group` no longer needs once it has asked for what it wanted: the pictures read for
  // it that it did not take, handed over, and its jobs not yet started, dropped.
  std::vector<std::pair<std::string, std::shared_ptr<ImageData>>> endGroup(
      const std::string& group);
  // Jobs queued or being read now, copies still to be made ready included.
  int waiting() const;

 private:
  void run();

  Read read_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job came, or stop
  std::condition_variable done_;  // the asker: the job it waits for is done
  std::deque<Job> queue_;
  std::string busy_;  // the path being read on the worker ("" when none)
  struct Finished {
    std::shared_ptr<ImageData> data;
    std::chrono::steady_clock::time_point at;
    std::string group;
  };
  std::map<std::string, Finished> finished_;
  std::deque<std::shared_ptr<ImageData>> denseQueue_;  // copies to make ready, oldest first
  bool denseBusy_ = false;
  std::vector<std::shared_ptr<ImageData>> denseDone_;  // let go on the main thread
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace pk
