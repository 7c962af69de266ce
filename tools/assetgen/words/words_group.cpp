// The word search's word pictures "palabras/<F>/<C>_<I>.png": a small Twemoji in the house's
// ink outline, with a soft shadow, for the word at place I (from 1) of language column C (1..7,
// the file's column order) of family F (the N of "FamiliaN") of TablaPALABRAS.json, for every
// word that words/word_pictures.hpp gives a picture. 64 x 64, drawn again at double density.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/kit.hpp"
#include "core/group.hpp"
#include "core/ink_outline.hpp"
#include "core/surface.hpp"
#include "words/word_pictures.hpp"

namespace assetgen::words {
namespace {

constexpr int kSize = 64;
constexpr double kBox = 56;  // ink-fitted, leaving the shadow room inside the canvas
constexpr art::Shadow kShadow{1.5, 2.5, 2, 0.3};
constexpr int kFamilies = 15, kColumns = 7;

struct Job {
  std::string emoji;
  std::vector<std::string> paths;
};

// One job per picture, with every path that shows it: a picture is drawn once however many
// languages spell its word.
std::vector<Job> jobsFor(const nlohmann::json& table) {
  std::map<std::string, std::size_t> byEmoji;
  std::vector<Job> jobs;
  for (const FamilyPictures& fam : kFamilyPictures) {
    std::map<std::string, std::string> emojiOf;
    for (const Picture& p : fam.pictures) {
      std::istringstream in(p.words);
      for (std::string w; in >> w;)
        if (!emojiOf.emplace(w, p.emoji).second)
          throw std::runtime_error("family " + std::to_string(fam.family) + ": " + w +
                                   " has two pictures");
    }
    const auto& columns = table.at("Familia" + std::to_string(fam.family));
    if (!columns.is_array() || columns.size() != kColumns)
      throw std::runtime_error("Familia" + std::to_string(fam.family) + " has not seven lists");
    std::set<std::string> stored;
    for (std::size_t c = 0; c < columns.size(); ++c)
      for (std::size_t i = 0; i < columns[c].size(); ++i) {
        const std::string word = columns[c][i].get<std::string>();
        stored.insert(word);
        const auto it = emojiOf.find(word);
        if (it == emojiOf.end()) continue;
        auto [at, added] = byEmoji.emplace(it->second, jobs.size());
        if (added) jobs.push_back({it->second, {}});
        jobs[at->second].paths.push_back("palabras/" + std::to_string(fam.family) + "/" +
                                         std::to_string(c + 1) + "_" + std::to_string(i + 1) +
                                         ".png");
      }
    // A spelling no list holds is a typo in the table, and its word would go without.
    for (const auto& [word, emoji] : emojiOf)
      if (!stored.count(word))
        throw std::runtime_error("family " + std::to_string(fam.family) + ": " + word +
                                 " is in no word list");
  }
  return jobs;
}

void makeWordPictures(GroupContext& ctx) {
  std::ifstream in(ctx.repoPath("assets/TablaPALABRAS.json"), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read assets/TablaPALABRAS.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  if (table.size() != kFamilies) throw std::runtime_error("the word lists have not 15 families");
  const std::vector<Job> jobs = jobsFor(table);
  ctx.parallelFor(jobs.size(), [&](std::size_t k) {
    const Surface inked = outlinedEmoji(ctx.twemojiSvgPath(jobs[k].emoji), kSize, kSize,
                                        kSize / 2.0 - 1, kSize / 2.0 - 1.5, kBox, kBox);
    const Surface picture = art::drawWithShadow(
        kSize, kSize,
        [&](cairo_t* cr) {
          cairo_set_source_surface(cr, inked.get(), 0, 0);
          cairo_paint(cr);
        },
        kShadow);
    for (const std::string& path : jobs[k].paths) ctx.writePng(picture.get(), path);
  });
}

ASSET_GROUP_2X("palabras", makeWordPictures, "npm:@twemoji/svg", "assets/TablaPALABRAS.json",
               "tools/assetgen/words/", "tools/assetgen/art/");

}  // namespace
}  // namespace assetgen::words
