// Audio: what the null backend records and when it says a channel is busy (on the virtual
// clock), the SDL_mixer backend on the dummy driver, and file lengths read from headers.
#include "engine/audio/audio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/mixer_audio.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/audio/sound_length.hpp"
#include "engine/core/console.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Low byte first, as RIFF files need, whatever the byte order of the host. The sample
// uint16_t(-3000) is 0xF448 and goes out as 48 F4.
void put16(std::ofstream& out, uint16_t v) {
  out.put(char(v & 0xFF)).put(char(v >> 8));
}
// Little-endian too: byte i is bits 8*i and up, so 8000 (0x1F40) is written 40 1F 00 00.
void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of `ms` milliseconds at 8000 Hz: a quiet square wave.
void writeWav(const fs::path& path, int ms) {
  // 8000 Hz is 8 samples per millisecond, so 1000 ms gives 8000 samples and 16000 bytes of data.
  const uint32_t samples = 8 * static_cast<uint32_t>(ms);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size counts what follows its own field: 36 bytes of headers plus the two bytes of
  // each sample. It must agree with the data size written below.
  put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);      // PCM
  put16(out, 1);      // mono
  put32(out, 8000);   // sample rate
  put32(out, 16000);  // byte rate
  put16(out, 2);      // block align
  put16(out, 16);     // bits
  out.write("data", 4);
  put32(out, samples * 2);
  // The sign flips every 20 samples, so one period is 40 samples, a 200 Hz tone. Negative values
  // are cast to their two's complement bits, as put16 takes unsigned numbers.
  for (uint32_t i = 0; i < samples; ++i) put16(out, (i / 20) % 2 ? 3000 : uint16_t(-3000));
}

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, without padding: 417 bytes, 1152 samples.
void writeMp3Frames(const fs::path& path, int frames, bool id3 = false, bool infoFrame = false,
                    uint32_t infoCount = 0, int delay = -1, int padding = 0) {
  std::ofstream out(path, std::ios::binary);
  if (id3) {
    // The last byte is the tag's size without these 10 header bytes. It must equal the 20 bytes of
    // filler written next, or a reader would look for the first frame in the wrong place.
    const char tag[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    out.write(tag, 10);
    out.write(std::string(20, '\0').data(), 20);
  }
  // Each frame starts as zeros, which also clears its side information; the header bytes then fix
  // the format. 144 * 128000 / 44100 rounds down to the 417 bytes used here.
  auto frame = [&](bool info) {
    std::string f(417, '\0');
    f[0] = char(0xFF);
    f[1] = char(0xFB);
    f[2] = char(0x90);
    f[3] = char(0x00);  // stereo
    if (info) {
      // The Info mark sits after the 4-byte header and the 32 bytes of side information of an
      // MPEG-1 stereo frame. A mono header would move this offset.
      f.replace(4 + 32, 4, "Info");
      f[4 + 32 + 7] = 1;  // frame count present
      // The count is big-endian, unlike the WAV fields: 40 is written 00 00 00 28. It need not
      // match the number of frames that follow, which lets a test tell which of the two was used.
      for (int i = 0; i < 4; ++i) f[4 + 32 + 8 + i] = char((infoCount >> (24 - 8 * i)) & 0xFF);
      if (delay >= 0) {  // the encoder's tag: 12 bits of delay, 12 of padding
        // The encoder's tag comes straight after the frame count because the flags announce no
        // other optional field. Setting more flags would push it further on.
        const size_t lame = 4 + 32 + 12;
        f.replace(lame, 9, "LAME3.100");
        // Two 12-bit numbers share three bytes. Delay 576 (0x240) and padding 1000 (0x3E8) become
        // 24 03 E8, the middle byte holding the low four bits of one and the high four of the
        // other.
        f[lame + 21] = char(delay >> 4);
        f[lame + 22] = char(((delay & 0x0F) << 4) | (padding >> 8));
        f[lame + 23] = char(padding & 0xFF);
      }
    }
    out.write(f.data(), static_cast<std::streamsize>(f.size()));
  };
  // The info frame goes before the sound frames and is not part of `frames`.
  if (infoFrame) frame(true);
  for (int i = 0; i < frames; ++i) frame(false);
}

// Gives each test its own directory of small sounds and a clock it moves by hand. Time stands
// still until a test assigns now_, so the exact millisecond at which a sound ends can be checked
// without waiting.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate
    // directories. What an earlier run left under the same name is removed before the files are
    // written.
    root_ = fs::temp_directory_path() /
            ("pimka-audio-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "mp3");
    writeWav(root_ / "mp3" / "pop.wav", 1000);
    writeWav(root_ / "mp3" / "click.wav", 250);
    writeWav(root_ / "mp3" / "tune.wav", 2000);
    // The extension says WAV but the content is text, so loading has to fail on the content.
    std::ofstream(root_ / "mp3" / "broken.wav") << "not a sound at all";
    console_.setEcho(false);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The clock lambda holds `this` and reads now_ at each call, so later assignments are seen. The
  // backend must not outlive the fixture.
  NullAudio makeNull() {
    return NullAudio(root_.string(), console_, [this] { return now_; });
  }

  fs::path root_;
  Console console_;
  // Virtual time in milliseconds; events carry it as their `t`.
  double now_ = 0;
};

// One play of the 1000 ms pop sound. The options are given as loops, then channel, and loops
// counts the repeats after the first pass.
struct PlayCase {
  const char* name;
  PlayOptions options;
  int channel;            // where it must play (-2: any shared channel)
  double stillPlayingAt;  // ms after the start
  double silentAt;        // ms after the start; negative = never
};

TEST_F(AudioTest, NullBackendRecordsPlaysAndKnowsWhenTheyEnd) {
  // Three extra times means four passes: busy at 3999 ms, silent at 4000. The end is exclusive, so
  // a single pass is already over at 1000.
  const PlayCase cases[] = {
      {"once", {0, -1}, -2, 999, 1000},
      {"three extra times", {3, -1}, -2, 3999, 4000},
      {"for ever", {-1, -1}, -2, 1e9, -1},
      {"on channel 9", {0, 9}, 9, 500, 1000},
      {"below -1 is for ever", {-7, 3}, 3, 1e9, -1},
  };
  for (const auto& c : cases) {
    NullAudio audio = makeNull();
    // Starting at 100 rather than 0 shows that the event time and the end of the sound both follow
    // the clock at the moment of the play.
    now_ = 100;
    const SoundHandle pop = audio.loadSound("mp3/pop.wav");
    ASSERT_FALSE(pop.empty());
    const int channel = audio.play(pop, c.options);
    if (c.channel == -2) {
      EXPECT_GE(channel, Audio::kReservedChannels) << c.name;
      EXPECT_LT(channel, Audio::kChannels) << c.name;
    } else {
      EXPECT_EQ(channel, c.channel) << c.name;
    }
    const auto events = audio.takeEvents();
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(events[0].t, 100);
    EXPECT_EQ(events[0].path, "mp3/pop.wav");
    // Any negative loop count is recorded as -1, so the -7 of the last case comes back as -1.
    EXPECT_EQ(events[0].loops, c.options.loops < 0 ? -1 : c.options.loops) << c.name;
    EXPECT_EQ(events[0].channel, channel);
    now_ = 100 + c.stillPlayingAt;
    EXPECT_TRUE(audio.isPlaying(channel)) << c.name;
    if (c.silentAt >= 0) {
      now_ = 100 + c.silentAt;
      EXPECT_FALSE(audio.isPlaying(channel)) << c.name;
    }
    EXPECT_TRUE(audio.takeEvents().empty()) << "events are drained";
  }
}

TEST_F(AudioTest, StopsAreRecordedAndSilenceTheirChannels) {
  NullAudio audio = makeNull();
  const SoundHandle pop = audio.loadSound("mp3/pop.wav");
  const SoundHandle tune = audio.loadStream("mp3/tune.wav");
  const int a = audio.play(pop, {-1, -1});
  const int b = audio.play(pop, {-1, 4});
  const int music = audio.play(tune, {-1, -1});
  // The music has its own channel even though the options ask for none, because the handle came
  // from loadStream.
  EXPECT_EQ(music, Audio::kMusicChannel);
  now_ = 50;
  audio.stop(b);
  EXPECT_TRUE(audio.isPlaying(a));
  EXPECT_FALSE(audio.isPlaying(b));
  EXPECT_TRUE(audio.isPlaying(music));
  now_ = 60;
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_FALSE(audio.isPlaying(music));
  audio.stop(99);  // no such channel: nothing happens, nothing is recorded
  const auto events = audio.takeEvents();
  // Three plays, one stop and one stopAll. Stopping everything is a single event marked `all`, not
  // one per channel.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[3].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(events[3].t, 50);
  EXPECT_EQ(events[3].channel, 4);
  EXPECT_FALSE(events[3].all);
  EXPECT_EQ(events[4].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(events[4].t, 60);
  EXPECT_TRUE(events[4].all);
  // Taking the events does not remove them from the history.
  EXPECT_EQ(audio.allEvents().size(), 5u);
}

// A long session without a reader keeps a bounded history of plays; once a reader has begun,
// every play between two of its reads is kept for it, and handed out once.
TEST_F(AudioTest, PlaysAreKeptBoundedWithoutAReaderAndInFullForOne) {
  constexpr size_t kLimit = Audio::kHistoryEvents;
  NullAudio audio = makeNull();
  const SoundHandle pop = audio.loadSound("mp3/pop.wav");
  // Several times the limit plus a remainder, so the history is trimmed repeatedly and the last
  // trim does not fall on the last play.
  const int plays = static_cast<int>(kLimit) * 5 + 7;
  for (int i = 0; i < plays; ++i) {
    now_ = i;
    audio.play(pop);
    // The history may grow to twice the limit between trims, so this is checked after each play
    // and not just at the end.
    ASSERT_LE(audio.allEvents().size(), 2 * kLimit);
  }
  ASSERT_GE(audio.allEvents().size(), kLimit);
  EXPECT_EQ(audio.allEvents().back().t, plays - 1);
  // The first read also marks the start of reading: from here on, plays are held until they are
  // taken, even beyond the history's bound.
  EXPECT_EQ(audio.takeEvents().size(), audio.allEvents().size()) << "a late reader: the history";

  for (int i = 0; i < plays; ++i) audio.play(pop);
  audio.stopAll();
  const auto read = audio.takeEvents();
  // All the plays since the last read, far more than the history may hold, plus the one stopAll
  // event.
  ASSERT_EQ(read.size(), static_cast<size_t>(plays) + 1);
  EXPECT_TRUE(read.back().all);
  EXPECT_TRUE(audio.takeEvents().empty());
  // Once the reader has taken its events, the history is back within its usual bound.
  EXPECT_LE(audio.allEvents().size(), 2 * kLimit);
}

TEST_F(AudioTest, MissingAndUndecodableSoundsAreSilentUnrecordedAndLoggedOnce) {
  NullAudio audio = makeNull();
  // An absent file, a file that does not decode, a path that climbs out of the root and an
  // absolute path are all answered alike.
  for (const char* path : {"mp3/none.mp3", "mp3/broken.wav", "../outside.wav", "/etc/passwd"}) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const SoundHandle h = audio.loadSound(path);
      EXPECT_TRUE(h.empty()) << path;
      EXPECT_EQ(audio.play(h), -1) << path;
    }
    // Three attempts leave one line. take() also empties the console, so the next path starts with
    // none.
    const auto lines = console_.take();
    EXPECT_EQ(lines, std::vector<std::string>{std::string("missing asset: ") + path});
  }
  EXPECT_EQ(audio.play(SoundHandle{}, {0, 3}), -1);
  EXPECT_FALSE(audio.isPlaying(3));
  EXPECT_TRUE(audio.takeEvents().empty());
}

TEST_F(AudioTest, ABurstOfEffectsNeverSilencesTheMusicOrTheNumberedChannels) {
  NullAudio audio = makeNull();
  const SoundHandle pop = audio.loadSound("mp3/pop.wav");
  const SoundHandle tune = audio.loadStream("mp3/tune.wav");
  ASSERT_EQ(audio.play(tune, {-1, -1}), Audio::kMusicChannel);
  ASSERT_EQ(audio.play(pop, {-1, 9}), 9);
  std::vector<int> first;
  for (int i = 0; i < 40; ++i) {
    // A different start time for each play makes the oldest one unambiguous. All 40 plays fall
    // within 40 ms, so no 1000 ms pop ends by itself and channels have to be cut.
    now_ = i;
    const int c = audio.play(pop);
    ASSERT_GE(c, Audio::kReservedChannels);
    ASSERT_LT(c, Audio::kChannels);
    if (i < Audio::kChannels - Audio::kReservedChannels) first.push_back(c);
  }
  EXPECT_TRUE(audio.isPlaying(Audio::kMusicChannel));
  EXPECT_TRUE(audio.isPlaying(9));
  // The shared channels were all used before any was cut, and a cut takes the oldest.
  std::sort(first.begin(), first.end());
  // std::unique drops only neighbours that are equal, hence the sort before it. The count proves
  // that the first plays each had a channel of their own.
  EXPECT_EQ(std::unique(first.begin(), first.end()) - first.begin(),
            Audio::kChannels - Audio::kReservedChannels);
  // Events 0 and 1 are the music and channel 9, so 2 + 7 is burst play 7. The last is play 39, 32
  // later, and reusing the oldest channel repeats with a period equal to the number of shared
  // channels, which must therefore divide 32. Check the 7 when the channel constants change.
  EXPECT_EQ(audio.allEvents().back().channel, audio.allEvents()[2 + 7].channel);
}

TEST_F(AudioTest, LoadingTwiceGivesTheSameHandleAndVolumesClamp) {
  NullAudio audio = makeNull();
  const SoundHandle a = audio.loadSound("mp3/pop.wav");
  const SoundHandle b = audio.loadSound("mp3/pop.wav");
  const SoundHandle s = audio.loadStream("mp3/pop.wav");
  EXPECT_EQ(a.id(), b.id());
  // The same path loaded as a sound and as a stream gives two handles, since the two kinds play on
  // different channels.
  EXPECT_NE(a.id(), s.id());
  EXPECT_TRUE(s.isStream());
  audio.setVolume(5, 0.25f);
  EXPECT_FLOAT_EQ(audio.volume(5), 0.25f);
  EXPECT_FLOAT_EQ(audio.volume(6), 1.0f);
  // Volumes are held between 0 and 1: 7 becomes 1, and the -1 below becomes 0 on the channels
  // checked, the music's included.
  audio.setVolume(5, 7.0f);
  EXPECT_FLOAT_EQ(audio.volume(5), 1.0f);
  audio.setVolume(Audio::kAllChannels, -1.0f);
  EXPECT_FLOAT_EQ(audio.volume(5), 0.0f);
  EXPECT_FLOAT_EQ(audio.volume(Audio::kMusicChannel), 0.0f);
}

TEST_F(AudioTest, NewStreamReplacesThePlayingOne) {
  NullAudio audio = makeNull();
  const SoundHandle tune = audio.loadStream("mp3/tune.wav");
  const SoundHandle click = audio.loadStream("mp3/click.wav");
  audio.play(tune, {-1, -1});
  // The endless tune is cut by the second stream. At 250 ms the click has ended and the channel is
  // silent, so the tune does not come back.
  audio.play(click);
  EXPECT_EQ(audio.soundOn(Audio::kMusicChannel), click.id());
  now_ = 250;
  EXPECT_FALSE(audio.isPlaying(Audio::kMusicChannel));
}

// `write` fills the probe file; an empty `ms` means that no length may be found.
struct LengthCase {
  const char* name;
  std::function<void(const fs::path&)> write;
  std::optional<double> ms;
};

TEST_F(AudioTest, SoundLengthsComeFromTheFileHeaders) {
  // 1152 samples at 44.1 per millisecond, about 26.12 ms. With delay and padding, 40 frames are
  // 46080 samples, less 576 + 1000, leaving 44504 or about 1009.16 ms.
  const double frameMs = 1152.0 / 44.1;
  const LengthCase cases[] = {
      {"wav", [](const fs::path& p) { writeWav(p, 1500); }, 1500.0},
      {"mp3 frames", [](const fs::path& p) { writeMp3Frames(p, 100); }, 100 * frameMs},
      {"mp3 after an ID3 tag", [](const fs::path& p) { writeMp3Frames(p, 10, true); },
       10 * frameMs},
      {"mp3 info frame count", [](const fs::path& p) { writeMp3Frames(p, 3, false, true, 40); },
       40 * frameMs},
      {"mp3 with encoder delay and padding",
       [](const fs::path& p) { writeMp3Frames(p, 3, false, true, 40, 576, 1000); },
       (40 * 1152 - 1576) / 44.1},
      {"text", [](const fs::path& p) { std::ofstream(p) << "hello, no sound here"; }, {}},
      {"empty", [](const fs::path& p) { std::ofstream{p}; }, {}},
      {"one stray sync pattern",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << std::string("xx\xFF\xFB\x90\x00yyyyyyyy");
       },
       {}},
  };
  for (const auto& c : cases) {
    // The cases share one path; opening it for writing truncates it, so nothing of the previous
    // case remains.
    const fs::path p = root_ / "probe.bin";
    c.write(p);
    const auto ms = soundLengthMs(p.string());
    ASSERT_EQ(ms.has_value(), c.ms.has_value()) << c.name;
    if (ms) {
      EXPECT_NEAR(*ms, *c.ms, 0.01) << c.name;
    }
  }
  EXPECT_FALSE(soundLengthMs((root_ / "absent.wav").string()));
}

// Every sound of the built asset tree: the device decodes it, and the null backend's length
// (which decides when a headless channel falls silent) matches the decoded length.
TEST(AssetSounds, EverySoundDecodesAndItsLengthIsKnown) {
#ifdef PIMKA_TEST_ASSET_DIR
  const fs::path dir = fs::path(PIMKA_TEST_ASSET_DIR) / "mp3";
#else
  const fs::path dir;
#endif
  if (dir.empty() || !fs::is_directory(dir)) GTEST_SKIP() << "no asset tree built";
  // SDL reads this variable when its audio starts, so it has to be set before the device is
  // opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Console console;
  std::string error;
  auto device = MixerAudio::open(
      dir.string(), console, [] { return 0.0; }, &error);
  ASSERT_TRUE(device) << error;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another format than the one asked for, so the real one is queried.
  // Zero means that no device is open.
  ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
  // Mix_LoadWAV converts to the device's format, so bytes divided by this rate give the duration.
  // For 44100 Hz, stereo, 16 bits it is 176400 bytes a second, and 88200 bytes last 500 ms.
  const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".mp3") continue;
    const std::string path = entry.path().string();
    EXPECT_TRUE(Audio::decodes(path, true)) << path;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << path;
    const double decodedMs = 1000.0 * chunk->alen / bytesPerSecond;
    // Freed as soon as its length is read, before the assertion below can leave the test early.
    Mix_FreeChunk(chunk);
    const auto length = soundLengthMs(path);
    ASSERT_TRUE(length) << path;
    EXPECT_NEAR(*length, decodedMs, 1.0) << path;
    ++checked;
  }
  // A directory without any MP3 is reported as skipped, not as passed.
  if (checked == 0) GTEST_SKIP() << "no sounds in " << dir;
}

// The device backend on SDL's dummy driver: opens, decodes, plays and records like the null one.
class MixerAudioTest : public AudioTest {
 protected:
  // The driver is chosen here because each test opens its device after SetUp.
  void SetUp() override {
    AudioTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(MixerAudioTest, OpensOnTheDummyDriverAndPlaysAWav) {
  std::string error;
  auto audio = MixerAudio::open(
      root_.string(), console_, [this] { return now_; }, &error);
  ASSERT_TRUE(audio) << error;
  EXPECT_STREQ(audio->backendName(), "sdl_mixer");
  const SoundHandle pop = audio->loadSound("mp3/pop.wav");
  ASSERT_FALSE(pop.empty());
  EXPECT_TRUE(audio->loadSound("mp3/broken.wav").empty());
  now_ = 40;
  // Endless loops keep the channels busy however much real time the test takes; the device does
  // not follow now_.
  const int channel = audio->play(pop, {-1, -1});
  ASSERT_GE(channel, Audio::kReservedChannels);
  EXPECT_TRUE(audio->isPlaying(channel));
  EXPECT_EQ(audio->play(pop, {0, 9}), 9);
  const SoundHandle tune = audio->loadStream("mp3/tune.wav");
  ASSERT_FALSE(tune.empty());
  EXPECT_EQ(audio->play(tune, {-1, -1}), Audio::kMusicChannel);
  EXPECT_TRUE(audio->isPlaying(Audio::kMusicChannel));
  audio->stopAll();
  EXPECT_FALSE(audio->isPlaying(channel));
  EXPECT_FALSE(audio->isPlaying(Audio::kMusicChannel));
  const auto events = audio->takeEvents();
  // Two pops, the tune and the stopAll. The load that failed left a console line but no event.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].t, 40);
  EXPECT_EQ(events[0].channel, channel);
  EXPECT_EQ(events[2].channel, Audio::kMusicChannel);
  EXPECT_TRUE(events[3].all);
  EXPECT_EQ(console_.all(), std::vector<std::string>{"missing asset: mp3/broken.wav"});

  // SDL_mixer is one per process: a second device backend falls back to the null one.
  auto second = Audio::create(false, root_.string(), console_, [this] { return now_; });
  // The first backend is still alive here, which is what makes the second one fall back. rfind
  // with position 0 checks that the line begins with this text.
  EXPECT_STREQ(second->backendName(), "null");
  EXPECT_EQ(console_.all().back().rfind("audio: no sound device (", 0), 0u);
}

// A softer play scales its channel on the device for as long as it sounds and is recorded
// with its share; the next full play there hears the channel's own volume again, and a
// channel set lower keeps that setting under the share.
TEST_F(MixerAudioTest, ASofterPlayScalesItsChannelUntilTheNextFullPlay) {
  std::string error;
  auto audio = MixerAudio::open(
      root_.string(), console_, [this] { return now_; }, &error);
  ASSERT_TRUE(audio) << error;
  const SoundHandle pop = audio->loadSound("mp3/pop.wav");
  ASSERT_FALSE(pop.empty());
  EXPECT_EQ(audio->play(pop, {.channel = 9, .volume = 0.5f}), 9);
  // Passing -1 to Mix_Volume reads the level without changing it.
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(audio->play(pop, {.channel = 9}), 9);
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME);
  audio->setVolume(9, 0.5f);
  EXPECT_EQ(audio->play(pop, {.channel = 9, .volume = 0.5f}), 9);
  // The channel's setting and the play's share multiply: 0.5 * 0.5 of 128 is 32. In the next play
  // the share is clamped to 1 and the setting stays, giving 64.
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(audio->play(pop, {.channel = 9, .volume = 7.0f}), 9);  // clamped to the full share
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME / 2);
  const auto events = audio->takeEvents();
  ASSERT_EQ(events.size(), 4u);
  // Events record the clamped share of the play, not the product with the channel's volume: the
  // last one says 1 while the device is at half. setVolume adds no event, so there are four.
  EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(events[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(events[3].volume, 1.0f);
  audio->stopAll();
}

// No backend is opened here, so decodes has to work without one. An absent file and one that does
// not decode both give false.
TEST_F(MixerAudioTest, DecodesTellsSoundsFromOtherFiles) {
  EXPECT_TRUE(Audio::decodes((root_ / "mp3" / "pop.wav").string()));
  EXPECT_TRUE(Audio::decodes((root_ / "mp3" / "tune.wav").string(), true));
  EXPECT_FALSE(Audio::decodes((root_ / "mp3" / "broken.wav").string()));
  EXPECT_FALSE(Audio::decodes((root_ / "mp3" / "absent.wav").string()));
}

// Asking for headless gives the null backend without a console line, unlike the fallback, which
// logs that there is no device.
TEST_F(MixerAudioTest, HeadlessAlwaysGetsTheNullBackend) {
  auto audio = Audio::create(true, root_.string(), console_, [] { return 0.0; });
  EXPECT_STREQ(audio->backendName(), "null");
  EXPECT_TRUE(console_.all().empty());
}

}  // namespace
}  // namespace pk
