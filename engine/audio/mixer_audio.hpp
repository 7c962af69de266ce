// The audio backend on a real device: effects as Mix_Chunk on 32 mixing channels, music as
// Mix_Music. It owns the SDL audio subsystem while it lives.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pk {

class MixerAudio : public Audio {
 public:
  // Opens the device; nullptr (and the reason in `error`) when it cannot.
  static std::unique_ptr<MixerAudio> open(std::string assetRoot, Console& console, TimeSource now,
                                          std::string* error);
  ~MixerAudio() override;

  const char* backendName() const override { return "sdl_mixer"; }

 protected:
  bool loadData(int id, const std::string& fullPath, bool stream) override;
  int startChunk(int id, int loops, int channel) override;
  bool startStream(int id, int loops) override;
  void haltChannel(int channel) override;
  void haltAll() override;
  void applyVolume(int channel, float volume) override;
  bool channelBusy(int channel) const override;

 private:
  MixerAudio(std::string assetRoot, Console& console, TimeSource now);

  std::unordered_map<int, Mix_Chunk*> chunks_;
  std::unordered_map<int, Mix_Music*> streams_;
};

}  // namespace pk
