// The codes are tested in a fixed order and each hit overwrites the result, so "en-DE" is
// German: the region counts as much as the language.
#include "app/language.hpp"

namespace pimka {

int detectLanguage(std::string_view locale) {
  struct Code {
    const char* lower;
    const char* upper;
    int idioma;
  };
  static constexpr Code kCodes[] = {
      {"es", "ES", kSpanish}, {"en", "EN", kEnglish},    {"fr", "FR", kFrench},
      {"it", "IT", kItalian}, {"pt", "PT", kPortuguese}, {"ru", "RU", kRussian},
      {"de", "DE", kGerman},
  };
  int idioma = kEnglish;
  for (const Code& c : kCodes) {
    if (locale.find(c.lower) != std::string_view::npos ||
        locale.find(c.upper) != std::string_view::npos) {
      idioma = c.idioma;
    }
  }
  return idioma;
}

}  // namespace pimka
