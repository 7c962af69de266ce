// The CSV level reader: records, the level file and its levels.
#include "games/harvest/leecsv.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/decimal.hpp"
#include "engine/core/text_file.hpp"

namespace pimka {
namespace {

// Reads the level file through a supplied source and cuts out one level as a matrix of optional
// numbers. Each line is split into fields and then sorted by its second field into separator, row
// or ignored line. Counting levels and extracting one share that sorting, so their numbering
// agrees. The parsing functions are static and keep no state; only the last read's lines are
// stored.
enum class LineKind { kNone, kSeparator, kRow };

LineKind kindOf(const std::vector<std::string>& fields) {
  if (fields.size() < 2) return LineKind::kNone;
  return fields[1].empty() ? LineKind::kSeparator : LineKind::kRow;
}

}  // namespace

leecsv::leecsv(LineSource source, Sink console)
    : source_(std::move(source)), console_(std::move(console)) {}

leecsv::LineSource leecsv::fileUnder(const std::string& assetRoot) {
  // The root is captured by copy, so the source stays usable after the caller's string is gone.
  return [assetRoot](std::string& error) {
    return pk::readLines(assetRoot, kLevelFile, nullptr, &error);
  };
}

std::vector<std::string> leecsv::ParseCSVLine(std::string_view line, char separator) {
  std::vector<std::string> fields;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    // Set only once a closing quote is found; otherwise the scan position stays on the opening
    // quote and the field is taken again as plain text.
    std::string field;
    bool quoted = false;
    if (line[i] == '"') {
      // Find the closing quote: a quote not doubled. Without one, the quote is plain text.
      std::string text;
      size_t j = i + 1;
      bool closed = false;
      while (j < n) {
        if (line[j] == '"') {
          // A doubled quote stands for one quote character and does not close the field.
          if (j + 1 < n && line[j + 1] == '"') {
            text += '"';
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        text += line[j++];
      }
      if (closed) {
        quoted = true;
        field = std::move(text);
        i = j + 1;
      }
    }
    // An unquoted field, or what follows a closing quote, runs to the next separator.
    const size_t end = std::min(line.find(separator, i), n);
    if (quoted) {
      field.append(line.substr(i, end - i));
    } else {
      field.assign(line.substr(i, end - i));
    }
    // An empty field between separators is kept: "5,," gives "5" and "", which makes a separator
    // line, while "5," gives just "5".
    fields.push_back(std::move(field));
    // A separator at the very end of the line starts no field.
    i = end + 1;
  }
  return fields;
}

void leecsv::csvread() {
  // Cleared before anything can fail, so a failed read never leaves the previous lines behind.
  lines_.clear();
  if (!source_) return;
  std::string error;
  std::optional<std::vector<std::string>> lines = source_(error);
  if (!lines) {
    if (console_) console_("File error: " + error);
    return;
  }
  lines_ = std::move(*lines);
}

LevelMatrix leecsv::leematriz(int n) {
  // Every call reads the file anew; after a failed read the list is empty and so is the level
  // returned.
  csvread();
  return levelOf(lines_, n);
}

int leecsv::levelCount(const std::vector<std::string>& lines) {
  int count = 0;
  for (const std::string& line : lines) {
    if (kindOf(ParseCSVLine(line)) == LineKind::kSeparator) ++count;
  }
  return count;
}

LevelMatrix leecsv::levelOf(const std::vector<std::string>& lines, int n) {
  LevelMatrix level;
  if (n < 1) return level;
  int separators = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = ParseCSVLine(line);
    const LineKind kind = kindOf(fields);
    if (kind == LineKind::kNone) continue;
    // Skips everything up to and including the nth separator. For n = 2, rows after the first
    // separator are passed over and the third separator ends the level.
    if (separators < n) {
      if (kind == LineKind::kSeparator) ++separators;
      continue;
    }
    if (kind == LineKind::kSeparator) break;
    // Only the first row sets the width, so this must run before the row is added. Fields "0",
    // "1", "", "" give 2 columns; a row's second field is never empty, so the width is at least 2.
    if (level.rows.empty()) {
      for (size_t i = fields.size(); i > 0; --i) {
        if (!fields[i - 1].empty()) {
          level.columns = static_cast<int>(i);
          break;
        }
      }
    }
    std::vector<LevelMatrix::Cell> row;
    row.reserve(fields.size());
    for (const std::string& field : fields) row.push_back(toNumber(field));
    level.rows.push_back(std::move(row));
  }
  return level;
}

LevelMatrix::Cell leecsv::toNumber(std::string_view field) {
  auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!field.empty() && space(field.front())) field.remove_prefix(1);
  while (!field.empty() && space(field.back())) field.remove_suffix(1);
  // A field of blanks alone is an empty cell and never reaches the number parser.
  if (field.empty()) return std::nullopt;
  const std::optional<double> value = pk::parseDecimal(field);
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace pimka
