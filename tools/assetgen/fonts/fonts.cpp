// The two fonts the game asks for by name, shipped under their own file names, with
// fonts/fonts.json mapping the names to the files and the licence each font requires.
#include "core/group.hpp"

#include <nlohmann/json.hpp>

namespace assetgen {
namespace {

struct FontSource {
  const char* gameName;  // the name the game code uses
  const char* package;   // npm package
  const char* file;      // path inside the package; shipped under its own name
  const char* licence;   // shipped beside it, as the SIL Open Font License asks
};

// "frankfurter": every text, in seven languages, so a heavy rounded face with Latin-1,
// Latin Extended-A and Cyrillic. "bradbunr": the "+N" award badges and the critter line.
constexpr FontSource kFonts[] = {
    {"frankfurter", "@expo-google-fonts/nunito", "900Black/Nunito_900Black.ttf", "OFL-Nunito.txt"},
    {"bradbunr", "@expo-google-fonts/fredoka", "700Bold/Fredoka_700Bold.ttf", "OFL-Fredoka.txt"},
};

void makeFonts(GroupContext& ctx) {
  nlohmann::ordered_json map;
  for (const auto& f : kFonts) {
    const auto dir = ctx.npmPackageDir(f.package);
    const std::filesystem::path ttf = dir / f.file;
    ctx.copyFile(ttf, "fonts/" + ttf.filename().string());
    ctx.copyFile(dir / "LICENSE_FONT", std::string("fonts/") + f.licence);
    map[f.gameName] = ttf.filename().string();
  }
  ctx.writeFile("fonts/fonts.json", map.dump(2) + "\n");
}

ASSET_GROUP("fonts", makeFonts, "npm:@expo-google-fonts/nunito", "npm:@expo-google-fonts/fredoka");

} // namespace
} // namespace assetgen
