// The CSV level reader: record rules, separator lines and level blocks, the cases a damaged
// line can bring, and the file error.
#include "games/harvest/leecsv.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pimka {
namespace {

using Fields = std::vector<std::string>;

// Pairs one line with the fields ParseCSVLine must split it into. The name becomes part of the
// gtest test name, so it must be unique in the list and hold only letters, digits and underscores.
struct RecordCase {
  const char* name;
  std::string line;
  Fields fields;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// The TEST_P cases are listed as Records/RecordRules, so the plain TESTs below that reuse the name
// RecordRules register as a suite of their own.
class RecordRules : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRules, SplitsTheLineIntoItsFields) {
  // PrintTo shows only the case's name, so the raw line is streamed into the failure message.
  EXPECT_EQ(leecsv::ParseCSVLine(GetParam().line), GetParam().fields) << GetParam().line;
}

// A comma at the very end closes the field before it and opens no new one: "5,," gives "5" and one
// empty field, "5," just "5". That count matters to the level blocks, where "7,," separates levels
// and "5," is ignored. A quote that never closes falls back to plain text from its opening mark:
// in 1,"ab"" the last two marks read as a doubled quote, nothing closes the field, and it is kept
// raw with both marks.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRules,
    ::testing::Values(RecordCase{"empty_line_has_no_fields", "", {}},
                      RecordCase{"plain_fields", "0,1,2", {"0", "1", "2"}},
                      RecordCase{"inner_empty_field", "1,,2", {"1", "", "2"}},
                      RecordCase{"final_comma_adds_no_field", "1,2,", {"1", "2"}},
                      RecordCase{"number_and_one_comma_is_one_field", "5,", {"5"}},
                      RecordCase{"number_and_two_commas_is_two_fields", "5,,", {"5", ""}},
                      RecordCase{"lone_comma_is_one_empty_field", ",", {""}},
                      RecordCase{"two_commas_are_two_empty_fields", ",,", {"", ""}},
                      RecordCase{"quoted_field", "\"1\",2", {"1", "2"}},
                      RecordCase{"quoted_separator_stays_in_the_field", "\"a,b\",c", {"a,b", "c"}},
                      RecordCase{"doubled_quote_is_one_quote", "\"a\"\"b\",c", {"a\"b", "c"}},
                      RecordCase{"only_a_doubled_quote", "\"\"\"\"", {"\""}},
                      RecordCase{"empty_quoted_field", "\"\",1", {"", "1"}},
                      RecordCase{"quoted_field_then_final_comma", "\"1\",", {"1"}},
                      RecordCase{"quote_inside_unquoted_field_is_text", "a\"b,c", {"a\"b", "c"}},
                      // The open cases, as the reader defines them.
                      RecordCase{"unclosed_quote_is_plain_text", "\"1,2,0", {"\"1", "2", "0"}},
                      RecordCase{"unclosed_after_doubled_quote", "1,\"ab\"\"", {"1", "\"ab\"\""}},
                      RecordCase{"text_after_closing_quote_is_kept", "\"1\"x,2", {"1x", "2"}},
                      RecordCase{"space_after_closing_quote_is_kept", "\"1\" ,2", {"1 ", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With ';' given, a comma is ordinary text even outside quotes. The rule for a final separator
// carries over: "1;2;;" yields "1", "2" and one empty field, not two.
TEST(RecordRules, AnotherSeparatorCanBeGiven) {
  EXPECT_EQ(leecsv::ParseCSVLine("1;2;;", ';'), (Fields{"1", "2", ""}));
  EXPECT_EQ(leecsv::ParseCSVLine("\"a;b\";c", ';'), (Fields{"a;b", "c"}));
  EXPECT_EQ(leecsv::ParseCSVLine("1,2;3", ';'), (Fields{"1,2", "3"}));
}

struct NumberCase {
  std::string field;
  LevelMatrix::Cell value;
};

// The whole field has to be a number, with spaces allowed only around it, so "1x" and "1 2" give
// nothing. "nan" and "inf" are listed because the standard library's number parsing accepts both
// words. A field still holding quote marks is no number either; ParseCSVLine has to remove them
// first.
TEST(RecordRules, FieldsReadAsNumbersOrNothing) {
  const std::vector<NumberCase> cases{{"1", 1.0},
                                      {"0", 0.0},
                                      {"2", 2.0},
                                      {" 2 ", 2.0},
                                      {"1.5", 1.5},
                                      {"-3", -3},
                                      {"", std::nullopt},
                                      {"x", std::nullopt},
                                      {"1x", std::nullopt},
                                      {"1 2", std::nullopt},
                                      {"nan", std::nullopt},
                                      {"inf", std::nullopt},
                                      {"\"1\"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(leecsv::toNumber(c.field), c.value) << c.field;
}

using Row = std::vector<LevelMatrix::Cell>;
constexpr std::nullopt_t none = std::nullopt;

// The source keeps its own copy of the lines, as the reader calls it after this function has
// returned, and hands out a fresh copy at each read, so repeated leematriz calls see the same
// file.
leecsv readerOf(std::vector<std::string> lines) {
  return leecsv([lines](std::string&) { return std::optional(lines); }, {});
}

// A small file with every kind of line: a heading before the first level, titled, bare and
// numbered separators, quoted and non-numeric cells, short rows, and a last row at the end.
const std::vector<std::string> kFile{
    "harvest levels,3",  // before the first separator: no level
    "Nivel 1,,,",        // separator
    "0,1,1",
    "1,2,\"1\"",
    ",,",  // separator of level 2
    "1,x,0,",
    ",1,2",
    "0,1",
    "7,,",                    // a number and two commas: separator of level 3
    "\"Nivel \"\"4\"\"\",,",  // quoted title: separator of level 4
    "2,1,1,0",
};

// In kFile a separator has at least two fields and nothing in those after the first. "1,x,0," is
// therefore a row: x becomes an empty cell and the final comma adds none, giving {1, none, 0}.
// Numbers outside 1 to 4 give an empty matrix.
TEST(LevelBlocks, EachLevelIsTheRunOfRowsAfterItsSeparator) {
  leecsv reader = readerOf(kFile);
  EXPECT_EQ(reader.leematriz(1).rows, (std::vector<Row>{{0, 1, 1}, {1, 2, 1}}));
  EXPECT_EQ(reader.leematriz(2).rows, (std::vector<Row>{{1, none, 0}, {none, 1, 2}, {0, 1}}));
  EXPECT_TRUE(reader.leematriz(3).empty()) << "a separator right after a separator";
  EXPECT_EQ(reader.leematriz(4).rows, (std::vector<Row>{{2, 1, 1, 0}})) << "last line is a row";
  EXPECT_TRUE(reader.leematriz(5).empty());
  EXPECT_TRUE(reader.leematriz(0).empty());
  EXPECT_TRUE(reader.leematriz(-2).empty());
  // Separators are what is counted, so level 3 counts although it has no rows.
  EXPECT_EQ(leecsv::levelCount(kFile), 4);
}

// The test is on text, not on numbers: "1,1,x" is three columns wide though x reads as no cell,
// while "0,1,1,," drops its empty fourth field and stays at three. The six-field second row shows
// that later rows never widen the level.
TEST(LevelBlocks, ColumnsComeFromTheLastNonEmptyFieldOfTheFirstRow) {
  const std::vector<std::pair<std::string, int>> cases{
      {"0,1,1", 3}, {"0,1,,1", 4}, {"0,1,1,,", 3}, {"1,1,x", 3}, {"0,1,\"2\"", 3}, {"0,1,\"\"", 2}};
  for (const auto& [first, columns] : cases) {
    leecsv reader = readerOf({"t,,", first, "1,1,1,1,1,1"});
    const LevelMatrix level = reader.leematriz(1);
    EXPECT_EQ(level.columnCount(), columns) << first;
    EXPECT_EQ(level.rowCount(), 2);
  }
  // Rows and columns count from 1, and a position outside the stored cells reads as none. Here the
  // first row makes the level two columns wide, while the second row holds three cells.
  const LevelMatrix level = readerOf({"t,,", "0,1", "1,2,1"}).leematriz(1);
  EXPECT_EQ(level.at(1, 2), 1.0);
  EXPECT_EQ(level.at(1, 3), none) << "a shorter row has empty cells at its end";
  EXPECT_EQ(level.at(2, 2), 2.0);
  EXPECT_EQ(level.at(3, 1), none);
  EXPECT_EQ(level.at(0, 1), none);
  EXPECT_EQ(LevelMatrix{}.columnCount(), 0);
}

// Level 3 is compared too: it is empty in both readers, so the stray lines have not created an
// extra level.
TEST(LevelBlocks, ALineOfFewerThanTwoFieldsCostsNoLevel) {
  // Empty lines, a lone number and "5," inside and between blocks: the same levels as without.
  const std::vector<std::string> clean{"Nivel 1,,", "0,1,2", "1,1,0", "Nivel 2,,", "2,1,1"};
  const std::vector<std::string> damaged{"",  "Nivel 1,,", "0,1,2", "5,",    "", "1,1,0",
                                         "7", "Nivel 2,,", ",",     "2,1,1", ""};
  leecsv a = readerOf(clean);
  leecsv b = readerOf(damaged);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(a.leematriz(n), b.leematriz(n)) << "level " << n;
  EXPECT_EQ(b.leematriz(1).rowCount(), 2);
  EXPECT_EQ(leecsv::levelCount(damaged), 2);
}

// The first row splits into "1 with its stray mark, 1 and 0; the marked field is no number, so
// only that cell is lost and the others keep their columns. In the second row the quoted 1 and the
// x join into 1x, again one empty cell.
TEST(LevelBlocks, ADamagedQuoteKeepsTheRowAndItsColumns) {
  leecsv reader = readerOf({"Nivel 1,,", "\"1,1,0", "0,\"1\"x,2", "Nivel 2,,", "2,1"});
  EXPECT_EQ(reader.leematriz(1).rows, (std::vector<Row>{{none, 1, 0}, {0, none, 2}}));
  EXPECT_EQ(reader.leematriz(2).rows, (std::vector<Row>{{2, 1}}));
}

TEST(LevelFile, AFileThatCannotBeReadPrintsTheErrorAndReadsEmpty) {
  std::vector<std::string> console;
  bool fail = false;
  // Both callbacks capture by reference, so setting fail later changes what the same reader gets
  // at its next read.
  leecsv reader(
      [&](std::string& error) -> std::optional<std::vector<std::string>> {
        if (fail) {
          error = "levels.csv: No such file or directory";
          return std::nullopt;
        }
        return kFile;
      },
      [&](const std::string& line) { console.push_back(line); });
  reader.csvread();
  EXPECT_EQ(reader.lines(), kFile);
  fail = true;
  // leematriz reads the source again instead of using the lines csvread stored, which is how the
  // failure shows here. The single console line also proves that the earlier good read printed
  // nothing.
  EXPECT_TRUE(reader.leematriz(1).empty());
  EXPECT_TRUE(reader.lines().empty()) << "a failed read leaves no stale lines";
  EXPECT_EQ(console,
            (std::vector<std::string>{"File error: levels.csv: No such file or directory"}));
}

TEST(LevelFile, ReadsTheFileUnderAnAssetRoot) {
  const std::filesystem::path root =
      std::filesystem::path(PIMKA_BINARY_DIR) / "test-scratch" / "leecsv";
  // Leftovers of an interrupted run would make the first half find a file that has to be absent.
  std::filesystem::remove_all(root);
  std::vector<std::string> console;
  leecsv missing(leecsv::fileUnder(root.string()),
                 [&](const std::string& line) { console.push_back(line); });
  EXPECT_TRUE(missing.leematriz(1).empty());
  // An ASSERT, because console[0] below must not be reached with an empty list.
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0], "File error: " + (root / "oneline/niveles.csv").string() +
                            ": No such file or directory");

  std::filesystem::create_directories(root / "oneline");
  {
    // Binary mode keeps the \r\n pairs exactly as written on every platform. The enclosing block
    // closes the stream, so the text is on disk before the reader opens it.
    std::ofstream out(root / "oneline/niveles.csv", std::ios::binary);
    out << "Nivel 1,,\r\n0,1,2\r\n1,1,0\r\nNivel 2,,\r\n2,1";  // CRLF, no final line end
  }
  leecsv reader(leecsv::fileUnder(root.string()), {});
  // The carriage returns must leave no trace: neither an extra cell in a row nor text after the
  // last comma of a separator.
  EXPECT_EQ(reader.leematriz(1).rows, (std::vector<Row>{{0, 1, 2}, {1, 1, 0}}));
  EXPECT_EQ(reader.leematriz(2).rows, (std::vector<Row>{{2, 1}}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pimka
