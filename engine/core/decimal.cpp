// Decimal numbers: the grammar is checked here, the conversion is the C++ library's under the
// classic locale, so the rounding is the library's own correct rounding.
#include "engine/core/decimal.hpp"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace pk {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when `s` matches the grammar of parseDecimal().
bool wellFormed(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  if (!wellFormed(text)) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pk
