// Decimal numbers read from automation lines and level files: the same grammar and values on
// the desktop and in the browser, whatever the process's locale.
#include "engine/core/decimal.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

struct Case {
  const char* text;
  std::optional<double> value;
};

const Case kCases[] = {
    {"0", 0.0},
    {"-0", -0.0},
    {"42", 42.0},
    {"-3.25", -3.25},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"1e+2", 100.0},
    {"0.1", 0.1},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1,5", std::nullopt},
    {"0x10", std::nullopt},
    {"1e", std::nullopt},
    {"e5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e400", std::nullopt},
    {"--1", std::nullopt},
    {"1.2.3", std::nullopt},
};

TEST(Decimal, ParsesTheWholeTextOrNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = pk::parseDecimal(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*got, *c.value);
    }
  }
}

TEST(Decimal, IgnoresALocaleWithADecimalComma) {
  // A process that set a locale with a decimal comma still reads the point.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                       std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  EXPECT_EQ(pk::parseDecimal("1.5"), 1.5);
  EXPECT_EQ(pk::parseDecimal("1,5"), std::nullopt);
  std::setlocale(LC_NUMERIC, before.c_str());
  if (!changed) GTEST_LOG_(INFO) << "no locale with a decimal comma installed";
}

}  // namespace
