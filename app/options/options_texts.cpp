// The options overlay's language table.
#include "app/options/options_texts.hpp"

namespace pimka {
namespace {

// Keeps one constant row of words per language and hands out a reference to the row picked by
// position: IDIOMA 7 reads kTexts[6]. Within a row the words follow the field order of
// OptionsTexts.
constexpr OptionsTexts kTexts[7] = {
    {"SONIDO", "MÚSICA", "VALORAR", "MÁS JUEGOS", "SALIR"},
    {"SOUNDS", "MUSIC", "RATE", "MORE GAMES", "QUIT"},
    {"SONS", "MUSIQUE", "NOTER", "PLUS DE JEUX", "QUITTER"},
    {"SUONI", "MUSICA", "VALUTA", "ALTRI GIOCHI", "ESCI"},
    {"SONS", "MÚSICA", "AVALIAR", "MAIS JOGOS", "SAIR"},
    {"ЗВУКИ", "МУЗЫКА", "ОЦЕНИТЬ", "БОЛЬШЕ ИГР", "ВЫЙТИ"},
    {"TÖNE", "MUSIK", "BEWERTEN", "MEHR SPIELE", "BEENDEN"},
};

}  // namespace

const OptionsTexts& optionsTexts(int idioma) {
  if (idioma < 1 || idioma > 7) idioma = 2;
  return kTexts[idioma - 1];
}

}  // namespace pimka
