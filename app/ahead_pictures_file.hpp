// Keeps each screen's read-ahead list (the pictures it asked for while it opened) across
// runs, so the first visit of a run reads its pictures ahead too. The lists live in the data
// folder as a file of their own, saved atomically by the preference store; a damaged,
// foreign or stale file is ignored with a console line and replaced at the next save.
#pragma once

#include <string>

namespace pk {
class Engine;
}

namespace pimka {

class AheadPicturesFile {
 public:
  // The preference category (and so the file name, <dataDir>/ahead-pictures.json).
  static constexpr const char* kCategory = "ahead-pictures";
  static constexpr int kVersion = 1;
  // Texts longer than this are not read (and lists that would make one are not written).
  static constexpr size_t kMaxBytes = size_t{512} << 10;

  // `build` names the program whose lists these are: a file written by another is stale.
  AheadPicturesFile(pk::Engine& engine, std::string build);
  ~AheadPicturesFile();
  AheadPicturesFile(const AheadPicturesFile&) = delete;
  AheadPicturesFile& operator=(const AheadPicturesFile&) = delete;

  // Reads the lists into the scene manager and writes them down whenever one changes. Does
  // nothing where nothing is read ahead (no threads, PIMKA_READ_AHEAD=0): the file is then
  // neither read nor written. Call once the screens are registered.
  void attach();
  // Writes the lists now (false when the store could not).
  bool save();
  int saves() const { return saves_; }

 private:
  void load();

  pk::Engine& engine_;
  std::string build_;
  int saves_ = 0;
};

}  // namespace pimka
