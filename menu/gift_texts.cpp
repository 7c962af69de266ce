// The gift's title and line per language.
#include "menu/gift_texts.hpp"

#include <array>
#include <cstddef>

namespace pimka {
namespace {

// Rows follow the language index, so row 0 answers idioma 1 and row 6 answers 7; reordering them
// would swap languages.
constexpr std::array<GiftTexts, 7> kTexts = {{
    {"REGALO DIARIO", "ESCOGE UNA CAJA PARA ABRIR"},
    {"YOUR DAILY GIFT IS HERE", "PICK A BOX TO OPEN"},
    {"TON CADEAU DU JOUR", "CHOISIS UNE BOÎTE À OUVRIR"},
    {"IL REGALO DEL GIORNO", "SCEGLI UNA SCATOLA DA APRIRE"},
    {"PRESENTE DO DIA", "ESCOLHA UMA CAIXA PARA ABRIR"},
    {"ПОДАРОК ДНЯ", "ВЫБЕРИ КОРОБКУ, ЧТОБЫ ОТКРЫТЬ"},
    {"DEIN GESCHENK FÜR HEUTE", "WÄHLE EIN PÄCKCHEN ZUM ÖFFNEN"},
}};

constexpr int kEnglish = 2;

}  // namespace

const GiftTexts& giftTexts(int idioma) {
  // Replacing a bad value before the subtraction keeps the index within 0..6: 0 and 8 both become
  // 2 and read row 1.
  if (idioma < 1 || idioma > static_cast<int>(kTexts.size())) idioma = kEnglish;
  return kTexts[static_cast<size_t>(idioma - 1)];
}

}  // namespace pimka
