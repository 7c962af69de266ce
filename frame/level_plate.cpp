// The level plate's pill and number, placed by the safe area.
#include "frame/level_plate.hpp"

#include "app/globals.hpp"
#include "engine/display/display.hpp"
#include "engine/display/embossed_text.hpp"
#include "engine/display/image.hpp"
#include "frame/safe_area.hpp"

namespace pimka {

LevelPlate addLevelPlate(pk::Display& display, pk::Group& parent, const Globals& g,
                         const std::string& text, double textSize) {
  LevelPlate p;
  const Area safe = safeArea(g);
  p.plate = display.newImage(parent, "images/marcador.png");
  p.plate->name = "levelPlate";
  p.plate->xScale = p.plate->yScale = static_cast<float>(LevelPlate::kScale);
  const double width = p.plate->naturalWidth() * LevelPlate::kScale;
  // The picture is placed by its middle, so half its drawn width comes off the safe edge: with
  // safe.right 1268, a picture 300 wide draws 180 wide and stands at 1178.
  p.plate->x = static_cast<float>(safe.right - width / 2);
  p.plate->y = static_cast<float>(LevelPlate::kY);
  // Added to the parent after the pill, not inside it, so the pill's scale never reaches the
  // number: it needs its own 0.8.
  p.number = display.newEmbossedText(parent, text, p.plate->x, static_cast<float>(LevelPlate::kY),
                                     g.mfont, static_cast<float>(textSize * 0.8));
  p.number->setColor(g.CROSA);
  return p;
}

}  // namespace pimka
