// The generated asset tree against the manifest: every path of the shared artwork, the
// figure pool, the fonts and the sounds exists, decodes, has the size the game relies on
// where it relies on one, and is not blank. One case per manifest section, so a failure
// names the group that is missing or broken.
#include "asset_probe.hpp"
#include "manifest.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SDL_ttf.h>

#include <regex>
#include <sstream>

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
    {"menus/fondo[1-4]\\.png|images/fondo[1-8]\\.png|splash/fondo\\.png|logo/fondo1\\.png", 1280, 720, false},
    // The menu frame lies over the whole canvas (stretched sideways only).
    {"menus/marco\\.png", 1, 720, true},
    // One canvas for the whole figure pool, so holes and outlines register with their pieces.
    {"figuras/(fig|huec|pts)[0-9]+\\.png", 200, 200, false},
    {"f[1-6]\\.png", 128, 104, false},
    // The critter game: landscapes that cover 16:9, card frames over the 194-unit card, the
    // critters inside them.
    {"critter/fondo([1-9]|10)\\.png", 1280, 720, false},
    {"critter/marco[0-9]+\\.png", 200, 200, false},
    {"critter/fig[0-9]+\\.png", 170, 170, false},
};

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
    if (img.visiblePixels < std::max<std::size_t>(4, img.alpha.size() / 500)) return "is blank";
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
  const char* section; // manifest section title prefix
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << "section '" << c.section << "'"; }

class AssetTree : public ::testing::TestWithParam<SectionCase> {};

TEST_P(AssetTree, every_path_exists_decodes_has_its_size_and_shows_something) {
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
                      SectionCase{"figure_pool", "figure pool"}, SectionCase{"sounds", "sounds"},
                      SectionCase{"critter", "critter/"}),
    [](const auto& info) { return std::string(info.param.label); });

// The hand-made data files (word lists, level files) are copied verbatim.
TEST(AssetTreeData, repository_data_files_are_copied_byte_for_byte) {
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

} // namespace
} // namespace pimka::test
