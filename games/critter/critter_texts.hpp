// The critter game's words in the seven languages (IDIOMA 1 Spanish, 2 English, 3 French,
// 4 Italian, 5 Portuguese, 6 Russian, 7 German). English keeps the game's own texts.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "engine/display/geometry.hpp"

namespace pimka::critter {

// The plum ink the bar's plates and the end screen's panel are filled with: light words read
// on it at 4.5:1 or better over any backdrop.
inline constexpr pk::Color kPlateInk{0.30f, 0.15f, 0.25f, 0.78f};

struct Texts {
  const char* level;     // before the level's number
  bool levelSpace;       // a space between the word and the number
  const char* complete;  // the won level's headline
  const char* timesUp;
  const char* timeBonus;
  const char* tapToContinue;
  const char* score;
  const char* time;
  const char* longestStreak;  // each followed by its number
  const char* highScore;
  const char* newHighScoreWin;
  const char* newHighScoreOver;  // then the score and " !"
  const char* seconds;           // after the seconds left, in the warning line
  const char* unlocked;          // under the critter the next level adds
};

inline const Texts& texts(int idioma) {
  static const std::array<Texts, 7> kTexts = {{
      {"Nivel", true, "¡Completado!", "¡Se acabó el tiempo!", "Bonus de tiempo", "Toca para seguir",
       "Puntos:", "Tiempo:", "Mejor racha: ", "Récord: ", "Nuevo récord: ", "Nuevo récord: ",
       " segundos", "¡Desbloqueado!"},
      {"Level", false, "Complete!", "Time's Up!", "Time Bonus", "Tap to continue", "Score:",
       "Time:", "Longest Streak: ", "HighScore: ", "New Highscore: ", "New HighScore: ", " seconds",
       "Unlocked!"},
      {"Niveau", true, "Terminé !", "Temps écoulé !", "Bonus de temps", "Touche pour continuer",
       "Score :", "Temps :", "Meilleure série : ", "Record : ", "Nouveau record : ",
       "Nouveau record : ", " secondes", "Débloqué !"},
      {"Livello", true, "Completato!", "Tempo scaduto!", "Bonus tempo", "Tocca per continuare",
       "Punti:", "Tempo:", "Serie migliore: ", "Record: ", "Nuovo record: ", "Nuovo record: ",
       " secondi", "Sbloccato!"},
      {"Nível", true, "Concluído!", "Acabou o tempo!", "Bônus de tempo", "Toque para continuar",
       "Pontos:", "Tempo:", "Melhor sequência: ", "Recorde: ", "Novo recorde: ", "Novo recorde: ",
       " segundos", "Desbloqueado!"},
      {"Уровень", true, "Пройдено!", "Время вышло!", "Бонус за время", "Нажми, чтобы дальше",
       "Очки:", "Время:", "Лучшая серия: ", "Рекорд: ", "Новый рекорд: ", "Новый рекорд: ", " сек.",
       "Открыто!"},
      {"Level", true, "Geschafft!", "Die Zeit ist um!", "Zeitbonus", "Tippe zum Weiterspielen",
       "Punkte:", "Zeit:", "Längste Serie: ", "Rekord: ", "Neuer Rekord: ", "Neuer Rekord: ",
       " Sekunden", "Freigeschaltet!"},
  }};
  return kTexts[static_cast<size_t>(std::clamp(idioma, 1, 7) - 1)];
}

inline std::string levelTitle(int idioma, int level) {
  const Texts& t = texts(idioma);
  return std::string(t.level) + (t.levelSpace ? " " : "") + std::to_string(level);
}

}  // namespace pimka::critter
