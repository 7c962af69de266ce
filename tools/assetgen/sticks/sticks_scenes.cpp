// The twenty sticker-puzzle places, each one line of the backdrop painter: a circus ring, a
// pirate ship, a dinosaur valley ... (the names are in sticks_objects.hpp, the same order).
#include "sticks/sticks_scenes.hpp"

#include <stdexcept>
#include <string>

#include "sticks/sticks_objects.hpp"

namespace assetgen::sticks {

using namespace art;

// Turns a level number into a filled-in Backdrop, a plain description holding colours, a sky and
// ground kind, a list of props, a horizon and a seed; no drawing happens here. The range check
// comes first, then the fields common to each level are set, then one switch case fills in the
// look of that place. A case writes only what it wants to differ, so any field it leaves out keeps
// the value a fresh Backdrop starts with. Nothing is kept between calls, so the same level gives
// the same description again.
Backdrop sceneBackdrop(int level) {
  // This check guards both the table lookup and the switch below: level 0 would wrap round to a
  // huge index, and the switch has no default case to catch a stray number.
  if (level < 1 || level > 20) throw std::out_of_range("no sticker level " + std::to_string(level));
  // The shared daytime sky, stronger blue at the top and paler below. Changing either colour
  // alters several outdoor scenes at once; level 3 takes only the upper one.
  const Rgb day{0.55, 0.80, 0.98}, dayLow{0.86, 0.95, 1.0};
  using P = Prop;
  Backdrop b;
  // Levels count from 1 and the table from 0, so level 20 reads entry 19. The table's order must
  // match the case numbers below, or a scene gets another scene's horizon.
  b.horizon = kStickScenes[static_cast<std::size_t>(level - 1)].horizon;
  // A fixed number per level, 7001 for level 1 up to 7020 for level 20, so no two scenes share a
  // seed and none changes from run to run.
  b.seed = 7000 + static_cast<std::uint64_t>(level);
  switch (level) {
    case 1:  // circus ring
      b.sky = Sky::Tent, b.top = pal::kRed.lighter(0.25), b.bottom = pal::kCream;
      b.ground = Ground::Earth, b.land = {0.96, 0.80, 0.55};
      b.props = {P::Bunting, P::Lamps, P::Rugs};
      break;
    case 2:  // pirate ship
      b.top = day, b.bottom = dayLow, b.ground = Ground::Deck, b.land = pal::kWood;
      b.props = {P::Sun, P::Clouds, P::Waves, P::Crates};
      break;
    case 3:  // dinosaur valley
      b.top = day, b.bottom = {0.95, 0.93, 0.80}, b.land = {0.62, 0.78, 0.35};
      b.props = {P::Volcano, P::Palms, P::Rocks, P::Flowers};
      break;
    case 4:  // autumn orchard
      b.sky = Sky::Sunset, b.top = {0.98, 0.78, 0.55}, b.bottom = {1.0, 0.93, 0.78};
      b.land = {0.80, 0.78, 0.35};
      b.props = {P::Hills, P::Trees, P::Fence, P::Flowers};
      break;
    case 5:  // train station
      // The indoor places pair a wall with tiles here and in levels 7, 13, 17 and 20; top and
      // bottom are then close tones of one wall colour.
      b.sky = Sky::Wall, b.top = {0.98, 0.92, 0.80}, b.bottom = {0.96, 0.86, 0.72};
      b.ground = Ground::Tiles, b.land = pal::kGrey;
      b.props = {P::Windows, P::Lamps, P::Rails, P::Planters};
      break;
    case 6:  // building site
      b.top = day, b.bottom = dayLow, b.ground = Ground::Earth, b.land = {0.86, 0.66, 0.42};
      b.props = {P::Clouds, P::Towers, P::Crates, P::Rocks};
      break;
    case 7:  // bakery
      b.sky = Sky::Wall, b.top = pal::kPinkPale, b.bottom = pal::kPinkLight;
      b.ground = Ground::Tiles, b.land = pal::kWood.lighter(0.2);
      b.props = {P::Shelves, P::Windows, P::Rugs};
      break;
    case 8:  // music stage
      b.sky = Sky::Night, b.top = {0.22, 0.16, 0.42}, b.bottom = {0.50, 0.32, 0.62};
      b.ground = Ground::Boards, b.land = pal::kWood;
      b.props = {P::Stars, P::Bunting, P::Lamps};
      break;
    case 9:  // desert oasis
      b.top = {0.50, 0.78, 0.98}, b.bottom = {1.0, 0.95, 0.80}, b.ground = Ground::Sand;
      b.land = {1.0, 0.86, 0.58};
      b.props = {P::Dunes, P::Palms, P::Rocks};
      break;
    case 10:  // polar sea
      b.top = {0.70, 0.86, 1.0}, b.bottom = {0.92, 0.97, 1.0}, b.ground = Ground::Snow;
      b.land = {0.96, 0.98, 1.0};
      b.props = {P::Mountains, P::Waves, P::Ice};
      break;
    case 11:  // bedroom at night
      b.sky = Sky::Wall, b.top = {0.35, 0.40, 0.72}, b.bottom = {0.48, 0.52, 0.80};
      b.ground = Ground::Boards, b.land = pal::kWood;
      b.sky = Sky::Night;
      b.props = {P::Windows, P::Picture, P::Rugs};
      break;
    case 12:  // airport
      b.top = day, b.bottom = dayLow, b.ground = Ground::Tiles, b.land = pal::kGrey.lighter(0.2);
      b.props = {P::Clouds, P::Towers, P::Lamps, P::Planters};
      break;
    case 13:  // fire station
      b.sky = Sky::Wall, b.top = {0.96, 0.62, 0.55}, b.bottom = {0.98, 0.78, 0.70};
      b.ground = Ground::Tiles, b.land = pal::kGrey;
      b.props = {P::Windows, P::Crates, P::Planters};
      break;
    case 14:  // picnic
      // The only scene that sets no land colour; it also leaves sky and ground alone, so a change
      // to Backdrop's own starting values shows here first.
      b.top = day, b.bottom = dayLow;
      b.props = {P::Sun, P::Clouds, P::Hills, P::Trees, P::Flowers};
      break;
    case 15:  // volcano island
      b.top = day, b.bottom = dayLow, b.ground = Ground::Sand, b.land = {1.0, 0.88, 0.62};
      b.props = {P::Waves, P::Volcano, P::Palms};
      break;
    case 16:  // fairy wood
      b.sky = Sky::Sunset, b.top = pal::kLilac.lighter(0.3), b.bottom = pal::kPinkLight;
      b.land = pal::kMint.darker(0.1);
      b.props = {P::Rainbow, P::Trees, P::Flowers};
      break;
    case 17:  // ice cream parlour
      b.sky = Sky::Wall, b.top = pal::kMint.lighter(0.5), b.bottom = pal::kMint.lighter(0.3);
      b.ground = Ground::Tiles, b.land = pal::kPinkLight;
      b.props = {P::Bunting, P::Shelves, P::Windows, P::Rugs};
      break;
    case 18:  // mountain lake
      b.top = day, b.bottom = dayLow, b.land = pal::kGrass;
      b.props = {P::Clouds, P::Mountains, P::Waves, P::Pines, P::Flowers};
      break;
    case 19:  // rainy day
      // Greyer than the shared day colours, which is what makes this sky dull; the sky kind itself
      // is not set.
      b.top = {0.62, 0.70, 0.82}, b.bottom = {0.82, 0.88, 0.95}, b.land = pal::kGrass;
      b.props = {P::Clouds, P::Houses, P::Fence, P::Flowers};
      break;
    case 20:  // animal doctor
      b.sky = Sky::Wall, b.top = pal::kSkyLight, b.bottom = pal::kSkyLight.darker(0.05);
      b.ground = Ground::Tiles, b.land = pal::kMint;
      b.props = {P::Shelves, P::Picture, P::Windows, P::Rugs};
      break;
  }
  return b;
}

}  // namespace assetgen::sticks
