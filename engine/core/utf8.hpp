// Characters of UTF-8 text: length and substring by character, for word lists in seven
// languages. A byte that does not start a well-formed sequence counts as one character, so
// damaged text never crashes and never loses bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Number of characters (code points; each stray byte counts as one).
size_t utf8Length(std::string_view s);
// Characters i..j, 1-based and inclusive; negative indices count from the end (-1 is the
// last). Out-of-range indices are clamped; i > j gives "".
std::string utf8Sub(std::string_view s, long i, long j = -1);
// The text split into its characters, each as its own string.
std::vector<std::string> utf8Chars(std::string_view s);

}  // namespace pk
