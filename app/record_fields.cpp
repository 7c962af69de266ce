// Field access that tolerates whatever the store handed back.
#include "app/record_fields.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace pimka {
namespace {

// Reads typed values out of a JSON object, falling back when the data does not fit, and writes
// list entries while repairing the list around them. A read takes two steps: fieldOf or entryOf
// finds the value or yields null, then asNumber or asInt takes that pointer, null included, and
// fills its out argument only on success. The public readers turn a refusal into the caller's
// fallback. No state is kept between calls, and the found pointers refer into the record itself.
const Json* fieldOf(const Json& record, std::string_view field) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(std::string(field));
  return it == record.end() ? nullptr : &*it;
}

bool asNumber(const Json* v, double& out) {
  if (v == nullptr || !v->is_number()) return false;
  double d = v->get<double>();
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool asInt(const Json* v, int& out) {
  if (v == nullptr || !v->is_number()) return false;
  // Unsigned first: is_number_integer() holds for unsigned numbers too, and the largest of
  // them read as a signed 64-bit number would come back as -1.
  if (v->is_number_unsigned()) {
    const uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v->is_number_integer()) {
    const int64_t i = v->get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  // Cut before the range test, so 2147483647.5 still passes as 2147483647 and -0.5 gives 0.
  // Casting NaN or an out-of-range double to int would be undefined.
  const double d = std::trunc(v->get<double>());
  if (!std::isfinite(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

const Json* entryOf(const Json& record, std::string_view field, int index) {
  const Json* list = fieldOf(record, field);
  if (list == nullptr || !list->is_array() || index < 1) return nullptr;
  if (static_cast<size_t>(index) > list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(index - 1)];
}

}  // namespace

int readInt(const Json& record, std::string_view field, int fallback) {
  int out;
  return asInt(fieldOf(record, field), out) ? out : fallback;
}

double readNumber(const Json& record, std::string_view field, double fallback) {
  double out;
  return asNumber(fieldOf(record, field), out) ? out : fallback;
}

bool readBool(const Json& record, std::string_view field, bool fallback) {
  const Json* v = fieldOf(record, field);
  return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

int readListInt(const Json& record, std::string_view field, int index, int fallback) {
  int out;
  return asInt(entryOf(record, field, index), out) ? out : fallback;
}

double readListNumber(const Json& record, std::string_view field, int index, double fallback) {
  double out;
  return asNumber(entryOf(record, field, index), out) ? out : fallback;
}

void writeListEntry(Json& record, std::string_view field, int index, const Json& value,
                    const Json& creationList) {
  if (index < 1)
    throw std::out_of_range("list entry " + std::to_string(index) + " of " + std::string(field) +
                            ": entries count from 1");
  if (!record.is_object()) throw std::invalid_argument("record is not a JSON object");
  Json& list = record[std::string(field)];
  // This also covers a missing field: operator[] has just created it as null, which is not an
  // array.
  if (!list.is_array()) list = creationList.is_array() ? creationList : Json::array();
  const size_t want = static_cast<size_t>(index);
  // With 2 entries stored, 4 in creationList and index 6, entries 3 and 4 are copied, 5 and 6
  // start as null, and 6 then takes the value.
  while (list.size() < want) {
    const size_t i = list.size();
    list.push_back(creationList.is_array() && i < creationList.size() ? creationList[i] : Json());
  }
  list[want - 1] = value;
}

}  // namespace pimka
