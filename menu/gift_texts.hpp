// The daily gift's two texts in the seven languages, indexed by IDIOMA (1 Spanish .. 7 German);
// any other index reads as English.
#pragma once

namespace pimka {

struct GiftTexts {
  const char* title;
  const char* line;
};

const GiftTexts& giftTexts(int idioma);

}  // namespace pimka
