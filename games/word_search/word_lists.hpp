// The word lists of the word search, read from "TablaPALABRAS.json": fifteen families
// ("Familia1".."Familia15"), each seven lists of capital words, one per language in the file's
// own column order (German, Spanish, English, Portuguese, Italian, French, Russian).
#pragma once

#include <string>
#include <vector>

namespace pimka {

class WordLists {
 public:
  static constexpr int kFamilies = 15;
  static constexpr int kColumns = 7;
  static constexpr const char* kFile = "TablaPALABRAS.json";

  WordLists() = default;
  // Decodes the file's text. Whatever cannot be read (not JSON, a family or a column missing,
  // an entry that is no string) is left out and said in `report`, one line each; the lists
  // that can be read are kept.
  static WordLists parse(const std::string& text, std::vector<std::string>* report = nullptr);

  // The file column of a language (IDIOMA 1..7; any other value reads as English).
  static int columnOf(int idioma);
  // The words of one family (1..15) in one language; empty when the file had none.
  const std::vector<std::string>& words(int family, int idioma) const;
  bool empty() const;

  // A short list of animals built into the program, in the language of `idioma` (any other
  // value reads as English): what a puzzle plays when the file gives its family nothing to
  // find, so a board always hides words.
  static const std::vector<std::string>& builtIn(int idioma);

 private:
  // [family - 1][column - 1]
  std::vector<std::vector<std::vector<std::string>>> lists_ =
      std::vector<std::vector<std::vector<std::string>>>(
          kFamilies, std::vector<std::vector<std::string>>(kColumns));
};

}  // namespace pimka
