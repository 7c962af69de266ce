// Typed reads and repairing writes of the fields of a stored record (a JSON object). A
// record comes from the player's store and may have been written by an older version or
// damaged by hand, so a read never throws: a field that is missing or of the wrong type
// reads as the fallback the caller gives (its creation value).
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace pimka {

using Json = nlohmann::json;

// A whole number (a JSON number that fits an int; a fraction is cut toward zero).
int readInt(const Json& record, std::string_view field, int fallback);
// Any finite JSON number.
double readNumber(const Json& record, std::string_view field, double fallback);
// A JSON boolean (numbers and texts are not booleans).
bool readBool(const Json& record, std::string_view field, bool fallback);

// Entry `index` (counted from 1) of the list `field`; the fallback when the field is not a
// list, the list is too short or the entry is not a number.
int readListInt(const Json& record, std::string_view field, int index, int fallback);
double readListNumber(const Json& record, std::string_view field, int index, double fallback);

// Sets entry `index` (from 1) of the list `field` to `value`. When the field is missing or
// not a list it is first replaced by `creationList`; a list too short for `index` is
// extended with the entries of `creationList` (null where that is short too). `record`
// must be a JSON object; index below 1 is a programming error (std::out_of_range).
void writeListEntry(Json& record, std::string_view field, int index, const Json& value,
                    const Json& creationList);

}  // namespace pimka
