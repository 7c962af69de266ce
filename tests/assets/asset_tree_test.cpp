// The generated asset tree against the manifest: every path of the shared artwork, the
// figure pool, the fonts and the sounds exists, decodes, has the size the game relies on
// where it relies on one, and is not blank. One case per manifest section, so a failure
// names the group that is missing or broken.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "asset_probe.hpp"
#include "manifest.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

Manifest& manifest() {
  static Manifest m = Manifest::load(fs::path(PIMKA_SOURCE_DIR) / "tools/assetgen/manifest.txt");
  return m;
}

// Sizes the game's layout depends on. A `min` rule only bounds from below: a background
// that must cover the 720-high canvas may be taller.
struct SizeRule {
  const char* pattern;
  int width, height;
  bool min;
};

const SizeRule kSizes[] = {
    // The menu's character sheets: frames 500 high side by side (4, 6, 6, 2, 2, 2 frames).
    {"menus/zp1\\.png", 421 * 4, 500, false},
    {"menus/zp2\\.png", 438 * 6, 500, false},
    {"menus/zp3\\.png", 423 * 6, 500, false},
    {"menus/zp4\\.png", 425 * 2, 500, false},
    {"menus/zp5\\.png", 421 * 2, 500, false},
    {"menus/zp6\\.png", 422 * 2, 500, false},
    // Backgrounds the scenes stretch by ANCHOt / 1280, and the logo sky that scrolls by 1280.
    {"images/fondo[1-8]\\.png|splash/fondo\\.png|logo/fondo1\\.png", 1280, 720, false},
    // The menu's backgrounds and frame cover the widest 21:9 screen unstretched; the frame's
    // sides stand on the visible edges.
    {"menus/fondo[1-4]\\.png|menus/marco\\.png", 1720, 720, false},
    {"menus/marco[lr]\\.png", 96, 720, false},
    // One canvas for the whole figure pool, so holes and outlines register with their pieces.
    {"figuras/(fig|huec|pts)[0-9]+\\.png", 200, 200, false},
    {"f[1-6]\\.png", 128, 104, false},
    // The window's icon, square.
    {"icon/pimka\\.png", 256, 256, false},
    // The blocks puzzle's Pimka stands in the 160-unit right margin of a 16:9 screen.
    {"bloques/zp\\.png", 150, 200, false},
    // Backdrops that cover the canvas and are stretched to wider screens.
    {"drawline/fondo\\.png|oneline/fondo\\.png", 1280, 720, false},
    // The frame at 1.2 must enclose dots within x 230..730, y 110..610 with their stars.
    {"drawline/marco\\.png", 520, 520, true},
    // The room picture: the room's scroll range reaches 2050 - 960 = 1090 units.
    {"room/room\\.png", 2050, 720, false},
    // The tilt maze's background tiles are laid edge to edge.
    {"maze/fondo[1-6]\\.png", 256, 256, false},
    // The whack game's sheets: 20 frames five to a row, and the butterflies' four frames one
    // above the other; the hole mask covers Pimka's frame.
    {"whack/pimka\\.png", 298 * 5, 229 * 4, false},
    {"whack/topo\\.png", 298 * 5, 182 * 4, false},
    {"whack/mariposa1\\.png", 84, 78 * 4, false},
    {"whack/mariposa2\\.png", 84, 306, false},
    {"whack/mascara\\.png", 298, 229, false},
    // Sky and stage are stretched by ANCHOt / 1280.
    {"whack/cielo\\.png|whack/escenario\\.png", 1280, 1, true},
    // The sticker scenes, and the panoramas that scroll sideways (720 high, at least 1900 wide).
    {"sticks/stick[0-9]+/fondo\\.png", 480, 720, false},
    {"find/fondo[0-9]+\\.png", 1900, 720, true},
    // The critter game: landscapes that cover 16:9, card frames over the 194-unit card, the
    // critters inside them.
    {"critter/fondo([1-9]|10)\\.png", 1280, 720, false},
    {"critter/marco[0-9]+\\.png", 200, 200, false},
    {"critter/fig[0-9]+\\.png", 170, 170, false},
    // The word search's word pictures stand beside a word of the list.
    {"palabras/[0-9]+/[0-9]+_[0-9]+\\.png", 64, 64, false},
};

// Pictures that show nothing by design: wearing no bag, no hat, no glasses.
const char* const kBlankByDesign = "zp/images/(bolso|sombrero|gafa)0\\.png";

std::string checkSize(const std::string& rel, const ImageInfo& img) {
  for (const auto& r : kSizes) {
    if (!std::regex_match(rel, std::regex(r.pattern))) continue;
    const bool ok = r.min ? img.width >= r.width && img.height >= r.height
                          : img.width == r.width && img.height == r.height;
    if (!ok) {
      std::ostringstream ss;
      ss << "is " << img.width << "x" << img.height << ", wants " << (r.min ? "at least " : "")
         << r.width << "x" << r.height;
      return ss.str();
    }
  }
  return {};
}

// What is wrong with one asset, or "" when it is sound.
std::string problemWith(const std::string& rel) {
  const fs::path p = kRoot / rel;
  if (!fs::is_regular_file(p)) return "missing";
  const std::string ext = p.extension().string();
  if (ext == ".png") {
    const ImageInfo img = probeImage(p);
    if (!img.decoded) return "does not decode: " + img.error;
    // A sparkle is small on its canvas, but a picture with nothing visible is a mistake.
    const bool blank = img.visiblePixels < std::max<std::size_t>(4, img.alpha.size() / 500);
    if (std::regex_match(rel, std::regex(kBlankByDesign)))
      return img.visiblePixels == 0 ? checkSize(rel, img) : "should show nothing";
    if (blank) return "is blank";
    return checkSize(rel, img);
  }
  if (ext == ".mp3") {
    const Mp3Header h = firstMp3Frame(p);
    if (!h.found) return "is not an MPEG-1 layer III stream";
    if (h.sampleRate != 44100) return "is at " + std::to_string(h.sampleRate) + " Hz, not 44100";
    const SoundInfo s = probeSound(p);
    if (!s.decoded) return "does not decode: " + s.error;
    if (s.peak < 0.05) return "is silent (peak " + std::to_string(s.peak) + ")";
    return {};
  }
  if (ext == ".json") {
    try {
      if (nlohmann::json::parse(readBytes(p)).is_discarded()) return "is not JSON";
    } catch (const std::exception& e) {
      return std::string("is not JSON: ") + e.what();
    }
    return {};
  }
  if (ext == ".ttf") {
    ensureSdl();
    TTF_Font* f = TTF_OpenFont(p.string().c_str(), 32);
    if (!f) return std::string("does not open: ") + TTF_GetError();
    TTF_CloseFont(f);
    return {};
  }
  return {};
}

struct SectionCase {
  const char* label;
  const char* section;  // manifest section title prefix
};

void PrintTo(const SectionCase& c, std::ostream* os) {
  *os << "section '" << c.section << "'";
}

class AssetTree : public ::testing::TestWithParam<SectionCase> {};

TEST_P(AssetTree, EveryPathExistsDecodesHasItsSizeAndShowsSomething) {
  const auto paths = manifest().pathsOf(GetParam().section);
  ASSERT_FALSE(paths.empty()) << "no manifest section starts with " << GetParam().section;
  std::size_t missing = 0;
  std::vector<std::string> problems;
  for (const auto& rel : paths) {
    const std::string why = problemWith(rel);
    if (why.empty()) continue;
    if (why == "missing") ++missing;
    problems.push_back(rel + " " + why);
  }
  std::ostringstream report;
  for (std::size_t i = 0; i < problems.size() && i < 25; ++i) report << "\n  " << problems[i];
  if (problems.size() > 25) report << "\n  ... and " << problems.size() - 25 << " more";
  EXPECT_TRUE(problems.empty()) << problems.size() << " of " << paths.size() << " paths of '"
                                << GetParam().section << "' fail (" << missing
                                << " missing):" << report.str();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, AssetTree,
    ::testing::Values(SectionCase{"fonts", "fonts"},
                      SectionCase{"top_level_buttons_sparkles_flags", "shared buttons"},
                      SectionCase{"images", "images/"}, SectionCase{"menus", "menus/"},
                      SectionCase{"logo_and_splash", "logo/ and splash/"},
                      SectionCase{"celebration", "celebration/"},
                      SectionCase{"icon", "the program's icon"},
                      SectionCase{"figure_pool", "figure pool"}, SectionCase{"sounds", "sounds"},
                      SectionCase{"word_search", "games: word search"},
                      SectionCase{"blocks_puzzle", "games: blocks puzzle"},
                      SectionCase{"dot_to_dot", "games: dot-to-dot"},
                      SectionCase{"harvest", "games: harvest in one line"},
                      SectionCase{"room_and_shops", "room and shops"},
                      SectionCase{"children", "grown-ups' corner"},
                      SectionCase{"sticker_puzzle", "games: sticker puzzle"},
                      SectionCase{"hidden_object_search", "games: hidden-object search"},
                      SectionCase{"tilt_maze", "games: tilt maze"},
                      SectionCase{"whack", "games: whack"},
                      SectionCase{"critter", "games: timed critter game"}),
    [](const auto& info) { return std::string(info.param.label); });

// The maze's tiles are laid edge to edge: opaque, and the step from the last column to the
// first (and the last row to the first) is no bigger than a step inside the tile, so the
// pattern runs on across the join.
TEST(AssetTreeMaze, BackgroundTilesAreOpaqueAndSeamless) {
  auto channelGap = [](std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {24, 16, 8}) {
      worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                       static_cast<int>((b >> shift) & 255)));
    }
    return worst;
  };
  for (int t = 1; t <= 6; ++t) {
    const std::string rel = "maze/fondo" + std::to_string(t) + ".png";
    const ImageInfo img = probeImage(kRoot / rel);
    ASSERT_TRUE(img.decoded) << rel;
    ASSERT_EQ(img.width, 256) << rel;
    ASSERT_EQ(img.height, 256) << rel;
    EXPECT_EQ(img.visiblePixels, img.alpha.size()) << rel << " is not opaque";
    auto at = [&](int x, int y) { return img.rgba[static_cast<std::size_t>(y * 256 + x)]; };
    // Mean gap between column a and column b (or rows, when `rows`).
    auto step = [&](int a, int b, bool rows) {
      double sum = 0;
      for (int i = 0; i < 256; ++i)
        sum += rows ? channelGap(at(i, a), at(i, b)) : channelGap(at(a, i), at(b, i));
      return sum / 256;
    };
    for (bool rows : {false, true}) {
      double inside = 0;
      for (int k = 0; k < 255; ++k) inside = std::max(inside, step(k, k + 1, rows));
      EXPECT_LE(step(255, 0, rows), inside + 2)
          << rel << " shows a seam across its " << (rows ? "rows" : "columns");
    }
  }
}

// The flag is centred in the exit at the maze's right edge: its ink stays in the left 60 % of
// the picture (the pennant flies back over the last cell), so nothing of it passes the edge.
TEST(AssetTreeMaze, TheFlagKeepsItsInkLeftOfTheExit) {
  const ImageInfo img = probeImage(kRoot / "maze/bandera.png");
  ASSERT_TRUE(img.decoded);
  int rightmost = -1;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (img.alpha[static_cast<std::size_t>(y * img.width + x)] > 16)
        rightmost = std::max(rightmost, x);
    }
  }
  ASSERT_GE(rightmost, 0) << "the flag is blank";
  EXPECT_LE(rightmost, img.width * 6 / 10);
}

// The pop-up sheets are animation, not one picture slid: the first and last frames show an
// empty hole, every frame between shows the character, and the frames at the top differ
// (a blink and a happy face among them).
TEST(AssetTreeWhack, PopUpFramesAreDrawnAsAnimation) {
  struct Sheet {
    const char* path;
    int fw, fh;
  };
  for (const Sheet sh : {Sheet{"whack/pimka.png", 298, 229}, Sheet{"whack/topo.png", 298, 182}}) {
    const ImageInfo img = probeImage(kRoot / sh.path);
    ASSERT_TRUE(img.decoded) << sh.path;
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; f < 20; ++f) {
      std::vector<std::uint32_t> px;
      std::size_t ink = 0;
      const int x0 = (f % 5) * sh.fw, y0 = (f / 5) * sh.fh;
      for (int y = 0; y < sh.fh; ++y) {
        for (int x = 0; x < sh.fw; ++x) {
          const std::uint32_t p = img.rgba[static_cast<std::size_t>((y0 + y) * img.width + x0 + x)];
          px.push_back(p);
          if ((p & 255) > 16) ++ink;
        }
      }
      if (f == 0 || f == 19) {
        EXPECT_EQ(ink, 0u) << sh.path << " frame " << f + 1 << " should show an empty hole";
      } else {
        EXPECT_GT(ink, 2000u) << sh.path << " frame " << f + 1 << " shows too little";
      }
      frames.push_back(std::move(px));
    }
    int distinct = 0;
    for (int f = 6; f < 14; ++f)
      distinct += frames[static_cast<std::size_t>(f)] != frames[static_cast<std::size_t>(f + 1)];
    EXPECT_GE(distinct, 6) << sh.path << ": the frames at the top barely change";
  }
}

// The hand-made data files (word lists, level files) are copied verbatim.
TEST(AssetTreeData, RepositoryDataFilesAreCopiedByteForByte) {
  const fs::path src = fs::path(PIMKA_SOURCE_DIR) / "assets";
  if (!fs::is_directory(src)) GTEST_SKIP() << "the repository has no assets/ folder yet";
  std::size_t checked = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), src);
    if (rel.string().front() == '.' || rel.string().find("/.") != std::string::npos) continue;
    ++checked;
    const fs::path out = kRoot / rel;
    ASSERT_TRUE(fs::is_regular_file(out)) << rel << " was not copied";
    EXPECT_EQ(readBytes(out), readBytes(e.path())) << rel << " differs from the repository's";
  }
  if (checked == 0) GTEST_SKIP() << "assets/ holds no data file yet";
}

// The room: every numbered version of one attachment shares one canvas (a worn item swaps in
// without a shift), every attachment the skeleton names has its picture for every worn number
// the shops can set, and the room objects stay small enough for the shop's 210-unit cells.
struct Family {
  const char* name;
  int first, last;
};

const Family kFamilies[] = {{"vestido", 1, 31},     {"vestidomanga", 1, 31}, {"manoatras", 1, 31},
                            {"manoombligo", 1, 31}, {"manotimida", 1, 31},   {"manoboca", 1, 31},
                            {"lazo", 1, 49},        {"bolso", 0, 23},        {"zapato", 0, 28},
                            {"sombrero", 0, 26},    {"gafa", 0, 23}};

TEST(RoomAssets, NumberedAttachmentsShareOneCanvas) {
  for (const Family& f : kFamilies) {
    const auto path = [&](int v) {
      return "zp/images/" + std::string(f.name) + std::to_string(v) + ".png";
    };
    const ImageInfo ref = probeImage(kRoot / path(f.first));
    ASSERT_TRUE(ref.decoded) << path(f.first);
    for (int v = f.first + 1; v <= f.last; ++v) {
      const ImageInfo img = probeImage(kRoot / path(v));
      ASSERT_TRUE(img.decoded) << path(v);
      EXPECT_EQ(img.width, ref.width) << path(v);
      EXPECT_EQ(img.height, ref.height) << path(v);
    }
  }
}

TEST(RoomAssets, SkeletonNamesOnlyAttachmentsThatHavePictures) {
  const nlohmann::json j = nlohmann::json::parse(readBytes(kRoot / "zp/zp.json"));
  // The worn numbers a name is shown with, by the room's naming rules (later rules win).
  auto versions = [](const std::string& a) {
    auto has = [&](const char* w) { return a.find(w) != std::string::npos; };
    const Family* hit = nullptr;
    if (has("vestido") ||
        (has("mano") && (has("atras") || has("ombligo") || has("boca") || has("timida"))))
      hit = &kFamilies[0];
    for (const char* kind : {"lazo", "bolso", "gafa", "zapato", "sombrero"})
      if (has(kind))
        for (const Family& f : kFamilies)
          if (std::string(f.name) == kind) hit = &f;
    return hit;
  };
  int checked = 0;
  for (const auto& [slot, attachments] : j.at("skins").at("default").items())
    for (const auto& [name, region] : attachments.items()) {
      std::vector<std::string> files;
      if (const Family* f = versions(name))
        for (int v = f->first; v <= f->last; ++v) files.push_back(name + std::to_string(v));
      else
        files.push_back(name);
      for (const auto& file : files) {
        EXPECT_TRUE(fs::is_regular_file(kRoot / ("zp/images/" + file + ".png")))
            << slot << ": " << file;
        ++checked;
      }
    }
  EXPECT_GT(checked, 300);
  for (int n = 1; n <= 5; ++n)
    EXPECT_TRUE(j.at("animations").contains("zp" + std::to_string(n))) << "zp" << n;
}

TEST(RoomAssets, RoomObjectsFitTheShopCells) {
  for (int i = 1; i <= 96; ++i) {
    const std::string rel = "roomobjs/objeto" + std::to_string(i) + ".png";
    const ImageInfo img = probeImage(kRoot / rel);
    ASSERT_TRUE(img.decoded) << rel;
    EXPECT_LE(img.width, 200) << rel;
    EXPECT_LE(img.height, 160) << rel;
  }
}

}  // namespace
}  // namespace pimka::test
