// The words of the grown-ups' corner, the choice of who is playing and the break, in the seven
// languages, indexed by IDIOMA. Children need none of them: every control is a picture first.
#pragma once

#include <string>

namespace pimka {

struct CornerTexts {
  const char* title;       // the corner's title and the options button's label
  const char* littleOnes;  // the gentler start for three- and four-year-olds
  const char* playTime;    // the daily limit
  const char* off;         // no limit
  const char* minutes;     // "%d" is the number of minutes
  const char* afresh;      // start a child afresh
  const char* remove;      // remove a child
  const char* credits;
  const char* sureAfresh;  // the second confirmation of a fresh start
  const char* sureRemove;  // and of a removal
  const char* whoIsPlaying;
  const char* breakTime;  // Pimka's break screen
  const char* noNotices;  // the credits page when the data holds no notices
};

// English for an index outside 1..7.
const CornerTexts& cornerTexts(int idioma);
// "OFF" or "15 MIN" in the language.
std::string playTimeLabel(int idioma, int minutes);

}  // namespace pimka
