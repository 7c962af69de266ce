// Hex form of the stamp hash (see hash.hpp).
#include "core/hash.hpp"

#include <cstdio>

namespace assetgen {

std::string Hash::hex() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value_));
  return buf;
}

} // namespace assetgen
