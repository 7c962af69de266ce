// The options overlay's language table.
#include "app/options/options_texts.hpp"

namespace pimka {
namespace {

constexpr OptionsTexts kTexts[7] = {
    {"SONIDO", "MÚSICA", "VALORAR", "MÁS JUEGOS", "SALIR"},
    {"SOUNDS", "MUSIC", "RATE", "MORE GAMES", "QUIT"},
    {"SONS", "MUSIQUE", "ÉVALUER", "PLUS DE JEUX", "SORTIR"},
    {"SUONI", "MUSICA", "VALUTAZIONE", "PIÙ GIOCHI", "EXIT"},
    {"SONS", "MUSICA", "AVALIAR", "MAIS JOGOS", "SAIR"},
    {"ЗВУКИ", "МУЗЫКА", "ОЦЕНКЕ", "БОЛЬШЕ ИГР", "ВЫЙТИ"},
    {"KLÄNGE", "MUSIK", "BEURTEILUNG", "MEHR SPIELE", "BEENDEN"},
};

}  // namespace

const OptionsTexts& optionsTexts(int idioma) {
  if (idioma < 1 || idioma > 7) idioma = 2;
  return kTexts[idioma - 1];
}

}  // namespace pimka
