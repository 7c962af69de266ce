// What every scenario test shares below the scenario base: a throw-away asset folder holding
// the sounds start-up plays (short WAV files under their asset names, which the null audio
// backend times) and the store links, headless options, and reading sounds, console lines
// and the stored profile of a running app.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/scene_registry.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/temp_dir.hpp"

namespace pimka::testing {

// A silent mono 8-bit WAV of `ms` milliseconds.
inline void writeWav(const std::string& path, int ms) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const uint32_t rate = 8000, bytes = rate * static_cast<uint32_t>(ms) / 1000;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(rate);  // sample rate
  u32(rate);  // byte rate
  u16(1);     // block align
  u16(8);     // bits
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, static_cast<char>(0x80));
}

// Assets of the scenario tests.
class TestAssets {
 public:
  TestAssets() {
    for (const char* sound : {"mp3/joyful.mp3", "mp3/boton.mp3", "mp3/click1.mp3", "mp3/button.mp3",
                              "mp3/logomiravo.mp3"}) {
      writeWav(dir_.file(sound), 500);
    }
    std::ofstream(dir_.file("store.json")) << R"({"rate": {"default": "https://rate.example/pimka"},
               "moreGames": {"default": "https://games.example/"}})";
  }
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

inline AppOptions headlessOptions(const std::string& dataDir, const std::string& assetDir) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dataDir;
  o.assetDir = assetDir;
  o.seed = 7;
  o.date = "2024-05-17";
  o.locale = "en_US";
  o.echoConsole = false;
  return o;
}

inline bool hasLine(const pk::Console& console, const std::string& line) {
  const auto& all = console.all();
  return std::find(all.begin(), all.end(), line) != all.end();
}

inline int countLine(const pk::Console& console, const std::string& line) {
  const auto& all = console.all();
  return static_cast<int>(std::count(all.begin(), all.end(), line));
}

inline std::string sceneOf(App& app) {
  return app.engine().scenes().currentSceneName();
}
inline std::string overlayOf(App& app) {
  return app.engine().scenes().overlayName();
}

// Plays of `path` recorded by the audio backend so far.
inline int playsOf(App& app, const std::string& path) {
  int n = 0;
  for (const pk::AudioEvent& e : app.engine().audio().allEvents()) {
    if (e.kind == pk::AudioEvent::Kind::Play && e.path == path) ++n;
  }
  return n;
}

// Stops of all audio recorded by the audio backend so far.
inline int stopAllsOf(App& app) {
  int n = 0;
  for (const pk::AudioEvent& e : app.engine().audio().allEvents()) {
    if (e.kind == pk::AudioEvent::Kind::Stop && e.all) ++n;
  }
  return n;
}

// The player profile as written to disk in `data` (not the copy in memory); an empty object
// while none is stored.
inline nlohmann::json storedProfileIn(const TempDir& data) {
  const std::string text = readFile(data.file("app.json"));
  if (text.empty()) return nlohmann::json::object();
  const auto file = nlohmann::json::parse(text);
  if (!file.contains("myString")) return nlohmann::json::object();
  return nlohmann::json::parse(file.at("myString").get<std::string>());
}

}  // namespace pimka::testing
namespace pimka::testing {

// Queues a key event, runs the frame that delivers it, and says whether a handler took it.
inline bool pressKey(App& app, const std::string& name, const std::string& phase) {
  bool handled = false;
  bool heard = false;
  app.engine().input().pushKey(name, phase, [&](bool h) {
    handled = h;
    heard = true;
  });
  app.engine().step();
  EXPECT_TRUE(heard) << "key " << name << " " << phase << " was never delivered";
  return handled;
}

// A back press: "down" then "up"; true when both were handled.
inline bool pressBack(App& app) {
  const bool down = pressKey(app, "back", "down");
  const bool up = pressKey(app, "back", "up");
  return down && up;
}

}  // namespace pimka::testing
