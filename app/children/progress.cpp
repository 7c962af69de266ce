// Reading and adding to a child's progress tally.
#include "app/children/progress.hpp"

#include <algorithm>
#include <limits>

#include "app/game_catalog.hpp"
#include "app/record_fields.hpp"
#include "app/records.hpp"
#include "engine/store/json_depth.hpp"
#include "engine/store/preference_store.hpp"

namespace pimka {
namespace {

// A missing value, text that does not parse, a document that is not an object and one nested too
// deep all come back as an empty object, so callers need only one fallback. The `false` makes the
// parser return a discarded value instead of throwing, and `is_object` then turns that away.
Json storedObject(pk::PreferenceStore& store, const std::string& category, const char* key) {
  const std::optional<std::string> text = store.getText(category, key);
  if (!text) return Json::object();
  Json doc = Json::parse(*text, nullptr, false);
  if (!doc.is_object() || !pk::depthWithin(doc, pk::kMaxStoredDepth)) return Json::object();
  return doc;
}

}  // namespace

std::vector<int> Progress::heartsByTile(pk::PreferenceStore& store, const std::string& category,
                                        int tiles) {
  // The stored list counts from 1 and the result from 0. The result has `tiles` entries whatever
  // was stored: missing or negative entries read as 0.
  const Json doc = storedObject(store, category, kKey);
  std::vector<int> out(static_cast<size_t>(std::max(tiles, 0)), 0);
  for (int t = 1; t <= tiles; ++t) {
    const int v = readListInt(doc, "hearts", t, 0);
    out[static_cast<size_t>(t - 1)] = v > 0 ? v : 0;
  }
  return out;
}

void Progress::addHearts(pk::PreferenceStore& store, const std::string& category, int tile,
                         int hearts, int tiles) {
  if (tile < 1 || tile > tiles || hearts <= 0) return;
  std::vector<int> all = heartsByTile(store, category, tiles);
  int& entry = all[static_cast<size_t>(tile - 1)];
  // The room left is compared before adding, since a signed overflow is undefined: with 3 left
  // below the maximum, adding 5 stores the maximum.
  entry = entry > std::numeric_limits<int>::max() - hearts ? std::numeric_limits<int>::max()
                                                           : entry + hearts;
  // The document is written anew with `hearts` alone, cut or filled to `tiles` entries.
  Json doc = Json::object();
  doc["hearts"] = all;
  store.setText(category, kKey, doc.dump());
}

int Progress::levelsDone(pk::PreferenceStore& store, const std::string& category,
                         const GameInfo& game) {
  const Json settings = storedObject(store, category, Records::kSettingsKey);
  if (game.levelList == "LEVELS") {
    const int last = readListInt(settings, "LEVELS", game.tile, 0);
    // An entry beyond the game's count is taken as damaged and gives 0, not the count: with 20
    // levels, 25 reads as 0. A `levelCount` of 0 sets no upper bound.
    return last > 0 && (game.levelCount == 0 || last <= game.levelCount) ? last : 0;
  }
  if (game.levelList.rfind("VALORES", 0) != 0) return 0;
  int done = 0;
  const int count = game.levelCount > 0 ? game.levelCount : 20;
  for (int level = 1; level <= count; ++level) {
    if (readListInt(settings, game.levelList, level, 0) == -1) ++done;
  }
  return done;
}

}  // namespace pimka
