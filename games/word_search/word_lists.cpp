// Decoding the word list file, keeping every list that can be read.
#include "games/word_search/word_lists.hpp"

#include <nlohmann/json.hpp>

namespace pimka {

// The result counts from 1, and an unknown idioma gets column 3, the same as English.
int WordLists::columnOf(int idioma) {
  // IDIOMA 1 Spanish, 2 English, 3 French, 4 Italian, 5 Portuguese, 6 Russian, 7 German.
  static constexpr int kColumn[8] = {3, 2, 3, 6, 5, 4, 7, 1};
  return idioma >= 1 && idioma <= 7 ? kColumn[idioma] : kColumn[0];
}

// Faults are reported and skipped one at a time, so a damaged family or list leaves the others
// usable. The report may be null, and then the same faults pass silently.
WordLists WordLists::parse(const std::string& text, std::vector<std::string>* report) {
  WordLists out;
  auto say = [report](const std::string& line) {
    if (report) report->push_back(line);
  };
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    say(std::string(kFile) + " is not a JSON object");
    return out;
  }
  for (int f = 1; f <= kFamilies; ++f) {
    const std::string key = "Familia" + std::to_string(f);
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
      say(std::string(kFile) + ": " + key + " is missing");
      continue;
    }
    for (int c = 1; c <= kColumns; ++c) {
      // The size test must come first, because indexing a const JSON array past its end is
      // undefined.
      if (static_cast<int>(it->size()) < c || !(*it)[static_cast<size_t>(c - 1)].is_array()) {
        say(std::string(kFile) + ": " + key + " has no list " + std::to_string(c));
        continue;
      }
      auto& list = out.lists_[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)];
      for (const auto& word : (*it)[static_cast<size_t>(c - 1)]) {
        if (word.is_string()) {
          // Words keep the file's order and are not checked for length here; WordGrid::place
          // refuses those outside 4 to 7 characters.
          list.push_back(word.get<std::string>());
        } else {
          say(std::string(kFile) + ": " + key + " list " + std::to_string(c) +
              " holds an entry that is no word");
        }
      }
    }
  }
  return out;
}

// The reference points into this object, so it must not outlive it. A family out of range gets a
// shared empty list, whereas an unknown idioma still gets a list through columnOf.
const std::vector<std::string>& WordLists::words(int family, int idioma) const {
  static const std::vector<std::string> kNone;
  if (family < 1 || family > kFamilies) return kNone;
  return lists_[static_cast<size_t>(family - 1)][static_cast<size_t>(columnOf(idioma) - 1)];
}

// Slot 0 is a filler so that idioma can index directly, and an unknown idioma gets the English
// list. Length means characters, not bytes: LEÃO takes five bytes in UTF-8 but counts as four.
const std::vector<std::string>& WordLists::builtIn(int idioma) {
  // By IDIOMA: 1 Spanish, 2 English, 3 French, 4 Italian, 5 Portuguese, 6 Russian, 7 German;
  // every word 4 to 7 letters long, so all of them can be placed.
  static const std::vector<std::string> kLists[8] = {
      {},
      {"PERRO", "GATO", "TIGRE", "MONO", "CEBRA", "CONEJO", "ZORRO", "LOBO"},
      {"TIGER", "LION", "ZEBRA", "MOUSE", "RABBIT", "MONKEY", "BEAR", "PANDA"},
      {"CHIEN", "CHAT", "LION", "TIGRE", "SINGE", "LAPIN", "RENARD", "LOUP"},
      {"CANE", "GATTO", "LEONE", "TIGRE", "SCIMMIA", "ZEBRA", "ORSO", "VOLPE"},
      {"GATO", "LEÃO", "TIGRE", "MACACO", "ZEBRA", "COELHO", "RATO", "URSO"},
      {"СОБАКА", "КОШКА", "ТИГР", "ЗЕБРА", "ЗАЯЦ", "МЕДВЕДЬ", "ЛИСА", "ВОЛК"},
      {"HUND", "KATZE", "MAUS", "LÖWE", "TIGER", "AFFE", "ZEBRA", "FUCHS"},
  };
  return kLists[idioma >= 1 && idioma <= 7 ? idioma : 2];
}

// One word in any list is enough to make this false, so a particular list from words() can still
// be empty.
bool WordLists::empty() const {
  for (const auto& family : lists_)
    for (const auto& list : family)
      if (!list.empty()) return false;
  return true;
}

}  // namespace pimka
