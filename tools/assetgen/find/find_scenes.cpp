// The twenty hidden-object places (names in find_themes.hpp, same order), each a busy line of
// the backdrop painter across 1920 pixels: a city, a toy shop, a zoo, a pirate harbour ...
#include "find/find_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "games/hidden_objects/hidden_object_spots.hpp"

namespace assetgen::find {

using namespace art;
using sticks::Backdrop;
using sticks::Ground;
using sticks::Sky;
using P = sticks::Prop;

// Builds the whole description of a level's backdrop from constants and the level's spot list, and
// draws nothing itself. A level's backdrop is asked for twice, once for painting and once in
// detailsOf to seat the details, so the result must depend on the level alone: otherwise details
// could be seated for another horizon or sky than the one painted.
Backdrop panoramaBackdrop(int level) {
  // This check must come before the spot lookup at the end: level 0 would turn into a huge
  // unsigned index there. It also lets the switch do without a default.
  if (level < 1 || level > 20)
    throw std::out_of_range("no hidden-object level " + std::to_string(level));
  const Rgb day{0.55, 0.80, 0.98}, dayLow{0.86, 0.95, 1.0};
  Backdrop b;
  // Fixed per level, 9101 to 9120, so the ordinary and the "@2x" drawing start from the same seed.
  b.seed = 9100 + static_cast<std::uint64_t>(level);
  // The daytime sky is set first, and a case names only what differs: level 11 replaces just the
  // lower colour, level 3 neither.
  b.top = day, b.bottom = dayLow;
  // The cases follow the order of kFindThemes and kSpots, so swapping two would pair a place with
  // another's pictures and spots. The horizon also decides seats: a spot with y + 28 at or past it
  // is on the ground. At level 1 (470), y 442 stands on the paving and y 441 is in the air.
  switch (level) {
    case 1:  // city
      b.ground = Ground::Paving, b.land = {0.84, 0.80, 0.76}, b.horizon = 470;
      b.props = {P::Sun, P::Clouds, P::Towers, P::Houses, P::Lamps, P::Bunting, P::Planters};
      break;
    case 2:  // toy shop
      // Sky::Wall makes the place indoors for placeSeat, so details above the floor get shelves.
      b.sky = Sky::Wall, b.top = pal::kPinkPale, b.bottom = pal::kPinkLight;
      b.ground = Ground::Boards, b.land = pal::kWood, b.horizon = 560;
      b.props = {P::Windows, P::Shelves, P::Bunting, P::Rugs, P::Crates};
      break;
    case 3:  // zoo
      b.land = pal::kGrass, b.horizon = 380;
      b.props = {P::Sun, P::Clouds, P::Hills, P::Trees, P::Palms, P::Fence, P::Rocks, P::Flowers};
      break;
    case 4:  // pirate harbour
      b.ground = Ground::Deck, b.land = pal::kWood, b.horizon = 420;
      b.props = {P::Clouds, P::Sun, P::Waves, P::Ships, P::Crates, P::Pennants};
      break;
    case 5:  // farm fair
      b.land = pal::kGrass, b.horizon = 360;
      b.props = {P::Clouds, P::Hills, P::Houses, P::Fence, P::Tents, P::Bunting, P::Flowers};
      break;
    case 6:  // funfair
      b.sky = Sky::Sunset, b.top = {0.98, 0.70, 0.60}, b.bottom = {1.0, 0.90, 0.75};
      b.ground = Ground::Earth, b.land = {0.92, 0.78, 0.55}, b.horizon = 440;
      b.props = {P::Clouds, P::Tents, P::Stalls, P::Lamps, P::Bunting, P::Pennants};
      break;
    case 7:  // coral reef
      // Sky::Deep makes the spots above the seabed take swimmers first, and bubbles for other
      // pictures once those run out.
      b.sky = Sky::Deep, b.top = {0.30, 0.62, 0.90}, b.bottom = {0.45, 0.82, 0.92};
      b.ground = Ground::Seabed, b.land = {0.98, 0.88, 0.65}, b.horizon = 560;
      b.props = {P::Seaweed, P::Rocks, P::Bubbles};
      break;
    case 8:  // space station
      // Despite its windows this place is not indoors to the seats, which test only for Sky::Wall:
      // details above y 532 fly or sit on a cloud.
      b.sky = Sky::Night, b.top = {0.08, 0.08, 0.25}, b.bottom = {0.25, 0.18, 0.45};
      b.ground = Ground::Paving, b.land = {0.70, 0.72, 0.84}, b.horizon = 560;
      b.props = {P::Stars, P::Moon, P::Windows, P::Lamps, P::Rugs};
      break;
    case 9:  // supermarket
      b.sky = Sky::Wall, b.top = pal::kCream, b.bottom = pal::kYellow.lighter(0.6);
      b.ground = Ground::Tiles, b.land = pal::kMint, b.horizon = 580;
      b.props = {P::Shelves, P::Bunting, P::Crates};
      break;
    case 10:  // winter village
      b.top = {0.70, 0.86, 1.0}, b.bottom = {0.92, 0.97, 1.0};
      // The ground kind also picks what half hides a detail, here a white bush.
      b.ground = Ground::Snow, b.land = {0.96, 0.98, 1.0}, b.horizon = 420;
      b.props = {P::Clouds, P::Mountains, P::Pines, P::Houses, P::Lamps, P::Ice};
      break;
    case 11:  // dinosaur land
      b.bottom = {0.95, 0.93, 0.80}, b.land = {0.62, 0.78, 0.35}, b.horizon = 400;
      b.props = {P::Clouds, P::Volcano, P::Hills, P::Palms, P::Rocks, P::Flowers};
      break;
    case 12:  // fairy forest
      b.sky = Sky::Sunset, b.top = pal::kLilac.lighter(0.3), b.bottom = pal::kPinkLight;
      b.land = pal::kMint.darker(0.1), b.horizon = 420;
      b.props = {P::Stars, P::Rainbow, P::Trees, P::Pines, P::Flowers};
      break;
    case 13:  // airport
      b.ground = Ground::Paving, b.land = {0.86, 0.84, 0.80}, b.horizon = 440;
      b.props = {P::Sun, P::Clouds, P::Towers, P::Lamps, P::Pennants, P::Planters};
      break;
    case 14:  // train station
      b.sky = Sky::Wall, b.top = {0.98, 0.92, 0.80}, b.bottom = {0.96, 0.86, 0.72};
      b.ground = Ground::Paving, b.land = {0.82, 0.78, 0.76}, b.horizon = 430;
      b.props = {P::Windows, P::Lamps, P::Rails, P::Crates, P::Bunting, P::Planters};
      break;
    case 15:  // beach promenade
      b.ground = Ground::Sand, b.land = {1.0, 0.88, 0.62}, b.horizon = 400;
      b.props = {P::Sun, P::Clouds, P::Waves, P::Ships, P::Palms, P::Stalls, P::Pennants};
      break;
    case 16:  // castle feast
      b.sky = Sky::Wall, b.top = {0.80, 0.78, 0.86}, b.bottom = {0.88, 0.86, 0.92};
      b.ground = Ground::Paving, b.land = {0.80, 0.66, 0.52}, b.horizon = 500;
      b.props = {P::Windows, P::Picture, P::Pennants, P::Bunting, P::Rugs, P::Crates};
      break;
    case 17:  // jungle river
      b.top = {0.60, 0.85, 0.80}, b.bottom = {0.85, 0.95, 0.85}, b.land = pal::kGrassDark;
      b.horizon = 400;
      b.props = {P::Hills, P::Palms, P::Trees, P::Waves, P::Rocks, P::Flowers};
      break;
    case 18:  // market square
      b.ground = Ground::Paving, b.land = {0.90, 0.78, 0.62}, b.horizon = 480;
      b.props = {P::Clouds, P::Houses, P::Stalls, P::Bunting, P::Crates, P::Planters};
      break;
    case 19:  // school playground
      b.land = pal::kGrass, b.horizon = 400;
      b.props = {P::Sun, P::Clouds, P::Houses, P::Trees, P::Fence, P::Pennants, P::Flowers};
      break;
    case 20:  // camp at night
      b.sky = Sky::Night, b.top = {0.10, 0.12, 0.32}, b.bottom = {0.28, 0.25, 0.50};
      b.land = pal::kGrassDark.darker(0.2), b.horizon = 420;
      b.props = {P::Stars, P::Moon, P::Mountains, P::Pines, P::Tents, P::Rocks};
      break;
  }
  // The sun or the moon where no detail of the sky would stand over it.
  const auto spots = pimka::hidden_objects::kSpots[static_cast<std::size_t>(level - 1)];
  // Starts below any distance, so the first candidate is taken even if a spot lies exactly on it.
  double best = -1;
  // Tries every tenth x at height 80 and keeps the one whose nearest spot is furthest away. With
  // spots at (400, 80) and (1400, 80), x 900 wins with 500, against 280 at x 120 and 400 at x
  // 1800.
  for (double x = 120; x <= 1800; x += 10) {
    double nearest = 1e9;
    for (const auto& s : spots) nearest = std::min(nearest, std::hypot(s.x - x, s.y - 80.0));
    // The strict comparison keeps the leftmost of equal candidates; an empty spot list would give
    // 120.
    if (nearest > best) best = nearest, b.skyLightX = x;
  }
  return b;
}

}  // namespace assetgen::find
