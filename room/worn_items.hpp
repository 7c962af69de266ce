// What Pimka wears, read from the wardrobe record, and the naming rules that turn a skeleton
// attachment's name into its picture: "vestido" with dress 3 worn shows "vestido3", the hands
// of the dress-dependent poses carry the dress number too, and so on.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pimka {

class Records;

struct WornItems {
  int Vestido = 1, Lazo = 1, Bolso = 0, Gafa = 0, Zapato = 0, Sombrero = 0;

  // The worn numbers of `TablaCompras` (a damaged field reads as its creation value).
  static WornItems of(const Records& records, const nlohmann::json& TablaCompras);

  // The worn suffix of an attachment name: the rules taken in order, a later match replacing
  // an earlier one; "" when none matches.
  std::string suffixFor(const std::string& attachment) const;
  // "zp/images/" + name + suffix + ".png".
  std::string imagePath(const std::string& attachment) const;
};

}  // namespace pimka
