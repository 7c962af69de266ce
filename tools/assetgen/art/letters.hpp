// Bubble letters of our own: each capital is a few centre-line strokes drawn thick with round
// ends, an ink rim and a gloss, so the logo and title lettering need no font file at all.
#pragma once

#include "art/kit.hpp"

#include <string_view>

namespace assetgen::art {

struct LetterStyle {
  double cap = 100;        // cap height of the centre line, in user units
  double weight = 0.30;    // stroke thickness as a fraction of the cap height
  Rgb fill = pal::kCrosa;  // body colour (lighter towards the top)
  bool gloss = true;
};

// Whether `c` (an upper-case ASCII letter or a space) has a glyph.
bool hasLetter(char c);
// Advance of one letter (centre-line width plus spacing), in user units.
double letterAdvance(char c, const LetterStyle& st);
// Width of a word drawn with drawWord, from the left edge of the first letter's ink to the
// right edge of the last one.
double wordWidth(std::string_view text, const LetterStyle& st);
// Half the stroke plus the rim: how far ink reaches beyond the centre-line box.
double letterBleed(const LetterStyle& st);

// Draws one letter with its centre-line box's top-left at (x, y): ink reaches `letterBleed`
// beyond the box on every side.
void drawLetter(cairo_t* cr, char c, double x, double y, const LetterStyle& st);
// Draws a word whose ink's left edge is at x and whose centre-line box's top is at y.
// `colors` (optional, n entries) colours the letters in turn instead of st.fill.
void drawWord(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& st,
              const Rgb* colors = nullptr, int n = 0);

// A picture of one letter centred on its glyph, turned by tiltDeg, with a soft shadow.
Surface letterPicture(char c, const LetterStyle& st, double tiltDeg = 0);
// A picture w x h of a word whose ink centre sits at (inkDx, inkDy) from the picture's centre.
Surface wordPicture(std::string_view text, const LetterStyle& st, int w, int h,
                    double inkDx = 0, double inkDy = 0, double tiltDeg = 0,
                    const Rgb* colors = nullptr, int n = 0);

}  // namespace assetgen::art
