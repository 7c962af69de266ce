// The process-wide state every scene reads and changes in place: the switches, the language,
// the counters of the road from the menu through a game to the celebration, the screen
// metrics, the two records and the three shared sounds. One Globals belongs to each running
// App, so a test that makes a fresh App starts from fresh state.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/screen_metrics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/geometry.hpp"

namespace pimka {

struct Globals {
  // --- switches and language (copied from the profile at start-up) ---
  bool SoundOn = true;
  bool MusicOn = true;
  int IDIOMA = 2;  // 1 Spanish, 2 English, 3 French, 4 Italian, 5 Portuguese, 6 Russian, 7 German

  // --- hearts and the road of a win ---
  int numMonedas = 0;     // working copy; TablaSettings.numMonedas is the authoritative balance
  int PREMIO = 0;         // hearts won and not yet paid
  int nJuego = 1;         // selected game: its menu tile, from 1 (101..104: a level page)
  int nEscena = 1;        // selected level
  int nivel = 1;          // round or level counter inside a game
  int nObjeto = 0;        // room object just bought, 0 for none
  int nCelebration = 1;   // last celebration variant shown
  bool MainMenu = false;  // the main menu is on screen
  int HighScore = 100;
  int NumInvitados = 0;  // per-run counter of the rating invitation
  int nTotJuegos = 13;

  // --- look ---
  std::string mfont = "frankfurter";
  pk::Color CROSA{0.8980392156862745f, 0.4f, 0.6392156862745098f, 1};

  // --- screen metrics (canvas units) ---
  double ANCHO = 960, ALTO = 720;
  double ANCHOt = 960, ALTOt = 720;
  double LEFT = 0, RIGHT = 960, TOP = 0, BOTTOM = 720;

  // --- the records, as decoded from the store ---
  nlohmann::json TablaSettings = nlohmann::json::object();
  nlohmann::json TablaCompras = nlohmann::json::object();

  // --- shared sounds, loaded once at start-up whatever SoundOn says ---
  pk::SoundHandle soundButton;  // "mp3/boton.mp3": options overlay buttons
  pk::SoundHandle SoundBoton;   // "mp3/click1.mp3": switches, the rating choice
  pk::SoundHandle SoundButton;  // "mp3/button.mp3": home buttons, the menu's settings button

  void setMetrics(const ScreenMetrics& m) {
    ANCHO = m.ANCHO;
    ALTO = m.ALTO;
    ANCHOt = m.ANCHOt;
    ALTOt = m.ALTOt;
    LEFT = m.LEFT;
    RIGHT = m.RIGHT;
    TOP = m.TOP;
    BOTTOM = m.BOTTOM;
  }
};

}  // namespace pimka
