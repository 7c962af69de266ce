// Language detection from locale texts.
#include "app/language.hpp"

#include <gtest/gtest.h>

namespace pimka {
namespace {

TEST(Language, DetectsFromLocaleText) {
  const std::pair<const char*, int> cases[] = {
      {"en-US", kEnglish},
      {"es-US", kSpanish},
      {"pt-BR", kPortuguese},
      // The German test comes last, so a German region wins over an English language.
      {"en-DE", kGerman},
      {"zh-CN", kEnglish},
      {"", kEnglish},
      {"fr", kFrench},
      {"FR", kFrench},
      {"it_IT.UTF-8", kItalian},
      {"ru_RU", kRussian},
      {"de_AT", kGerman},
      {"ES", kSpanish},
      // Lower or upper case only: mixed case is no hit.
      {"Fr", kEnglish},
      // Several hits: the code tested last wins (pt after fr).
      {"fr-PT", kPortuguese},
      {"ja_JP", kEnglish},
  };
  for (auto [locale, idioma] : cases) EXPECT_EQ(detectLanguage(locale), idioma) << locale;
}

}  // namespace
}  // namespace pimka
