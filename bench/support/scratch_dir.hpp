// A fresh folder under the system's temporary folder for one benchmark run's records, so a
// benchmark never reads or writes the player's own data; removed with everything in it when
// the object goes.
#pragma once

#include <string>

namespace pimka::bench {

class ScratchDir {
 public:
  // Throws std::runtime_error when no folder can be made.
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace pimka::bench
