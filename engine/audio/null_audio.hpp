// The audio backend of headless runs and tests: nothing is heard, but every channel keeps the
// sound on it and when it ends on the virtual clock (from the file's length), so isPlaying()
// answers as a device would, run after run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.hpp"

namespace pk {

class NullAudio : public Audio {
 public:
  NullAudio(std::string assetRoot, Console& console, TimeSource now);

  const char* backendName() const override { return "null"; }

  // What plays on a channel (kMusicChannel included): the handle id, 0 for nothing.
  int soundOn(int channel) const;

 protected:
  bool loadData(int id, const std::string& fullPath, bool stream) override;
  int startChunk(int id, int loops, int channel) override;
  bool startStream(int id, int loops) override;
  void haltChannel(int channel) override;
  void haltAll() override;
  void applyVolume(int, float) override {}
  bool channelBusy(int channel) const override;

 private:
  struct Playing {
    int id = 0;
    double startedAt = 0;
    double endsAt = 0;  // virtual ms; infinity for ever
  };
  void begin(int channel, int id, int loops);

  std::unordered_map<int, double> lengthMs_;  // handle id -> length of one pass
  std::vector<Playing> channels_ = std::vector<Playing>(kChannels + 1);
};

}  // namespace pk
