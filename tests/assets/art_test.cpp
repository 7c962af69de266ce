// The shell artwork where pictures must agree with the places the game code puts them: blink
// overlays over their poses' eyes, animation frames inside their cells on one ground line,
// the half mask, the logo and title pieces on their layout, seamless and opaque backgrounds,
// the open gift hiding the closed one, the switch's off face, the magnifier round its disc,
// round buttons that fit their corner spots, and level tiles that can be turned.
#include "asset_probe.hpp"
#include "app/logo/logo_layout.hpp"
#include "tools/assetgen/art/pose_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

ImageInfo load(const std::string& rel) {
  ImageInfo img = probeImage(kRoot / rel);
  EXPECT_TRUE(img.decoded) << rel << ": " << img.error;
  return img;
}

struct Rgba {
  int r, g, b, a;
};
Rgba at(const ImageInfo& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
  const std::uint32_t p = img.rgba[static_cast<std::size_t>(y) * img.width + x];
  return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}
int alphaAt(const ImageInfo& img, int x, int y) { return at(img, x, y).a; }
double luma(const Rgba& c) { return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0; }

// ---- Blink overlays ----------------------------------------------------------------------

class EyeOverlayTest : public ::testing::TestWithParam<assetgen::art::EyeOverlay> {};

// How many dark pose pixels (her open eyes, her brows) the overlay's lids cover when its
// top-left is at (x0, y0) in the pose, and how many dark pixels lie under its rectangle.
struct Cover {
  int covered = 0, dark = 0, lids = 0, lidsInAir = 0;
};
Cover coverAt(const ImageInfo& pose, const ImageInfo& eyes, int x0, int y0) {
  Cover c;
  for (int y = 0; y < eyes.height; ++y)
    for (int x = 0; x < eyes.width; ++x) {
      const Rgba under = at(pose, x0 + x, y0 + y);
      const int lid = alphaAt(eyes, x, y);
      const bool dark = under.a > 200 && luma(under) < 0.32;
      c.dark += dark;
      c.covered += dark && lid > 128;
      c.lids += lid > 128;
      c.lidsInAir += lid > 128 && under.a < 128;
    }
  return c;
}

// The overlay, drawn bottom-anchored at its offset, must close her eyes: its lids cover
// most of the dark under it (the brows stay), no offset nearby covers clearly more (so it
// is centred on the eyes, not merely near them), and no lid hangs outside her face.
TEST_P(EyeOverlayTest, OverlayAtItsOffsetClosesTheEyesOfItsPose) {
  const auto o = GetParam();
  const std::string n = std::to_string(o.pose);
  const ImageInfo pose = load("celebration/zp" + n + ".png");
  const ImageInfo eyes = load("celebration/zp" + n + "ojos.png");
  ASSERT_TRUE(pose.decoded && eyes.decoded);
  ASSERT_EQ(eyes.width, o.w);
  ASSERT_EQ(eyes.height, o.h);
  const int x0 = static_cast<int>(std::lround(pose.width / 2.0 + o.dx - eyes.width / 2.0));
  const int y0 = static_cast<int>(std::lround(pose.height + o.dy - eyes.height));
  const Cover here = coverAt(pose, eyes, x0, y0);
  EXPECT_GT(here.dark, 300) << "no open eyes under the overlay of zp" << n;
  EXPECT_GT(here.covered, here.dark * 6 / 10) << "the overlay of zp" << n << " misses the eyes";
  EXPECT_GT(here.lids, 400);
  EXPECT_EQ(here.lidsInAir, 0) << "lids of zp" << n << " hang outside her face";
  int best = 0;
  for (int dy = -12; dy <= 12; dy += 2)
    for (int dx = -12; dx <= 12; dx += 2)
      best = std::max(best, coverAt(pose, eyes, x0 + dx, y0 + dy).covered);
  EXPECT_GE(here.covered, best * 97 / 100) << "the overlay of zp" << n << " sits beside the eyes";
}

INSTANTIATE_TEST_SUITE_P(Poses, EyeOverlayTest, ::testing::ValuesIn(assetgen::art::kEyeOverlays),
                         [](const auto& info) { return "zp" + std::to_string(info.param.pose); });

// ---- Menu animation sheets ---------------------------------------------------------------

struct Cell {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int visible = 0;
};

Cell inkOfFrame(const ImageInfo& sheet, int frameW, int i) {
  Cell c;
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < frameW; ++x)
      if (alphaAt(sheet, i * frameW + x, y) > 16) {
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
        ++c.visible;
      }
  return c;
}

// Every frame shows the whole girl inside its own cell (nothing cut at a cell edge, nothing
// bleeding into the next frame), and consecutive frames differ, so the animation moves.
TEST(MenuSheets, EveryFrameIsWholeInsideItsCellAndFramesMove) {
  for (int v = 1; v <= assetgen::art::kSheetCount; ++v) {
    const auto layout = assetgen::art::kSheets[v - 1];
    const ImageInfo sheet = load("menus/zp" + std::to_string(v) + ".png");
    ASSERT_EQ(sheet.width, layout.frameW * layout.frames) << "zp" << v;
    ASSERT_EQ(sheet.height, assetgen::art::kSheetFrameH) << "zp" << v;
    for (int i = 0; i < layout.frames; ++i) {
      const Cell c = inkOfFrame(sheet, layout.frameW, i);
      EXPECT_GT(c.visible, 20000) << "zp" << v << " frame " << i + 1 << " is nearly empty";
      EXPECT_GE(c.left, 2) << "zp" << v << " frame " << i + 1 << " touches its left edge";
      EXPECT_LE(c.right, layout.frameW - 3) << "zp" << v << " frame " << i + 1 << " touches its right edge";
      EXPECT_GE(c.top, 2) << "zp" << v << " frame " << i + 1 << " touches the top";
      if (i == 0) continue;
      int changed = 0;
      for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < layout.frameW; ++x)
          changed += std::abs(alphaAt(sheet, (i - 1) * layout.frameW + x, y) -
                              alphaAt(sheet, i * layout.frameW + x, y)) > 64;
      EXPECT_GT(changed, 400) << "zp" << v << " frames " << i << " and " << i + 1 << " are alike";
    }
  }
}

// The menu changes variant at random: each sheet has her standing on one and the same
// ground line, so a new variant never makes her hop up or sink.
TEST(MenuSheets, EverySheetStandsHerOnTheSameGroundLine) {
  std::vector<int> ground;
  for (int v = 1; v <= assetgen::art::kSheetCount; ++v) {
    const auto layout = assetgen::art::kSheets[v - 1];
    const ImageInfo sheet = load("menus/zp" + std::to_string(v) + ".png");
    int lowest = -1;
    for (int i = 0; i < layout.frames; ++i) lowest = std::max(lowest, inkOfFrame(sheet, layout.frameW, i).bottom);
    ground.push_back(lowest);
  }
  const auto [lo, hi] = std::minmax_element(ground.begin(), ground.end());
  EXPECT_LE(*hi - *lo, 3);
  EXPECT_GT(*lo, assetgen::art::kSheetFrameH - 40) << "her feet float above the frame's bottom";
}

// ---- Half mask ---------------------------------------------------------------------------

// The symmetry game masks each figure with its own centre as the mask's centre: the mask is
// the figures' size, opaque, white (kept) on the left and black (hidden) on the right, and
// turned by 180 degrees it keeps exactly what it hid before.
TEST(HalfMask, KeepsOneHalfAndTurnedRoundKeepsTheOther) {
  const ImageInfo mask = load("images/mascara.png");
  const ImageInfo fig = load("figuras/fig1.png");
  ASSERT_TRUE(mask.decoded && fig.decoded);
  EXPECT_EQ(mask.width, fig.width);
  EXPECT_EQ(mask.height, fig.height);
  int wrong = 0, notComplement = 0;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const Rgba c = at(mask, x, y), turned = at(mask, mask.width - 1 - x, mask.height - 1 - y);
      if (c.a != 255) ++wrong;
      const double l = luma(c);
      if ((x < mask.width / 2) ? l < 0.95 : l > 0.05) ++wrong;
      if (std::abs(l + luma(turned) - 1.0) > 0.02) ++notComplement;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(notComplement, 0);
}

// ---- Logo and title layouts ---------------------------------------------------------------

struct Placed {
  ImageInfo img;
  double cx, cy;  // where its centre goes
  int x0() const { return static_cast<int>(std::lround(cx - img.width / 2.0)); }
  int y0() const { return static_cast<int>(std::lround(cy - img.height / 2.0)); }
  int alphaAtCanvas(int x, int y) const { return alphaAt(img, x - x0(), y - y0()); }
};

int overlap(const Placed& a, const Placed& b) {
  int n = 0;
  for (int y = 0; y < a.img.height; ++y)
    for (int x = 0; x < a.img.width; ++x)
      if (alphaAt(a.img, x, y) > 128 && b.alphaAtCanvas(a.x0() + x, a.y0() + y) > 128) ++n;
  return n;
}

int solid(const ImageInfo& img) {
  return static_cast<int>(std::count_if(img.alpha.begin(), img.alpha.end(), [](auto a) { return a > 128; }));
}

// The logo assembles from its nine pieces on the white plate: every piece lies on the plate
// and no two pieces sit on each other.
TEST(LogoLayout, PiecesLieOnThePlateWithoutCoveringEachOther) {
  const Placed plate{load("logo/blanco.png"), pimka::layout::kLogoPlateX, pimka::layout::kLogoPlateY};
  std::vector<Placed> pieces;
  for (const auto& p : pimka::layout::kLogoPieces) pieces.push_back({load(p.path), p.x, p.y});
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int off = 0;
    for (int y = 0; y < pieces[i].img.height; ++y)
      for (int x = 0; x < pieces[i].img.width; ++x)
        if (alphaAt(pieces[i].img, x, y) > 128 &&
            plate.alphaAtCanvas(pieces[i].x0() + x, pieces[i].y0() + y) < 128)
          ++off;
    EXPECT_EQ(off, 0) << pimka::layout::kLogoPieces[i].path << " sticks out of the plate";
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_LE(overlap(pieces[i], pieces[j]), solid(pieces[i].img) / 100)
          << pimka::layout::kLogoPieces[i].path << " covers " << pimka::layout::kLogoPieces[j].path;
  }
}

// The title's words and sixteen letters stay apart at their places in the title group (the
// heart is left out: it perches on the title on purpose).
TEST(TitleLayout, WordsAndLettersDoNotCoverEachOther) {
  std::vector<Placed> pieces;
  for (int i = 0; i < 18; ++i) {
    const auto& p = pimka::layout::kTitlePieces[i];
    pieces.push_back({load(p.path), p.x, p.y});
  }
  EXPECT_EQ(std::string(pimka::layout::kSubtitleLetters).size(), 16u);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_LE(overlap(pieces[i], pieces[j]), solid(pieces[i].img) / 50)
          << pimka::layout::kTitlePieces[i].path << " covers " << pimka::layout::kTitlePieces[j].path;
}

// ---- Backgrounds and frames ----------------------------------------------------------------

class WideBackdropTest : public ::testing::TestWithParam<const char*> {};

// Backgrounds cover a 16:9 screen and are stretched beyond it: 1280 x 720 with no
// transparent pixel, which would show the black behind the scene. The menu's are drawn for
// the widest 21:9 screens (1720 x 720) and never stretched up to that shape.
TEST_P(WideBackdropTest, CoversTheWideScreenWithoutHoles) {
  const ImageInfo img = load(GetParam());
  const bool menu = std::string(GetParam()).rfind("menus/", 0) == 0;
  ASSERT_EQ(img.width, menu ? 1720 : 1280);
  ASSERT_EQ(img.height, 720);
  const auto clear = std::count_if(img.alpha.begin(), img.alpha.end(), [](auto a) { return a != 255; });
  EXPECT_EQ(clear, 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, WideBackdropTest,
    ::testing::Values("menus/fondo1.png", "menus/fondo2.png", "menus/fondo3.png", "menus/fondo4.png",
                      "images/fondo1.png", "images/fondo2.png", "images/fondo3.png", "images/fondo4.png",
                      "images/fondo5.png", "images/fondo6.png", "images/fondo7.png", "images/fondo8.png",
                      "splash/fondo.png", "logo/fondo1.png"),
    [](const auto& info) {
      std::string s = info.param;
      std::replace_if(s.begin(), s.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return s;
    });

// The logo's sky scrolls with a copy beside it: its last column must run on into its first.
// A cloud cut by the edge would differ there over dozens of rows; a cloud's soft edge that
// happens to cross the seam differs over a few.
TEST(LogoSky, RightEdgeRunsOnIntoLeftEdge) {
  const ImageInfo sky = load("logo/fondo1.png");
  ASSERT_EQ(sky.width, 1280);
  double sum = 0;
  int jumps = 0;
  for (int y = 0; y < sky.height; ++y) {
    const Rgba a = at(sky, 0, y), b = at(sky, sky.width - 1, y);
    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    sum += d;
    jumps += d > 24;
  }
  EXPECT_LE(sum / sky.height, 3.0);
  EXPECT_LE(jumps, 6);
}

// The frame over the menu backgrounds leaves the middle clear and closes the edges.
TEST(MenuFrame, BorderIsOpaqueAndMiddleIsClear) {
  const ImageInfo f = load("menus/marco.png");
  ASSERT_EQ(f.width, 1720);
  ASSERT_EQ(f.height, 720);
  int borderHoles = 0, middleInk = 0;
  for (int x = 0; x < f.width; ++x)
    for (int y : {0, 5, 714, 719}) borderHoles += alphaAt(f, x, y) < 250;
  for (int y = 0; y < f.height; ++y)
    for (int x : {0, 5, f.width - 6, f.width - 1}) borderHoles += alphaAt(f, x, y) < 250;
  for (int y = 100; y < 620; y += 4)
    for (int x = 100; x < f.width - 100; x += 4) middleInk += alphaAt(f, x, y) > 0;
  EXPECT_EQ(borderHoles, 0);
  EXPECT_EQ(middleInk, 0);
}

// The frame's sides are the frame's own left and right edges: put on the visible edges of a
// narrower screen they draw there exactly what the whole frame draws on a 21:9 one, and
// beside the band and its corner sweets they are clear, so the bands show through.
TEST(MenuFrame, SidesAreTheFramesOwnEdgesAndClearInside) {
  const ImageInfo f = load("menus/marco.png");
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    const ImageInfo side = load(left ? "menus/marcol.png" : "menus/marcor.png");
    ASSERT_EQ(side.height, f.height);
    const int x0 = left ? 0 : f.width - side.width;
    int differ = 0, edgeHoles = 0, insideInk = 0;
    for (int y = 0; y < side.height; ++y) {
      for (int x = 0; x < side.width; ++x) {
        // Where the side is solid the frame is the same; the side is laid over the bands.
        const Rgba s = at(side, x, y), w = at(f, x0 + x, y);
        if (s.a == 255)
          differ += std::max({std::abs(s.r - w.r), std::abs(s.g - w.g), std::abs(s.b - w.b)}) > 8;
      }
      edgeHoles += alphaAt(side, left ? 0 : side.width - 1, y) < 250;
    }
    // Between the corner sweets, a little way in from the band, nothing is drawn.
    for (int y = 120; y < 600; y += 4)
      insideInk += alphaAt(side, left ? side.width - 20 : 19, y) > 0;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(edgeHoles, 0);
    EXPECT_EQ(insideInk, 0);
  }
}

// ---- Pieces drawn over other pieces -------------------------------------------------------

// Opening a gift shows the open box (scale 0.9, 75 higher) over the closed one (scale 0.7):
// the open picture must hide the closed box, lid and bow included.
TEST(GiftBoxes, OpenBoxHidesTheClosedBoxUnderIt) {
  for (int i = 1; i <= 3; ++i) {
    const ImageInfo closed = load("images/regalo" + std::to_string(i) + ".png");
    const ImageInfo open = load("images/regalo" + std::to_string(i) + "c.png");
    ASSERT_TRUE(closed.decoded && open.decoded);
    int shown = 0, hidden = 0;
    for (int y = 0; y < closed.height; ++y)
      for (int x = 0; x < closed.width; ++x) {
        if (alphaAt(closed, x, y) <= 128) continue;
        const double sx = (x - closed.width / 2.0) * 0.7, sy = (y - closed.height / 2.0) * 0.7;
        const int ox = static_cast<int>(sx / 0.9 + open.width / 2.0);
        const int oy = static_cast<int>((sy + 75) / 0.9 + open.height / 2.0);
        (alphaAt(open, ox, oy) >= 150 ? hidden : shown)++;
      }
    EXPECT_LE(shown, (hidden + shown) / 50) << "regalo" << i << " shows through its open box";
  }
}

// The daily gift stands three boxes 300 apart, each over its own rays (scale 1.65, turning),
// and a box's rays are drawn over the box beside it: they must die out before reaching it.
TEST(GiftBoxes, RaysNeverShineAcrossTheNextBox) {
  const ImageInfo rays = load("images/brillos.png");
  ASSERT_TRUE(rays.decoded);
  // The brightest ray at each distance from the centre, whatever the turn.
  std::vector<int> ring(static_cast<std::size_t>(rays.width), 0);
  for (int y = 0; y < rays.height; ++y)
    for (int x = 0; x < rays.width; ++x) {
      const auto d = static_cast<std::size_t>(
          std::hypot(x + 0.5 - rays.width / 2.0, y + 0.5 - rays.height / 2.0));
      if (d < ring.size()) ring[d] = std::max(ring[d], alphaAt(rays, x, y));
    }
  for (int i = 1; i <= 3; ++i) {
    const ImageInfo box = load("images/regalo" + std::to_string(i) + ".png");
    int lit = 0, worst = 0;
    for (int y = 0; y < box.height; ++y)
      for (int x = 0; x < box.width; ++x) {
        if (alphaAt(box, x, y) <= 128) continue;
        const double sx = (x + 0.5 - box.width / 2.0) * 0.7, sy = (y + 0.5 - box.height / 2.0) * 0.7;
        const auto d = static_cast<std::size_t>(std::hypot(300 - std::abs(sx), sy) / 1.65);
        const int a = d < ring.size() ? ring[d] : 0;
        lit += a > 3;
        worst = std::max(worst, a);
      }
    EXPECT_EQ(lit, 0) << "the rays beside regalo" << i << " cross it (alpha up to " << worst << ")";
  }
}

// The switch's off face lies over its on face: same size, and opaque wherever the on face is.
TEST(Switch, OffFaceCoversTheOnFace) {
  const ImageInfo on = load("menus/won.png"), off = load("menus/woff.png");
  ASSERT_EQ(on.width, off.width);
  ASSERT_EQ(on.height, off.height);
  int peeks = 0;
  for (int y = 0; y < on.height; ++y)
    for (int x = 0; x < on.width; ++x)
      if (alphaAt(on, x, y) > 128 && alphaAt(off, x, y) < alphaAt(on, x, y) - 8) ++peeks;
  EXPECT_EQ(peeks, 0);
}

// Find the figure draws a white disc of radius 110 at (100, 100) and the magnifier at
// (80, 132) turned by -20 degrees: the glass must sit on the disc and the ring round it.
TEST(Magnifier, RingSurroundsTheGamesDisc) {
  const ImageInfo lupa = load("images/lupa.png");
  ASSERT_TRUE(lupa.decoded);
  const double rot = -20 * 3.14159265358979323846 / 180;
  auto alphaOnScreen = [&](double px, double py) {
    // Undo the placement: translate to the picture's centre, then turn back.
    const double vx = px - 80, vy = py - 132;
    const double ux = vx * std::cos(-rot) - vy * std::sin(-rot);
    const double uy = vx * std::sin(-rot) + vy * std::cos(-rot);
    return alphaAt(lupa, static_cast<int>(std::lround(ux + lupa.width / 2.0)),
                   static_cast<int>(std::lround(uy + lupa.height / 2.0)));
  };
  int glassCovered = 0, ringGaps = 0;
  for (int k = 0; k < 36; ++k) {
    const double a = k * 3.14159265358979323846 / 18;
    if (alphaOnScreen(100 + 60 * std::cos(a), 100 + 60 * std::sin(a)) > 40) ++glassCovered;
    if (alphaOnScreen(100 + 116 * std::cos(a), 100 + 116 * std::sin(a)) < 200) ++ringGaps;
  }
  EXPECT_EQ(alphaOnScreen(100, 100), 0);
  EXPECT_EQ(glassCovered, 0);
  EXPECT_EQ(ringGaps, 0);
}

// ---- Round buttons --------------------------------------------------------------------------

struct ButtonCase {
  const char* released;
  const char* pressed;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.released; }

class RoundButtonTest : public ::testing::TestWithParam<ButtonCase> {};

struct Body {
  double cx = 0, cy = 0, reach = 0, luma = 0;
  int pixels = 0;
};

// The solid part of a button (its soft shadow left out): centre, how far it reaches from the
// picture's centre, and its mean brightness.
Body bodyOf(const ImageInfo& img) {
  Body b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba c = at(img, x, y);
      if (c.a <= 128) continue;
      b.cx += x + 0.5, b.cy += y + 0.5, b.luma += luma(c), ++b.pixels;
      b.reach = std::max(b.reach, std::hypot(x + 0.5 - img.width / 2.0, y + 0.5 - img.height / 2.0));
    }
  if (b.pixels > 0) b.cx /= b.pixels, b.cy /= b.pixels, b.luma /= b.pixels;
  return b;
}

// The screens put round buttons 50 units from a screen corner at full size (the games' home
// button, the blocks and dot-to-dot screens) and the menu's settings button 56 from it: the
// face with its lip and rim must lie within 50 of the picture's centre or the screen edge
// cuts it. All share one canvas, and the pressed face lies where the released one was, a
// little darker, so a press does not make the button jump or vanish.
TEST_P(RoundButtonTest, FitsItsCornerSpotAndPressesInPlace) {
  const ImageInfo up = load(GetParam().released);
  const ImageInfo down = load(GetParam().pressed);
  ASSERT_TRUE(up.decoded && down.decoded);
  EXPECT_EQ(up.width, 128);
  EXPECT_EQ(up.height, 128);
  EXPECT_EQ(down.width, up.width);
  EXPECT_EQ(down.height, up.height);
  const Body a = bodyOf(up), b = bodyOf(down);
  ASSERT_GT(a.pixels, 5000) << "hardly a button";
  EXPECT_LE(a.reach, 50.0);
  EXPECT_LE(b.reach, 50.0);
  EXPECT_NEAR(a.cx, 64, 2.0);
  EXPECT_NEAR(a.cy, 64, 2.0);
  EXPECT_LE(std::hypot(a.cx - b.cx, a.cy - b.cy), 3.0);
  if (std::string(GetParam().released) != GetParam().pressed) {
    EXPECT_LT(b.luma, a.luma - 0.03) << "the pressed face does not look pressed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shared, RoundButtonTest,
    ::testing::Values(ButtonCase{"bhome.png", "bhomep.png"}, ButtonCase{"bhomex.png", "bhomep.png"},
                      ButtonCase{"bback.png", "bbackp.png"},
                      ButtonCase{"brefresh.png", "brefreshp.png"},
                      ButtonCase{"bsettings.png", "bsettingsp.png"},
                      ButtonCase{"backx.png", "backx.png"},
                      ButtonCase{"room/botvest-off.png", "room/botvest-on.png"}),
    [](const auto& info) {
      std::string n = info.param.released;
      n = n.substr(0, n.find('.'));
      for (char& ch : n)
        if (ch == '/' || ch == '-') ch = '_';
      return n;
    });

// ---- Level tiles --------------------------------------------------------------------------

// Level tiles are "menus/window0.png" turned by a random multiple of 90 degrees: the picture
// must look the same turned, or a page of tiles shows its light and shine on every side.
TEST(LevelTile, LooksTheSameTurnedByAQuarter) {
  const ImageInfo t = load("menus/window0.png");
  ASSERT_EQ(t.width, t.height);
  int differ = 0, opaque = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Rgba a = at(t, x, y), b = at(t, t.width - 1 - y, x);
      opaque += a.a > 128;
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                              std::abs(a.a - b.a)});
      differ += d > 24;
    }
  ASSERT_GT(opaque, t.width * t.height / 2);
  EXPECT_LE(differ, t.width * t.height / 500);
}

// ---- Nothing cut at a picture's edge --------------------------------------------------------

// Visible pixels on a picture's outermost rows and columns (the bottom row left out for a
// picture that may rise from the screen's bottom edge).
int inkOnEdges(const ImageInfo& img, bool openBottom) {
  int edge = 0;
  for (int x = 0; x < img.width; ++x) {
    edge += alphaAt(img, x, 0) > 64;
    if (!openBottom) edge += alphaAt(img, x, img.height - 1) > 64;
  }
  for (int y = 0; y < img.height; ++y)
    edge += (alphaAt(img, 0, y) > 64) + (alphaAt(img, img.width - 1, y) > 64);
  return edge;
}

// Pictures of things (characters, props, buttons, letters) must hold the whole thing: ink on
// the outermost pixels means a pigtail, a balloon or a shadow was cut off. The three poses
// seen from the waist up rise from the screen's bottom edge and may touch their own bottom.
TEST(DrawnThings, NoPictureOfAThingIsCutAtItsEdge) {
  const std::vector<std::string> folders = {"celebration", "splash", "logo", "images", "menus", "",
                                              "bloques", "drawline", "oneline"};
  auto isWhole = [](const std::string& rel) {
    static const std::vector<std::string> kCovering = {
        "fondo", "marco.png", "marcov.png", "marcol.png", "marcor.png", "barrav.png",
        "mascara.png", "menus/zp"};
    for (const auto& k : kCovering)
      if (rel.find(k) != std::string::npos) return false;
    return rel.size() > 4 && rel.substr(rel.size() - 4) == ".png" && rel.rfind("f", 0) != 0;
  };
  int checked = 0;
  for (const auto& folder : folders) {
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      const std::string rel = folder.empty() ? name : folder + "/" + name;
      // A double-density copy ("zp2@2x.png") is the same picture as its base.
      std::string base = rel;
      if (const auto at = base.rfind("@2x.png"); at != std::string::npos) base.replace(at, 7, ".png");
      if (!isWhole(base)) continue;
      if (folder.empty() && name.rfind("b", 0) != 0 && name.rfind("particle", 0) != 0) continue;
      const bool bust = base == "celebration/zp2.png" || base == "celebration/zp6.png" ||
                        base == "celebration/zp8.png";
      EXPECT_EQ(inkOnEdges(load(rel), bust), 0) << rel << " is cut at its edge";
      ++checked;
    }
  }
  // The room folder also holds the room's own backgrounds; its buttons are things.
  for (const std::string rel : {"room/botvest-off.png", "room/botvest-on.png"}) {
    EXPECT_EQ(inkOnEdges(load(rel), false), 0) << rel << " is cut at its edge";
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace pimka::test
