// Typed reads of stored records: a field that is missing or of the wrong type reads as the
// caller's fallback, and list writes repair what they find.
#include "app/record_fields.hpp"

#include <gtest/gtest.h>

namespace pimka {
namespace {

TEST(RecordFields, ScalarReadsFallBackOnMissingOrWrongType) {
  const Json rec = Json::parse(R"({"n": 1200, "f": 12.9, "neg": -7.5, "s": "1200", "b": true,
      "big": 1e30, "huge": 99999999999, "u": 18446744073709551615, "nul": null, "arr": [1]})");
  struct Case {
    const char* field;
    int want;
  };
  const Case cases[] = {{"n", 1200}, {"f", 12},   {"neg", -7},   {"s", -1},
                        {"b", -1},   {"big", -1}, {"huge", -1},  {"u", -1},
                        {"nul", -1}, {"arr", -1}, {"absent", -1}};
  for (const Case& c : cases) EXPECT_EQ(readInt(rec, c.field, -1), c.want) << c.field;

  EXPECT_EQ(readNumber(rec, "f", 0), 12.9);
  EXPECT_EQ(readNumber(rec, "s", 3.5), 3.5);
  EXPECT_TRUE(readBool(rec, "b", false));
  // A number is not a boolean, even 0 or 1.
  EXPECT_TRUE(readBool(Json::parse(R"({"b": 0})"), "b", true));
  EXPECT_FALSE(readBool(Json::parse(R"({"b": "false"})"), "b", false));
  // A record that is not an object at all never throws.
  EXPECT_EQ(readInt(Json::parse("[1,2]"), "n", 5), 5);
  EXPECT_EQ(readInt(Json(), "n", 5), 5);
}

TEST(RecordFields, ListReadsCountFromOneAndFallBack) {
  const Json rec = Json::parse(R"({"L": [10, 20, "x", null, 50.5], "notList": 3})");
  struct Case {
    const char* field;
    int index;
    int want;
  };
  const Case cases[] = {{"L", 1, 10},       {"L", 2, 20},     {"L", 3, -1}, {"L", 4, -1},
                        {"L", 5, 50},       {"L", 6, -1},     {"L", 0, -1}, {"L", -3, -1},
                        {"notList", 1, -1}, {"absent", 1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(readListInt(rec, c.field, c.index, -1), c.want) << c.field << "[" << c.index << "]";
  }
  EXPECT_EQ(readListNumber(rec, "L", 5, 0), 50.5);
}

TEST(RecordFields, ListWritesRepairTheList) {
  const Json creation = {0, 0, 0, 0};
  Json rec = Json::parse(R"({"ok": [1, 2, 3, 4], "short": [7], "wrong": "x", "keep": "me"})");
  writeListEntry(rec, "ok", 2, -1, creation);
  writeListEntry(rec, "short", 3, -1, creation);
  writeListEntry(rec, "wrong", 1, -1, creation);
  writeListEntry(rec, "absent", 4, -1, creation);
  // Past the creation list's end the gap is null, and reads of it fall back.
  writeListEntry(rec, "long", 6, 9, creation);
  EXPECT_EQ(rec["ok"], Json({1, -1, 3, 4}));
  EXPECT_EQ(rec["short"], Json({7, 0, -1}));
  EXPECT_EQ(rec["wrong"], Json({-1, 0, 0, 0}));
  EXPECT_EQ(rec["absent"], Json({0, 0, 0, -1}));
  EXPECT_EQ(rec["long"], Json({0, 0, 0, 0, nullptr, 9}));
  EXPECT_EQ(rec["keep"], "me");
  EXPECT_THROW(writeListEntry(rec, "ok", 0, 1, creation), std::out_of_range);
  Json notObject = Json::array();
  EXPECT_THROW(writeListEntry(notObject, "ok", 1, 1, creation), std::invalid_argument);
}

}  // namespace
}  // namespace pimka
