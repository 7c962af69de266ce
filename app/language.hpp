// Language detection from the device's locale text: English unless one of the seven
// two-letter codes appears in it; when several appear, the one tested last wins.
#pragma once

#include <string_view>

namespace pimka {

// Languages by IDIOMA index.
enum Idioma : int {
  kSpanish = 1,
  kEnglish = 2,
  kFrench = 3,
  kItalian = 4,
  kPortuguese = 5,
  kRussian = 6,
  kGerman = 7,
};

// IDIOMA (1..7) for a locale text such as "en-US", "pt_BR.UTF-8" or "de".
int detectLanguage(std::string_view locale);

}  // namespace pimka
