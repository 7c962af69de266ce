// The party things of the celebrations: confetti, balloons, soap bubbles, cupcakes, bows,
// flowers, sea figures, balls, ice creams and the plane's propeller. The falling ones are
// drawn round, about as wide as their physics circle, so they look right when they roll.
#pragma once

#include "art/kit.hpp"

namespace assetgen::art {

Surface confetti(int shape, int color);  // shape 1..4 (4: a poppable heart), colour 1..5
Surface balloon(int k);                  // 1..10
Surface soapBubble();
Surface cupcake(int k);                  // 1..16
Surface ribbonBow(int k);                // 1..14, for a body of radius 60
Surface flowerHead(int k);               // 1..14, radius 70
Surface seaFigure(int k);                // 1..14, radius 65
Surface ball(int k);                     // 1..8, radius 50 (shown at 1.8)
Surface iceCream(int k);                 // 1..20, radius 75
Surface propeller();

// Pieces reused by Pimka's pictures: a balloon on a string ending at (sx, sy), a cupcake,
// an ice cream cone and a flower, each centred on (cx, cy) at size `s` (1 = as above).
void drawBalloon(cairo_t* cr, double cx, double cy, double r, Rgb c, double sx, double sy);
void drawCupcake(cairo_t* cr, double cx, double cy, double s, int k);
void drawIceCream(cairo_t* cr, double cx, double cy, double s, int k);
void drawFlower(cairo_t* cr, double cx, double cy, double r, int k);
void drawBall(cairo_t* cr, double cx, double cy, double r, int k);
void drawBubble(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen::art
