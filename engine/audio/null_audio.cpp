// The silent backend: channels keep their sound until its length has passed on the virtual
// clock, so a headless run hears "the same" as a device, every time.
#include "engine/audio/null_audio.hpp"

#include <limits>

#include "engine/audio/sound_length.hpp"

namespace pk {

NullAudio::NullAudio(std::string assetRoot, Console& console, TimeSource now)
    : Audio(std::move(assetRoot), console, std::move(now)) {}

bool NullAudio::loadData(int id, const std::string& fullPath, bool) {
  const auto length = soundLengthMs(fullPath);
  if (!length) return false;
  lengthMs_[id] = *length;
  return true;
}

void NullAudio::begin(int channel, int id, int loops) {
  Playing& p = channels_[static_cast<size_t>(channel)];
  p.id = id;
  p.startedAt = now();
  p.endsAt = loops < 0 ? std::numeric_limits<double>::infinity()
                       : p.startedAt + lengthMs_[id] * (loops + 1);
}

int NullAudio::startChunk(int id, int loops, int channel) {
  if (channel < 0) {
    // A free channel of the shared pool, else the one that has played longest.
    int oldest = kReservedChannels;
    for (int c = kReservedChannels; c < kChannels; ++c) {
      if (!channelBusy(c)) {
        channel = c;
        break;
      }
      if (channels_[static_cast<size_t>(c)].startedAt <
          channels_[static_cast<size_t>(oldest)].startedAt) {
        oldest = c;
      }
    }
    if (channel < 0) channel = oldest;
  }
  begin(channel, id, loops);
  return channel;
}

bool NullAudio::startStream(int id, int loops) {
  begin(kMusicChannel, id, loops);
  return true;
}

void NullAudio::haltChannel(int channel) {
  channels_[static_cast<size_t>(channel)] = Playing{};
}

void NullAudio::haltAll() {
  for (auto& p : channels_) p = Playing{};
}

bool NullAudio::channelBusy(int channel) const {
  const Playing& p = channels_[static_cast<size_t>(channel)];
  return p.id != 0 && now() < p.endsAt;
}

int NullAudio::soundOn(int channel) const {
  if (channel < 0 || channel > kMusicChannel) return 0;
  return channelBusy(channel) ? channels_[static_cast<size_t>(channel)].id : 0;
}

}  // namespace pk
