// Sound effects and music: load by asset path, play on a channel, stop, volume. Two backends
// share this interface: SDL_mixer on a real audio device, and a null backend for headless runs
// and tests. Both record every play that became audible and every stop, on the virtual clock,
// so tests and the automation driver can see what the player would have heard.
//
// Channels: 0..kChannels-1 hold effects (Mix_Chunk). Channels 0..kReservedChannels-1 are used
// only when asked for by number; "any channel" takes a free one from the rest, and when all
// are busy the oldest of those is cut. Streams (music) play on Mix_Music, reported as channel
// kMusicChannel, so no burst of effects can ever silence the music; one stream plays at a time
// and a new one replaces the old.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pk {

class Console;

// A loaded sound or stream. Empty when the file was missing or could not be decoded; playing
// an empty handle is silent and records nothing. Valid only with the Audio that loaded it.
class SoundHandle {
 public:
  SoundHandle() = default;
  bool empty() const { return id_ == 0; }
  explicit operator bool() const { return id_ != 0; }
  bool isStream() const { return stream_; }
  const std::string& path() const { return path_; }
  int id() const { return id_; }

 private:
  friend class Audio;
  SoundHandle(int id, bool stream, std::string path)
      : id_(id), stream_(stream), path_(std::move(path)) {}
  int id_ = 0;
  bool stream_ = false;
  std::string path_;
};

struct PlayOptions {
  int loops = 0;     // 0 once, N extra times (N+1 in all), -1 for ever
  int channel = -1;  // -1 any free channel, or 0..kChannels-1
  // This play's loudness as a share of its channel's volume (0..1); a later play on the
  // channel at 1 hears the channel's own volume again. Streams ignore it.
  float volume = 1;
};

// One recorded play or stop. A play has `path`; a stop has `all` or `channel`.
struct AudioEvent {
  enum class Kind { Play, Stop };
  double t = 0;  // virtual milliseconds
  Kind kind = Kind::Play;
  std::string path;  // play: the asset path as loaded
  int loops = 0;     // play: as asked
  int channel = -1;  // play: where it plays; stop: the channel (when not all)
  bool all = false;  // stop: stopAll()
  float volume = 1;  // play: the share of the channel's volume asked for
};

class Audio {
 public:
  using TimeSource = std::function<double()>;

  static constexpr int kChannels = 32;
  static constexpr int kReservedChannels = 16;
  static constexpr int kMusicChannel = kChannels;  // where streams report to play
  static constexpr int kAllChannels = -1;

  // The SDL_mixer backend when `headless` is false and a device opens; otherwise the null
  // backend (with a console line saying why when the device failed). `assetRoot` is the
  // folder that relative paths are read from; `now` gives virtual milliseconds.
  static std::unique_ptr<Audio> create(bool headless, std::string assetRoot, Console& console,
                                       TimeSource now);

  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  virtual const char* backendName() const = 0;

  // Loads once per path (later calls return the same handle). `path` is relative to the asset
  // root; absolute paths and ".." are refused. A missing or undecodable file gives an empty
  // handle and the console line "missing asset: " + path, once per path in the run.
  SoundHandle loadSound(const std::string& path);
  SoundHandle loadStream(const std::string& path);

  // Starts playing; returns the channel, or -1 when nothing became audible (empty handle,
  // channel out of range, device refused). A play on a busy channel cuts what played there.
  // A stream always plays on kMusicChannel, whatever options.channel says.
  int play(const SoundHandle& sound, PlayOptions options = {});
  // Stops one channel (kMusicChannel stops the stream) or everything.
  void stop(int channel);
  void stopAll();
  // 0..1 (clamped) for one channel, kMusicChannel, or kAllChannels for every channel and the
  // stream. The volume of a channel stays until changed.
  void setVolume(int channel, float volume);
  float volume(int channel) const;
  bool isPlaying(int channel) const;

  // How many recent events the history keeps at least (it holds at most twice as many).
  static constexpr size_t kHistoryEvents = 1000;
  // From now on every event is kept until takeEvents() hands it out (the first call also
  // hands out the history before it); until then (the normal program) only the bounded
  // history is kept. takeEvents() starts this too.
  void keepUnread();
  // Events since the last call, oldest first (the automation driver drains them).
  std::vector<AudioEvent> takeEvents();
  // The most recent events, oldest first: at least the last kHistoryEvents (all of a short
  // run), for tests.
  const std::vector<AudioEvent>& allEvents() const { return history_; }

  const std::string& assetRoot() const { return assetRoot_; }

  // True when SDL_mixer decodes the file (as a whole sound, or as a stream). Opens the mixer
  // on the dummy driver for the check when no mixer is open. For tests of the asset tree.
  static bool decodes(const std::string& fullPath, bool stream = false);

 protected:
  Audio(std::string assetRoot, Console& console, TimeSource now);

  // --- backend hooks; `id` is the handle id, `fullPath` the file on disk ---
  virtual bool loadData(int id, const std::string& fullPath, bool stream) = 0;
  // Returns the channel that plays, or -1. `channel` is -1 or a valid effect channel.
  virtual int startChunk(int id, int loops, int channel) = 0;
  virtual bool startStream(int id, int loops) = 0;
  virtual void haltChannel(int channel) = 0;  // channel may be kMusicChannel
  virtual void haltAll() = 0;
  virtual void applyVolume(int channel, float volume) = 0;  // channel may be kMusicChannel
  virtual bool channelBusy(int channel) const = 0;

  double now() const { return now_ ? now_() : 0.0; }
  Console& console() { return console_; }

 private:
  SoundHandle load(const std::string& path, bool stream);
  void record(AudioEvent event);

  std::string assetRoot_;
  Console& console_;
  TimeSource now_;
  int nextId_ = 1;
  std::unordered_map<std::string, SoundHandle> sounds_;  // "s:" / "m:" + path
  std::vector<float> volumes_ = std::vector<float>(kChannels + 1, 1.0f);
  std::vector<bool> scaled_ = std::vector<bool>(kChannels, false);  // last play below 1
  std::vector<AudioEvent> pending_;
  std::vector<AudioEvent> history_;
  bool reading_ = false;
};

}  // namespace pk
