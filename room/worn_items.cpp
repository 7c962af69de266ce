// The worn numbers and the attachment naming rules.
#include "room/worn_items.hpp"

#include "app/records.hpp"

namespace pimka {

// Reads the six worn numbers from the wardrobe record and appends the one that applies to an
// attachment's name, which gives the path of its picture.
WornItems WornItems::of(const Records& r, const nlohmann::json& t) {
  WornItems w;
  w.Vestido = r.comprasInt(t, "Vestido");
  w.Lazo = r.comprasInt(t, "Lazo");
  w.Bolso = r.comprasInt(t, "Bolso");
  w.Gafa = r.comprasInt(t, "Gafa");
  w.Zapato = r.comprasInt(t, "Zapato");
  w.Sombrero = r.comprasInt(t, "Sombrero");
  return w;
}

std::string WornItems::suffixFor(const std::string& a) const {
  auto has = [&](const char* word) { return a.find(word) != std::string::npos; };
  // Stays -1 while no rule matches, since 0 is a real worn number: "bolso" with Bolso 0 becomes
  // "bolso0", not "bolso".
  int n = -1;
  if (has("vestido")) n = Vestido;
  // Hands need a pose word too; "mano" alone gets no suffix.
  if (has("mano") && has("atras")) n = Vestido;
  if (has("mano") && has("ombligo")) n = Vestido;
  if (has("mano") && has("boca")) n = Vestido;
  if (has("mano") && has("timida")) n = Vestido;
  if (has("lazo")) n = Lazo;
  if (has("bolso")) n = Bolso;
  if (has("gafa")) n = Gafa;
  if (has("zapato")) n = Zapato;
  if (has("sombrero")) n = Sombrero;
  return n < 0 ? std::string() : std::to_string(n);
}

std::string WornItems::imagePath(const std::string& a) const {
  return "zp/images/" + a + suffixFor(a) + ".png";
}

}  // namespace pimka
