// The words of the options overlay in the seven languages, indexed by IDIOMA.
#pragma once

namespace pimka {

struct OptionsTexts {
  const char* sound;
  const char* music;
  const char* rate;
  const char* moreGames;
  const char* quit;
};

// The texts of language `idioma` (1 Spanish .. 7 German); English for an index outside 1..7,
// so a damaged profile never leaves the screen without words.
const OptionsTexts& optionsTexts(int idioma);

}  // namespace pimka
