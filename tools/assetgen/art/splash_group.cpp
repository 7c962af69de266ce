// The "splash/" group: the fairground, the title ("ZUMI PIMKA" with the subtitle letters and
// the heart, laid out by logo_layout.hpp), Pimka waving, Tibo on his branch, the animals,
// the Ferris wheel and the little things that drift, nod and wave.
#include "art/kit.hpp"
#include "art/letters.hpp"
#include "app/logo/logo_layout.hpp"
#include "art/picture_batch.hpp"
#include "art/pimka.hpp"
#include "art/splash_scenery.hpp"
#include "art/tibo.hpp"
#include "art/ui_parts.hpp"

#include <string>
#include <vector>

namespace assetgen::art {
namespace {

// The title words' ink sits off their pictures' centres so the two words fit side by side
// at the places the title group gives them (ZUMI at (169, 47), PIMKA at (377, 63)).
Surface titleWord(bool first) {
  LetterStyle st;
  if (first) {
    st.cap = 42;
    const Rgb cols[] = {pal::kOrange, pal::kSun};
    return wordPicture("ZUMI", st, 260, 110, -19, -7, -4, cols, 2);
  }
  st.cap = 52;
  st.fill = pal::kCrosa;
  return wordPicture("PIMKA", st, 380, 120, 26, 3, 3);
}

Surface titleHeart() {
  return drawWithShadow(76, 96, [](cairo_t* cr) { candyHeart(cr, 38, 36, 46, pal::kRed, 0.9); },
                        Shadow{2, 4, 3, 0.25});
}

Surface subtitleLetter(int i) {
  LetterStyle st;
  st.cap = 30;
  st.fill = rainbow(i * 5 + 1);
  return letterPicture(::pimka::layout::kSubtitleLetters[i - 1], st, (i % 3 - 1) * 4.0);
}

Surface pimkaWaving() {
  return drawWithShadow(380, 410, [](cairo_t* cr) {
    pimka::Pose p;
    p.scale = 0.8;
    p.x = 190;
    p.y = 400;
    p.arm[pimka::Right] = pimka::armTo(pimka::Right, 116, -176);
    p.hand[pimka::Right] = pimka::Hand::Wave;
    p.arm[pimka::Left] = {18, 10};
    p.mouth = pimka::Mouth::Grin;
    p.headTilt = -4;
    p.lookX = -0.25;
    pimka::draw(cr, p);
  });
}

Surface tiboOnBranch() {
  return drawWithShadow(170, 150, [](cairo_t* cr) {
    tibo::Look look;
    look.faceRight = true;
    look.wing = -0.3;
    tibo::draw(cr, 88, 70, 96, look);
  }, Shadow{2, 4, 4, 0.2});
}

void makeSplash(GroupContext& ctx) {
  std::vector<Picture> list = {
      {"splash/fondo.png", [] { return fairground(); }},
      {"splash/topo.png", [] { return molehill(); }},
      {"splash/pollito1.png", [] { return chick(1); }},
      {"splash/pollito2.png", [] { return chick(2); }},
      {"splash/flor.png", [] { return meadowFlower(); }},
      {"splash/nube1.png", [] { return cloudPiece(1); }},
      {"splash/nube2.png", [] { return cloudPiece(2); }},
      {"splash/zumi.png", [] { return titleWord(true); }},
      {"splash/pimka.png", [] { return titleWord(false); }},
      {"splash/corazon.png", [] { return titleHeart(); }},
      {"splash/palo.png", [] { return ferrisPost(); }},
      {"splash/rueda.png", [] { return ferrisWheel(); }},
      {"splash/mano1.png", [] { return bearPaw(0); }},
      {"splash/mano2.png", [] { return bearPaw(1); }},
      {"splash/cuerpo.png", [] { return bearOnCloud(); }},
      {"splash/mariposa.png", [] { return butterfly(); }},
      {"splash/sol.png", [] { return sunFace(); }},
      {"splash/tibo.png", [] { return tiboOnBranch(); }},
      {"splash/cuerpo_2_.png", [] { return ponyBody(); }},
      {"splash/cabeza.png", [] { return ponyHead(); }},
      {"splash/cuerpo_3_.png", [] { return lambBody(); }},
      {"splash/cabezar.png", [] { return lambHead(); }},
      {"splash/zp.png", [] { return pimkaWaving(); }},
      {"splash/orbeli.png", [] { return licensorMark(); }},
  };
  for (int i = 1; i <= 7; ++i)
    list.push_back({"splash/cesta" + std::to_string(i) + ".png", [i] { return gondola(i); }});
  for (int i = 1; i <= 16; ++i)
    list.push_back({::pimka::layout::kTitlePieces[i + 1].path, [i] { return subtitleLetter(i); }});
  writePictures(ctx, list);
}

ASSET_GROUP_2X("splash", makeSplash, "tools/assetgen/art/", "app/logo/logo_layout.hpp");

}  // namespace
}  // namespace assetgen::art
