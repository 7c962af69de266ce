// Figure pieces: the picture pair (shadow below, figure above) and the grow-in and pulse that
// present it.
#include "frame/figure_piece.hpp"

#include "engine/display/display.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_sequence.hpp"

namespace pimka {

// Builds a figure as a group of shadow and picture, and drives that group's scale. presentPiece()
// grows the group in and then hands it to beat(), which starts itself again after each up and
// down; pulsePiece() enters the same loop directly, and holdPieceAtRest() breaks it by cancelling
// the group's transitions. XS and YS keep the base scale throughout, since the group's own scale
// is in motion.
std::string figurePath(int k) {
  return "figuras/fig" + std::to_string(k) + ".png";
}
std::string figureHolePath(int k) {
  return "figuras/huec" + std::to_string(k) + ".png";
}
std::string figureOutlinePath(int k) {
  return "figuras/pts" + std::to_string(k) + ".png";
}

FigurePiece makeFigurePiece(pk::Display& display, pk::Group& parent, int k, double x, double y,
                            double scale, const FigurePieceLook& look) {
  FigurePiece p;
  p.fig = k;
  p.XS = p.YS = scale;
  p.group = display.newGroup(parent);
  p.group->x = static_cast<float>(x);
  p.group->y = static_cast<float>(y);
  p.group->xScale = p.group->yScale = static_cast<float>(scale);
  // Made before the figure so that it is drawn beneath it.
  p.shadow = display.newImage(p.group, figurePath(k));
  p.shadow->x = static_cast<float>(look.shadowDx);
  p.shadow->y = static_cast<float>(look.shadowDy);
  p.shadow->setFillColor(0, 0, 0);
  p.shadow->blur = look.shadowBlurX;
  p.shadow->blurY = look.shadowBlurY;
  p.shadow->alpha = look.shadowAlpha;
  p.figure = display.newImage(p.group, figurePath(k));
  if (look.mask) {
    for (pk::Image* img : {p.shadow.get(), p.figure.get()}) {
      img->mask = look.mask;
      img->maskRotation = look.maskRotation;
    }
  }
  return p;
}

namespace {

// One beat of the pulse, then the next: a chain of two finite transitions rather than one
// endless one, so the rest size is exact at every beat.
void beat(pk::TweenManager& tweens, std::weak_ptr<pk::Group> weak, float base, float up,
          double upMs, double downMs) {
  auto group = weak.lock();
  // Looked up afresh at every beat, so the chain ends once the group is gone or removed.
  if (!group || group->removed()) return;
  pk::TweenSequence(tweens)
      .to(group, {.xScale = up, .yScale = up}, {.time = upMs})
      .to(group, {.xScale = base, .yScale = base}, {.time = downMs})
      .call([&tweens, weak, base, up, upMs, downMs] { beat(tweens, weak, base, up, upMs, downMs); })
      .start();
}

}  // namespace

void holdPieceAtRest(pk::TweenManager& tweens, const FigurePiece& piece) {
  if (!piece.group) return;
  // Cancelled first, as a running transition would overwrite the scales set below. The piece
  // returns to its full base, whatever restShare it waited at.
  tweens.cancel(piece.group.get());
  piece.group->xScale = static_cast<float>(piece.XS);
  piece.group->yScale = static_cast<float>(piece.YS);
}

void pulsePiece(pk::TweenManager& tweens, const FigurePiece& piece, const Presentation& p) {
  const auto base = static_cast<float>(piece.XS);
  beat(tweens, piece.group, base, static_cast<float>(piece.XS + p.pulseUp), p.pulseUpMs,
       p.pulseDownMs);
}

void presentPiece(pk::TweenManager& tweens, const FigurePiece& piece, const Presentation& p,
                  std::function<void()> grown) {
  std::weak_ptr<pk::Group> weak = piece.group;
  const double base = piece.XS * p.restShare;
  // The grow-in ends at the scale the group has when it starts, so the waiting size must be set
  // before it. With XS 0.8 and restShare 0.5 the piece lands at 0.4 and pulses up to 0.43.
  if (p.restShare != 1) {
    piece.group->xScale = static_cast<float>(base);
    piece.group->yScale = static_cast<float>(piece.YS * p.restShare);
  }
  tweens.from(piece.group, {.xScale = p.fromXScale, .yScale = p.fromYScale},
              {.time = p.growMs,
               .easing = pk::easing::outBounce,
               .onComplete = [&tweens, weak, base, p, grown] {
                 if (auto g = weak.lock(); !g || g->removed()) return;
                 // This may remove the group; beat() checks again before it starts anything.
                 if (grown) grown();
                 beat(tweens, weak, static_cast<float>(base), static_cast<float>(base + p.pulseUp),
                      p.pulseUpMs, p.pulseDownMs);
               }});
}

}  // namespace pimka
