// Character walking over UTF-8 bytes, tolerant of damaged text.
#include "engine/core/utf8.hpp"

namespace pk {
namespace {

// Bytes taken by the character starting at s[pos]: the length of a well-formed sequence
// (shortest form, no surrogates, at most U+10FFFF), or 1 for a stray byte.
size_t charLength(std::string_view s, size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 1;
  }
  if (pos + need >= s.size()) return 1;  // cut short by the end of the text
  for (size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + k]);
    const unsigned char l = (k == 1) ? lo : 0x80, h = (k == 1) ? hi : 0xBF;
    if (b < l || b > h) return 1;
  }
  return need + 1;
}

}  // namespace

size_t utf8Length(std::string_view s) {
  size_t count = 0;
  for (size_t pos = 0; pos < s.size(); pos += charLength(s, pos)) ++count;
  return count;
}

std::string utf8Sub(std::string_view s, long i, long j) {
  const long len = static_cast<long>(utf8Length(s));
  if (i < 0) i = len + i + 1;
  if (j < 0) j = len + j + 1;
  if (i < 1) i = 1;
  if (j > len) j = len;
  if (i > j) return {};
  size_t start = 0, pos = 0;
  long index = 1;
  for (; pos < s.size(); pos += charLength(s, pos), ++index) {
    if (index == i) start = pos;
    if (index == j) {
      pos += charLength(s, pos);
      break;
    }
  }
  return std::string(s.substr(start, pos - start));
}

std::vector<std::string> utf8Chars(std::string_view s) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < s.size();) {
    const size_t n = charLength(s, pos);
    out.emplace_back(s.substr(pos, n));
    pos += n;
  }
  return out;
}

}  // namespace pk
