// A decimal number read from text the same way on every toolchain and in every locale: the
// point is always '.', and the whole text must be the number. The browser's C++ library has
// no floating-point std::from_chars, so this is what the automation and the level files use.
#pragma once

#include <optional>
#include <string_view>

namespace pk {

// `-`? digits [`.` digits] [(`e`|`E`) [`+`|`-`] digits], at least one digit before the
// exponent. No leading `+`, no spaces, no hexadecimal, no inf or nan. Empty when the text is
// not such a number or its value is beyond a double's range.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace pk
