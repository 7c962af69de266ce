// A figure of the figure pool as a piece a child picks up: a display group holding a soft black
// shadow and, above it, the figure, both optionally under one mask; and the way a piece is
// shown, growing in with a bounce and then pulsing gently until it is touched.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/mask.hpp"

namespace pk {
class Display;
class Group;
class Image;
class TweenManager;
}  // namespace pk

namespace pimka {

// "figuras/fig" + k + ".png", and its hole and dotted outline.
std::string figurePath(int k);
std::string figureHolePath(int k);
std::string figureOutlinePath(int k);

struct FigurePieceLook {
  double shadowDx = -25, shadowDy = 25;  // the shadow's offset from the figure
  float shadowAlpha = 0.3f;
  float shadowBlurX = 16, shadowBlurY = 8;
  pk::MaskRef mask{};      // null = unmasked; else shadow and figure both carry it
  float maskRotation = 0;  // degrees
};

struct FigurePiece {
  std::shared_ptr<pk::Group> group;
  std::shared_ptr<pk::Image> shadow, figure;
  int idn = 0;            // the number of its target
  int fig = 0;            // its figure number
  double XS = 1, YS = 1;  // its base scale, the rest size of its pulse
};

// Builds the piece for figure k in `parent` at (x, y), at scale `scale`.
FigurePiece makeFigurePiece(pk::Display& display, pk::Group& parent, int k, double x, double y,
                            double scale, const FigurePieceLook& look = {});

struct Presentation {
  float fromXScale = 1.9f, fromYScale = 1.85f;
  double growMs = 800;    // out-bounce down to the base scale
  double pulseUp = 0.03;  // the pulse grows by this
  double pulseUpMs = 400, pulseDownMs = 600;
  // The share of its base scale the piece waits at (pulsing round it) until a finger takes
  // it, where a full-size piece would cover targets beside it; held, it is at its base.
  double restShare = 1;
};

// Grows the piece in from the presentation's scales to its base scale, then starts the pulse;
// `grown` runs when the grow-in ends (before the pulse). Cancelling the group's transitions
// stops either.
void presentPiece(pk::TweenManager& tweens, const FigurePiece& piece, const Presentation& p = {},
                  std::function<void()> grown = nullptr);
// A piece in the child's hand: its grow-in or pulse stopped, back at its base scale.
void holdPieceAtRest(pk::TweenManager& tweens, const FigurePiece& piece);
// The pulse alone: up by pulseUp in pulseUpMs, back in pulseDownMs, linear, for ever.
void pulsePiece(pk::TweenManager& tweens, const FigurePiece& piece, const Presentation& p = {});

}  // namespace pimka
