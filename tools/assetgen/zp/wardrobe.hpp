// Pimka's wardrobe for the room: every numbered dress, bow, bag, pair of shoes, hat and pair of
// glasses of the shops, each drawn from a design (a shape, a pattern and two or three colours)
// picked from the item's number, so no two items are the same drawing in another colour. Item
// 1 of dresses and bows and shoe 0 are her everyday things, exactly as the poser draws them;
// bag, hat and glasses 0 are empty and item 1 of those three is the "none" picture of the shop.
// Each part draws in the frame the room's skeleton gives it (see pimka.hpp for the frames).
#pragma once

#include <cairo.h>

#include "art/kit.hpp"

namespace assetgen::zp {

using art::Rgb;

inline constexpr int kDresses = 31, kBows = 49, kBags = 23, kShoes = 28, kHats = 26, kGlasses = 23;

// The colours a dress's sleeves share with its bodice.
Rgb dressMain(int dress);
// Bodice and skirt in the torso frame (origin at the hips); the neck is a part of its own.
void drawDress(cairo_t* cr, int dress);
void drawNeck(cairo_t* cr);
// One sleeve puff in the upper arm's frame (origin at the shoulder).
void drawSleeve(cairo_t* cr, int dress);
// The bow in its own frame (origin at the knot).
void drawBow(cairo_t* cr, int bow);
// The bag with its strap in the torso frame; 0 draws nothing, 1 is the "none" sign.
void drawBag(cairo_t* cr, int bag);
// One shoe with its sock in the foot's frame (origin at the ankle, toe to the viewer's right).
void drawShoe(cairo_t* cr, int shoe);
// The hat in the head's frame (origin at the head's centre); 0 nothing, 1 "none".
void drawHat(cairo_t* cr, int hat);
// The glasses centred between the eyes; 0 nothing, 1 "none".
void drawGlasses(cairo_t* cr, int glasses);

// The shop's "none" sign: a soft grey circle crossed out, over a faint outline of the thing.
void drawNoneSign(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen::zp
