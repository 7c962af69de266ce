// Where the pieces of the maker's logo and of the splash title go. The logo scene and the
// title splash place their pieces from these tables, and the asset generator draws the
// pieces to fit them, so the two can never disagree. Units are design canvas units.
#pragma once

namespace pimka::layout {

struct PiecePlace {
  const char* path;  // asset path of the piece
  double x, y;       // centre of the piece (the image is centre-anchored)
};

// The maker's logo ("TAMPOLI" over "PLAY STUDIO"): offsets of each piece's centre from the
// logo centre (ANCHO / 2, ALTO / 2). Pieces 1..7 are the seven letters, 8 and 9 the words.
inline constexpr PiecePlace kLogoPieces[9] = {
    {"logo/pieza1.png", -325.4, -100},  // T
    {"logo/pieza2.png", -205.5, -88},   // A
    {"logo/pieza3.png", -76.2, -102},   // M
    {"logo/pieza4.png", 45.8, -86},     // P
    {"logo/pieza5.png", 166.7, -100},   // O
    {"logo/pieza6.png", 283.5, -88},    // L
    {"logo/pieza7.png", 358.7, -98},    // I
    {"logo/pieza8.png", -168, 38},      // PLAY
    {"logo/pieza9.png", 122, 38},       // STUDIO
};
// The white plate behind the logo ("logo/blanco.png"), from the logo centre.
inline constexpr double kLogoPlateX = -3, kLogoPlateY = -52;
// Suggested places of the three glints ("logo/brillo1.png"), next to A, O and STUDIO.
inline constexpr PiecePlace kLogoGlints[3] = {
    {"logo/brillo1.png", -160, -165}, {"logo/brillo1.png", 214, -160}, {"logo/brillo1.png", 300, 44}};

// The splash title group: the two title words, the sixteen subtitle letters ("FUN FOR" over
// "LITTLE ONES") and the heart, in the order the reveal shows them, at their positions in
// the title group.
inline constexpr PiecePlace kTitlePieces[19] = {
    {"splash/zumi.png", 169, 47},     {"splash/pimka.png", 377, 63},
    {"splash/letra1.png", 187.2, 142},  // F
    {"splash/letra2.png", 226.7, 142},  // U
    {"splash/letra3.png", 267.6, 142},  // N
    {"splash/letra4.png", 320.8, 142},  // F
    {"splash/letra5.png", 362.9, 142},  // O
    {"splash/letra6.png", 405.9, 142},  // R
    {"splash/letra7.png", 118.1, 194},  // L
    {"splash/letra8.png", 147.6, 194},  // I
    {"splash/letra9.png", 179.2, 194},  // T
    {"splash/letra10.png", 220.3, 194}, // T
    {"splash/letra11.png", 259.4, 194}, // L
    {"splash/letra12.png", 297.1, 194}, // E
    {"splash/letra13.png", 352.6, 194}, // O
    {"splash/letra14.png", 396.2, 194}, // N
    {"splash/letra15.png", 435.9, 194}, // E
    {"splash/letra16.png", 474.7, 194}, // S
    {"splash/corazon.png", 356, 30},
};
// The letters of kTitlePieces[2..17], in order.
inline constexpr char kSubtitleLetters[] = "FUNFORLITTLEONES";

}  // namespace pimka::layout
