// The CSV level reader of the harvest game: splits records into fields, reads the level file
// "oneline/niveles.csv" and cuts it into levels. A level is the run of rows that follows its
// separator line (a line whose second field is empty).
//
// Records the format leaves open get this meaning, so that a damaged line never crashes the
// reader and never costs the levels around it:
// - an opening double quote with no closing one is an ordinary character: the field runs, as
//   an unquoted field, to the next separator;
// - text after a closing quote, up to the next separator, is added to the field as it stands
//   (so `"1"x` reads as the text 1x, which is no number);
// - a line of fewer than two fields (an empty line, a lone number, "5,") is no part of any
//   level: it neither separates levels nor adds a row, and the lines around it read as if it
//   were not there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/harvest/level_matrix.hpp"

namespace pimka {

class leecsv {
 public:
  using Sink = std::function<void(const std::string&)>;
  // Gives every line of the level file, or nothing with the system's message in `error`.
  using LineSource = std::function<std::optional<std::vector<std::string>>(std::string& error)>;

  static constexpr const char* kLevelFile = "oneline/niveles.csv";

  // source supplies the file's lines on every read; console receives "File error: ..." lines
  // (either may be empty: no lines, no console).
  leecsv(LineSource source, Sink console);

  // A source that reads "oneline/niveles.csv" under the asset root with the engine's text-file
  // reader (a fixed path below a root the app chose, so no outside text goes into it).
  static LineSource fileUnder(const std::string& assetRoot);

  // The fields of one record, split at `separator`.
  static std::vector<std::string> ParseCSVLine(std::string_view line, char separator = ',');

  // Reads every line of the level file into the line list, replacing an earlier read. When
  // the file cannot be read, prints "File error: " and the system's message and leaves the
  // list empty.
  void csvread();
  // Reads the file again and returns level n (from 1); empty when the file cannot be read or
  // has no level n.
  LevelMatrix leematriz(int n);

  const std::vector<std::string>& lines() const { return lines_; }

  // Level n of a list of lines, without reading anything.
  static LevelMatrix levelOf(const std::vector<std::string>& lines, int n);
  // The number of levels (separator lines) in a list of lines.
  static int levelCount(const std::vector<std::string>& lines);
  // The number a field holds (surrounding spaces allowed), or nothing.
  static LevelMatrix::Cell toNumber(std::string_view field);

 private:
  LineSource source_;
  Sink console_;
  std::vector<std::string> lines_;
};

}  // namespace pimka
