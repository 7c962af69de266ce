// What the frame's tests share: a throw-away asset folder with the sounds the frame and the
// celebration play (short WAV files under their asset names, which the null audio backend
// times; pictures are the engine's placeholders), and a headless App on it whose start-up
// scenes are replaced by blank ones, so a test enters its scene at once and nothing of the
// logo, the splash or the menu runs meanwhile.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/app_fixture.hpp"
#include "app/scene_registry.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timer/timer_manager.hpp"
#include "frame/celebration.hpp"
#include "support/scenario.hpp"

namespace pimka::testing {

// A scene that only counts its showings ("intro" and "miravo" in these tests).
class BlankScene : public pk::Scene {
 public:
  void show(pk::ScenePhase phase) override {
    if (phase == pk::ScenePhase::Did) ++showings;
  }
  int showings = 0;
};

class FrameAssets {
 public:
  FrameAssets() {
    for (const char* sound :
         {"mp3/joyful.mp3", "mp3/boton.mp3", "mp3/click1.mp3", "mp3/button.mp3", "mp3/pop1.mp3",
          "mp3/balloon_explota.mp3", "mp3/balloon_infla.mp3", "mp3/pompas.mp3", "mp3/toys1.mp3",
          "mp3/pop2.mp3", "mp3/pop3.mp3", "mp3/toy.mp3", "mp3/estrellas2.mp3", "mp3/win6.mp3",
          "mp3/musica1.mp3", "mp3/musica2.mp3", "mp3/musica3.mp3", "mp3/musica4.mp3",
          "mp3/musica5.mp3"}) {
      writeWav(dir_.file(sound), 400);
    }
  }
  const std::string& path() const { return dir_.path(); }

  // A plain w x h picture at `rel` (a background of a given width).
  void png(const std::string& rel, int w, int h) const {
    const std::string full = dir_.file(rel);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 160, 255));
    IMG_SavePNG(s, full.c_str());
    SDL_FreeSurface(s);
  }

 private:
  TempDir dir_;
};

class FrameTest : public Scenario {
 protected:
  // A fresh app on a screen of width x height pixels, its start-up scenes blank, the logo's
  // hand-over timer cancelled, and the frame's scenes registered.
  App& start(int width = 1280, int height = 720, uint64_t seed = 7) {
    AppOptions o = headlessOptions(data_.path(), assets_.path());
    o.width = width;
    o.height = height;
    o.seed = seed;
    // The test game keeps its levels where the differences game does; its scene is
    // registered by each test that plays it.
    SceneTable table = sceneTable();
    GameInfo testGame;
    testGame.scene = "testgame";
    testGame.levelList = "VALORES2";
    testGame.built = true;
    table.games.push_back(testGame);
    // A game that resumes, in place of tile 12's row.
    for (GameInfo& row : table.games) {
      if (row.tile == 12) row.scene = "resumegame";
    }
    Scenario::start(std::move(o), std::move(table));
    pk::SceneManager& scenes = app_->engine().scenes();
    for (const char* name : {"miravo", "intro"}) {
      scenes.replaceScene(name, [] { return std::make_unique<BlankScene>(); });
    }
    app_->engine().timers().cancelAll();
    return *app_;
  }



  // One touch from (x0, y0) to (x1, y1): began, moved, ended, a frame each.
  void touch(float x0, float y0, float x1, float y1, int id = 1) {
    pk::Input& in = engine().input();
    in.pushTouch(pk::TouchPhase::Began, x0, y0, id);
    engine().step();
    in.pushTouch(pk::TouchPhase::Moved, (x0 + x1) / 2, (y0 + y1) / 2, id);
    engine().step();
    in.pushTouch(pk::TouchPhase::Ended, x1, y1, id);
    engine().step();
  }
  void tap(float x, float y, int id = 1) { touch(x, y, x, y, id); }

  Celebration* celebration() { return dynamic_cast<Celebration*>(engine().scenes().overlay()); }
  // Opens the celebration as a game does (modal, with a fade) and runs the frame that builds it.
  void openCelebration(double fadeMs = 300) {
    pk::OverlayOptions o;
    o.effect = pk::SceneEffect::Fade;
    o.time = fadeMs;
    o.isModal = true;
    engine().scenes().showOverlay("celebration", std::move(o));
    engine().step();
  }

  std::vector<pk::AudioEvent> playsOfPath(const std::string& path) {
    std::vector<pk::AudioEvent> out;
    for (const auto& e : engine().audio().allEvents()) {
      if (e.kind == pk::AudioEvent::Kind::Play && e.path == path) out.push_back(e);
    }
    return out;
  }

  FrameAssets assets_;
};

}  // namespace pimka::testing
