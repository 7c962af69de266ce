// A small 64-bit content hash (FNV-1a) for the group stamps and the fixed seeds.
// Stamps only need to notice change, not to resist an adversary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

class Hash {
public:
  Hash& add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      value_ ^= c;
      value_ *= 0x100000001b3ULL;
    }
    return *this;
  }
  // Separates fields, so ("ab","c") and ("a","bc") hash apart.
  Hash& field(std::string_view bytes) {
    add(bytes);
    const char sep[1] = {'\x1f'};
    return add(std::string_view(sep, 1));
  }
  std::uint64_t value() const { return value_; }
  std::string hex() const;

private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

} // namespace assetgen
