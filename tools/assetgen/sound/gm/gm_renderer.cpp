// FluidSynth, offline: note events in time order, the synth rendered between them.
#include "sound/gm/gm_renderer.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen::sound {
namespace {

constexpr int kDrumChannel = 9;
constexpr double kTailSeconds = 6;       // what a loop may ring past its end (folded back)
constexpr double kRingOutSeconds = 0.9;  // a jingle's last notes ring out this long at most
constexpr double kFadeSeconds = 0.4;     // and fade over the end of it

// Each of our instruments as a General MIDI program, or as a drum of the drum channel.
struct GmVoice {
  int program = 0;   // 0-based General MIDI program; ignored for drums
  int drumNote = 0;  // non-zero: a drum of the drum channel
};

GmVoice voiceOf(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::SoftLead:
      return {73, 0};  // flute
    case InstrumentKind::PluckBass:
      return {32, 0};  // acoustic bass
    case InstrumentKind::Marimba:
      return {12, 0};
    case InstrumentKind::Bell:
      return {9, 0};  // glockenspiel
    case InstrumentKind::MusicBox:
      return {10, 0};
    case InstrumentKind::Pad:
      return {48, 0};  // strings
    case InstrumentKind::Brass:
      return {61, 0};  // brass section
    case InstrumentKind::Kick:
      return {0, 36};
    case InstrumentKind::Snare:
      return {0, 38};
    case InstrumentKind::Clap:
      return {0, 39};
    case InstrumentKind::HiHat:
      return {0, 42};
    case InstrumentKind::OpenHat:
      return {0, 46};
    case InstrumentKind::Shaker:
      return {0, 70};  // maracas
    case InstrumentKind::WoodBlock:
      return {0, 76};  // high wood block
    case InstrumentKind::Celesta:
      return {8, 0};
    case InstrumentKind::Pizzicato:
      return {45, 0};  // pizzicato strings
  }
  return {0, 0};
}

struct Event {
  std::size_t frame;
  int order;  // note-offs before note-ons at the same frame
  int channel, key, velocity;
};

struct Synth {
  explicit Synth(const std::string& soundFont) {
    settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", AudioBuffer::kSampleRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    // Only the samples of the presets a sound selects are decoded: a whole soundfont per
    // rendered effect would cost most of a second.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    synth = new_fluid_synth(settings);
    // No preset is given to the sixteen channels at load (a piano each, and the kit): with
    // dynamic loading that would decode them for every sound. Each channel gets its program
    // when a track takes it, the drum channel its kit.
    if (!synth || fluid_synth_sfload(synth, soundFont.c_str(), 0) == FLUID_FAILED) {
      release();
      throw std::runtime_error("FluidSynth could not load the soundfont " + soundFont);
    }
    fluid_synth_set_reverb_group_roomsize(synth, -1, 0.45);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.4);
    fluid_synth_set_reverb_group_width(synth, -1, 0.8);
    fluid_synth_set_reverb_group_level(synth, -1, 0.55);
  }
  ~Synth() { release(); }
  void release() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
  }
  // Renders `frames` more frames onto the end of `out`.
  void write(AudioBuffer& out, std::size_t frames) {
    std::vector<float> left(frames), right(frames);
    fluid_synth_write_float(synth, static_cast<int>(frames), left.data(), 0, 1, right.data(), 0, 1);
    const std::size_t at = out.frames();
    out.resize(at + frames);
    for (std::size_t i = 0; i < frames; ++i) {
      out.at(at + i, 0) = left[i];
      out.at(at + i, 1) = right[i];
    }
  }
  double loudness(const AudioBuffer& b, std::size_t from) const {
    double peak = 0;
    for (std::size_t i = from; i < b.frames(); ++i)
      peak = std::max({peak, std::fabs(double(b.at(i, 0))), std::fabs(double(b.at(i, 1)))});
    return peak;
  }
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

// Renders the events, then rings out: until silent, or for exactly `total` frames when set.
AudioBuffer play(Synth& s, std::vector<Event> events, std::size_t minFrames, double maxSeconds) {
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  AudioBuffer out(2, 0);
  for (const Event& e : events) {
    if (e.frame > out.frames()) s.write(out, e.frame - out.frames());
    if (e.velocity > 0) {
      fluid_synth_noteon(s.synth, e.channel, e.key, e.velocity);
    } else {
      fluid_synth_noteoff(s.synth, e.channel, e.key);
    }
  }
  if (out.frames() < minFrames) s.write(out, minFrames - out.frames());
  // Ring out in blocks of 100 ms until a block is silent.
  const std::size_t block = AudioBuffer::framesFor(0.1), most = AudioBuffer::framesFor(maxSeconds);
  while (out.frames() < most) {
    const std::size_t from = out.frames();
    s.write(out, block);
    if (s.loudness(out, from) < 1e-4) break;
  }
  return out;
}

}  // namespace

std::optional<std::string> GmRenderer::soundFont() {
  std::error_code ec;
  if (std::filesystem::is_regular_file(PIMKA_SOUNDFONT, ec)) return std::string(PIMKA_SOUNDFONT);
  return std::nullopt;
}

AudioBuffer GmRenderer::render(const Sequencer& seq, double lengthBeats, bool loop,
                               const std::string& soundFontPath) {
  const double spb = seq.beatSeconds();
  const std::size_t length = AudioBuffer::framesFor(lengthBeats * spb);
  if (length == 0) throw std::invalid_argument("nothing to render");
  Synth s(soundFontPath);
  std::vector<Event> events;
  int nextChannel = 0;
  const auto& tracks = seq.tracks();
  for (const auto& track : tracks) {
    const GmVoice voice = voiceOf(track.settings.instrument);
    int channel = kDrumChannel;
    if (voice.drumNote == 0) {
      if (nextChannel == kDrumChannel) ++nextChannel;
      if (nextChannel > 15) throw std::runtime_error("more melodic tracks than MIDI channels");
      channel = nextChannel++;
      fluid_synth_program_change(s.synth, channel, voice.program);
      const int pan =
          static_cast<int>(std::lround(64 + 63 * std::clamp(track.settings.pan, -1.0, 1.0)));
      fluid_synth_cc(s.synth, channel, 10, pan);
      fluid_synth_cc(s.synth, channel, 7, 110);
      fluid_synth_cc(s.synth, channel, 91,
                     static_cast<int>(std::lround(20 + 100 * track.settings.echo)));
    }
    for (const Note& n : track.notes) {
      const int key = voice.drumNote != 0 ? voice.drumNote : std::clamp(n.midi, 0, 127);
      const int velocity = std::clamp(
          static_cast<int>(std::lround(127 * n.velocity * std::min(1.0, track.settings.gain))), 1,
          127);
      const auto on = AudioBuffer::framesFor(n.beat * spb);
      const auto off = AudioBuffer::framesFor((n.beat + std::max(n.length, 0.05)) * spb);
      events.push_back({on, 1, channel, key, velocity});
      events.push_back({off, 0, channel, key, 0});
    }
  }
  fluid_synth_program_change(s.synth, kDrumChannel, 0);
  fluid_synth_cc(s.synth, kDrumChannel, 7, 100);
  fluid_synth_cc(s.synth, kDrumChannel, 91, 20);
  AudioBuffer all = play(s, std::move(events), length,
                         lengthBeats * spb + (loop ? kTailSeconds : kRingOutSeconds));
  if (!loop) {
    // The room's reverb would ring on for seconds: a short fade ends the jingle cleanly.
    const std::size_t fade = std::min(all.frames(), AudioBuffer::framesFor(kFadeSeconds));
    const std::size_t from = all.frames() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
      const float k = 1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
      for (int c = 0; c < 2; ++c) all.at(from + i, c) *= k;
    }
    return all;
  }
  // Fold: a sample past the end lands where the next round of the loop would play it.
  AudioBuffer out(2, length);
  for (std::size_t i = 0; i < all.frames(); ++i)
    for (int c = 0; c < 2; ++c) out.at(i % length, c) += all.at(i, c);
  return out;
}

AudioBuffer GmRenderer::renderOne(int program, int midi, int velocity, double holdSeconds,
                                  double maxSeconds, const std::string& soundFontPath) {
  Synth s(soundFontPath);
  const int channel = program < 0 ? kDrumChannel : 0;
  fluid_synth_program_change(s.synth, channel, std::max(program, 0));
  fluid_synth_cc(s.synth, channel, 91, 30);
  std::vector<Event> events = {{0, 1, channel, midi, std::clamp(velocity, 1, 127)},
                               {AudioBuffer::framesFor(holdSeconds), 0, channel, midi, 0}};
  return play(s, std::move(events), 0, maxSeconds);
}

}  // namespace assetgen::sound
