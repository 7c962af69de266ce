// The title splash's fairground: the 1280-wide picture and the loose pieces the splash moves
// (the Ferris wheel and its gondolas, the sun, clouds, butterfly, chicks, flowers, the mole's
// hill, the pony and the lamb that nod, the bear who waves from his cloud, our brand mark).
//
// The splash's scene group is shifted so that its x is the picture's own pixel column, and
// the picture is drawn with places for them: Tibo's branch near x 180..250, y 385; the hill
// under the Ferris wheel's post; grass where the animals and Pimka stand.
#pragma once

#include "core/surface.hpp"

namespace assetgen::art {

Surface fairground();          // splash/fondo.png, 1280 x 720
Surface ferrisWheel();         // splash/rueda.png: rim radius 85 where the gondolas hang
Surface ferrisPost();          // splash/palo.png: from the hub down to the hilltop
Surface gondola(int i);        // splash/cesta1..7.png
Surface sunFace();             // splash/sol.png
Surface butterfly();           // splash/mariposa.png
Surface cloudPiece(int i);     // splash/nube1.png, nube2.png
Surface meadowFlower();        // splash/flor.png
Surface chick(int i);          // splash/pollito1.png (bottom-anchored), pollito2.png
Surface molehill();            // splash/topo.png
Surface ponyBody();            // splash/cuerpo_2_.png
Surface ponyHead();            // splash/cabeza.png, 61 right and 50 up of the body's centre
Surface lambBody();            // splash/cuerpo_3_.png
Surface lambHead();            // splash/cabezar.png, 26 left and 64 up of the body's centre
Surface bearOnCloud();         // splash/cuerpo.png
Surface bearPaw(int side);     // splash/mano1.png (0, left), mano2.png (1), 62 units either side
Surface licensorMark();        // splash/orbeli.png

}  // namespace assetgen::art
