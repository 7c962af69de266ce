// The twenty pictures of the spot-the-differences game, one cheerful place a small child
// knows per level: difs/difs<L>/fondo.png, 480 x 720. Each picture leaves room where the
// level's objects (difs_objects.hpp, placed by games/spot_differences/differences_layout.hpp) belong.
#pragma once

#include "core/surface.hpp"

namespace assetgen::difs {

// Level 1..20; throws std::out_of_range for any other.
Surface drawScene(int level);

// The pictures by family (one file each keeps the files short).
Surface garden();     // 1
Surface beach();      // 2
Surface kitchen();    // 3
Surface farm();       // 4
Surface underSea();   // 5
Surface park();       // 6
Surface toyRoom();    // 7
Surface forest();     // 8
Surface snowyHill();  // 9
Surface spaceSky();   // 10
Surface town();       // 11
Surface party();      // 12
Surface bathroom();   // 13
Surface classroom();  // 14
Surface jungle();     // 15
Surface pond();       // 16
Surface campNight();  // 17
Surface castle();     // 18
Surface savanna();    // 19
Surface market();     // 20

}  // namespace assetgen::difs
