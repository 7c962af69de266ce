// Progress at a glance, per child and per game: the hearts each game has paid the child (kept
// in the child's own store category under "progress", since the profile holds only the
// balance) and the levels done, read from the child's stored profile.
#pragma once

#include <string>
#include <vector>

namespace pk {
class PreferenceStore;
}

namespace pimka {

struct GameInfo;

class Progress {
 public:
  static constexpr const char* kKey = "progress";

  // Hearts earned in each of the catalog's `tiles` games, entry t - 1 for tile t; zeros where
  // nothing is stored or the stored text is damaged.
  static std::vector<int> heartsByTile(pk::PreferenceStore& store, const std::string& category,
                                       int tiles);
  // Adds `hearts` (saturating) to tile `tile` (1..tiles; others are ignored) and saves.
  static void addHearts(pk::PreferenceStore& store, const std::string& category, int tile,
                        int hearts, int tiles);
  // Levels of `game` done as the child's stored profile says: the -1 entries of its VALORES
  // list, or its LEVELS entry; 0 for a game that keeps none.
  static int levelsDone(pk::PreferenceStore& store, const std::string& category,
                        const GameInfo& game);
};

}  // namespace pimka
