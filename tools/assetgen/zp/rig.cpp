// The bones, slots and attachment families of the room's Pimka, and the writing of the
// skeleton file: setup values from the rest pose, animation keys from the poses of
// animations.cpp (rotations relative to the rest pose, in the file's y-up, counter-clockwise
// convention; the poser's are y-down and clockwise, so every angle changes sign).
#include "zp/rig.hpp"

#include <cmath>
#include <map>
#include <stdexcept>

#include "zp/wardrobe.hpp"

namespace assetgen::zp {
namespace pz = art::pimka;
namespace {

using nlohmann::json;

// The side loops below pair index 0 with "_i" and index 1 with "_d", while attachmentsOf pairs
// "_i" with L and "_d" with R, so the file relies on Left being 0 and Right being 1.
const pz::Side L = pz::Left, R = pz::Right;

// Gives -1 for the left side and 1 for the right, so one x offset or angle written for the right
// side serves both.
double sgn(int side) {
  return side == pz::Left ? -1.0 : 1.0;
}

// Eyes and mouth drawn over the face: a skin patch hides what the face shows there.
void eyePatch(cairo_t* cr, pz::Eyes eyes) {
  for (int s = 0; s < 2; ++s) {
    art::pathEllipse(cr, sgn(s) * pz::kEyeX, pz::kEyeY, 20, 24);
    art::setColor(cr, art::pal::kSkin);
    cairo_fill(cr);
  }
  // Drawn after both patches; painted earlier, the new eyes would be covered by the skin.
  pz::drawEyes(cr, eyes, 0, 0);
}
void mouthPatch(cairo_t* cr, pz::Mouth mouth) {
  art::pathEllipse(cr, 0, 52, 25, 15);
  art::setColor(cr, art::pal::kSkin);
  cairo_fill(cr);
  pz::drawMouth(cr, mouth, 0, 50);
}

// Both arms (or one) in a dress-dependent pose, in the torso frame.
void armsAt(cairo_t* cr, int dress, double x, double y, pz::Hand hand, bool both = true) {
  // The sleeve colour is the reason every family drawn through here is numbered by dress: each
  // dress needs its own picture of the same arms.
  const art::Rgb sleeve = dressMain(dress);
  // With `both` false the loop starts at 1 and draws only the "_d" arm. That is the manoboca
  // picture, and attachmentsOf keeps the "_i" arm's separate pieces showing beside it.
  for (int s = both ? 0 : 1; s < 2; ++s)
    pz::drawArmAt(cr, s, pz::armTo(s, sgn(s) * x, y), sleeve, hand);
}

// Builds the family table. An entry's position matters as well as its name, because skeletonJson
// finds a family's box at the same index. A last version of -1 marks a single unnumbered picture
// whose draw function ignores the version.
std::vector<Family> makeFamilies() {
  using H = pz::Hand;
  // Head parts are drawn about an origin that lies kHeadUp above the head bone, and y grows
  // downward here, hence the minus. Hat, bow and glasses need no such offset because their own
  // bones already include it.
  const double headUp = -pz::kHeadUp;
  std::vector<Family> f = {
      {"sombra", 0, -1, 1, 0, 0,
       [](cairo_t* cr, int) {
         art::pathEllipse(cr, 0, -2, 88, 16);
         art::setColor(cr, art::pal::kInk, 0.16);
         cairo_fill(cr);
       }},
      {"pelo", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { pz::drawHairBack(cr, restPose()); }},
      {"manoatras", 1, kDresses, 2, 0, 0,
       [](cairo_t* cr, int v) { armsAt(cr, v, 22, -44, H::Fist); }},
      {"muslo", 0, -1, 2, 0, 0,
       [](cairo_t* cr, int) { pz::drawLimbSegment(cr, pz::kThigh, pz::kLegWidth); }},
      {"pierna", 0, -1, 2, 0, 0,
       [](cairo_t* cr, int) { pz::drawLimbSegment(cr, pz::kShin, pz::kLegWidth); }},
      {"zapato", 0, kShoes, 4, 0, 0, [](cairo_t* cr, int v) { drawShoe(cr, v); }},
      {"cuello", 0, -1, 2, 0, 0, [](cairo_t* cr, int) { drawNeck(cr); }},
      {"vestido", 1, kDresses, 1.3, 0, 0, [](cairo_t* cr, int v) { drawDress(cr, v); }},
      {"bolso", 0, kBags, 3.5, 0, 0, [](cairo_t* cr, int v) { drawBag(cr, v); }},
      {"brazo", 0, -1, 2, 0, 0,
       [](cairo_t* cr, int) { pz::drawLimbSegment(cr, pz::kUpperArm, pz::kArmWidth); }},
      {"antebrazo", 0, -1, 2, 0, 0,
       [](cairo_t* cr, int) { pz::drawLimbSegment(cr, pz::kForeArm, pz::kArmWidth); }},
      {"vestidomanga", 1, kDresses, 2, 0, 0, [](cairo_t* cr, int v) { drawSleeve(cr, v); }},
      {"manoombligo", 1, kDresses, 2, 0, 0,
       [](cairo_t* cr, int v) { armsAt(cr, v, 9, -64, H::Fist); }},
      {"cabeza", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { pz::drawHead(cr); }},
      {"cara", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { pz::drawFace(cr, restPose()); }},
      {"parpados", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { eyePatch(cr, pz::Eyes::Closed); }},
      {"ojosfelices", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { eyePatch(cr, pz::Eyes::Happy); }},
      {"bocaabierta", 0, -1, 2, 0, headUp,
       [](cairo_t* cr, int) { mouthPatch(cr, pz::Mouth::Open); }},
      {"bocagrin", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { mouthPatch(cr, pz::Mouth::Grin); }},
      {"bocaoh", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { mouthPatch(cr, pz::Mouth::Oh); }},
      {"flequillo", 0, -1, 2, 0, headUp, [](cairo_t* cr, int) { pz::drawHairFront(cr); }},
      {"sombrero", 0, kHats, 1.5, 0, 0, [](cairo_t* cr, int v) { drawHat(cr, v); }},
      {"lazo", 1, kBows, 3, 0, 0, [](cairo_t* cr, int v) { drawBow(cr, v); }},
      {"gafa", 0, kGlasses, 3, 0, 0, [](cairo_t* cr, int v) { drawGlasses(cr, v); }},
      {"manotimida", 1, kDresses, 2, 0, 0,
       [](cairo_t* cr, int v) { armsAt(cr, v, 58, -178, H::Open); }},
      {"manoboca", 1, kDresses, 2, 0, 0,
       [](cairo_t* cr, int v) { armsAt(cr, v, 12, -166, H::Fist, false); }},
      {"mano_i", 0, -1, 2, 0, 0, [](cairo_t* cr, int) { pz::drawHand(cr, H::Open, L); }},
      {"mano_d", 0, -1, 2, 0, 0, [](cairo_t* cr, int) { pz::drawHand(cr, H::Open, R); }},
      {"manohola_i", 0, -1, 2, 0, 0, [](cairo_t* cr, int) { pz::drawHand(cr, H::Wave, L); }},
      {"manohola_d", 0, -1, 2, 0, 0, [](cairo_t* cr, int) { pz::drawHand(cr, H::Wave, R); }},
  };
  return f;
}

// Bone angles of a pose, poser convention, by bone name.
std::map<std::string, double> anglesOf(const pz::Pose& p) {
  // Only the joints listed here receive rotation keys. Hands, hat, bow and glasses are absent, so
  // they simply follow their parent bones.
  std::map<std::string, double> a;
  a["body"] = p.lean;
  a["head"] = p.headTilt;
  const char* sfx[2] = {"_i", "_d"};
  for (int s = 0; s < 2; ++s) {
    const double sg = sgn(s);
    // A limb hangs downward, so a positive clockwise angle swings it to the screen's left. A root
    // of 10 therefore becomes 10 on the left and -10 on the right, outward on both sides.
    a[std::string("brazo") + sfx[s]] = -sg * p.arm[s].root;
    a[std::string("antebrazo") + sfx[s]] = -sg * p.arm[s].bend;
    a[std::string("muslo") + sfx[s]] = -sg * p.leg[s].root;
    // The knee takes the opposite sign to the thigh, so a positive bend folds the shin back
    // against the leg's outward swing.
    a[std::string("pierna") + sfx[s]] = sg * p.leg[s].bend;
    // Undoes 80% of the tilt the foot inherits from thigh and shin. On the right, root 30 and bend
    // 10 give -30 and 10, a sum of -20; the foot adds 16 and ends only 4 degrees off the hips.
    a[std::string("pie") + sfx[s]] = 0.8 * sg * (p.leg[s].root - p.leg[s].bend);
  }
  return a;
}

// Keeps three decimals, so 0.33333 becomes 0.333 and anything smaller than 0.0005 in size becomes
// zero.
double round3(double v) {
  return std::round(v * 1000) / 1000;
}

// A key's curve governs the stretch from that key to the next. The four numbers are the control
// points (0.33, 0) and (0.67, 1), an ease that leaves and arrives with no speed.
json curveOf(const Moment& m) {
  if (m.stepped) return "stepped";
  return json::array({0.33, 0, 0.67, 1});
}

// The attachment each switching slot shows at a moment.
std::map<std::string, std::string> attachmentsOf(const Moment& m) {
  // Every moment yields an entry for every switching slot, with "" for an empty one, so that
  // skeletonJson can compare one moment with the next. Slots not named here keep their setup
  // attachment throughout.
  std::map<std::string, std::string> a;
  const bool freeL = m.arms == Arms::Free || m.arms == Arms::Mouth;
  const bool freeR = m.arms == Arms::Free;
  // A free arm is shown as separate pieces that bend with the bones; otherwise all of them are
  // hidden and one of the whole-arm pictures chosen below takes their place. A free waving left
  // hand, for example, shows "manohola_i".
  auto arm = [&](const char* sfx, bool free, int side) {
    a[std::string("brazo") + sfx] = free ? "brazo" : "";
    a[std::string("antebrazo") + sfx] = free ? "antebrazo" : "";
    a[std::string("manga") + sfx] = free ? "vestidomanga" : "";
    const bool wave = m.pose.hand[side] == pz::Hand::Wave;
    a[std::string("mano") + sfx] = free ? std::string(wave ? "manohola" : "mano") + sfx : "";
  };
  arm("_i", freeL, L);
  arm("_d", freeR, R);
  a["brazosatras"] = m.arms == Arms::Behind ? "manoatras" : "";
  a["manosdelante"] = m.arms == Arms::Navel ? "manoombligo" : "";
  a["manoscara"] = m.arms == Arms::Cheeks ? "manotimida" : m.arms == Arms::Mouth ? "manoboca" : "";
  // The null test must come first, since a std::string cannot be built from a null pointer.
  a["ojos"] = m.eyes ? m.eyes : "";
  a["boca"] = m.mouth ? m.mouth : "";
  return a;
}

}  // namespace

// This one pose feeds the setup bones, the zero point of every rotation key and the drawn hair and
// face, so changing it moves them all together.
pz::Pose restPose() {
  return pz::Pose{};
}

const std::vector<BoneDef>& bones() {
  // Built on the first call and kept for the program's life, so returned references stay valid.
  // Each parent is listed before its children, and skeletonJson writes the bones in this order.
  static const std::vector<BoneDef> kBones = [] {
    const pz::Pose rest = restPose();
    // Not const, because the map's operator[] needs a mutable map. It would also quietly insert 0
    // for a misspelt bone name, so the names here must match those in anglesOf.
    auto a = anglesOf(rest);
    std::vector<BoneDef> b = {
        {"root", "", 0, 0, 0, 0},
        {"hips", "root", 0, pz::kHipsY, 0, 0},
        {"body", "hips", 0, 0, a["body"], -pz::kNeckY},
        {"head", "body", 0, pz::kNeckY, a["head"], pz::kHeadUp},
        {"hat", "head", 0, -pz::kHeadUp, 0, 0},
        {"bow", "head", pz::kBowX, -pz::kHeadUp + pz::kBowY, pz::kBowTurn, 0},
        {"glasses", "head", 0, -pz::kHeadUp + pz::kEyeY, 0, 0},
    };
    const char* sfx[2] = {"_i", "_d"};
    for (int s = 0; s < 2; ++s) {
      const std::string x = sfx[s];
      const double sg = sgn(s);
      // Each limb points down its own y axis, so a segment's length is also the y offset of the
      // bone that follows it. The two must change together or the joint opens.
      b.push_back({"brazo" + x, "body", sg * pz::kShoulderX, pz::kShoulderY, a["brazo" + x],
                   pz::kUpperArm});
      b.push_back(
          {"antebrazo" + x, "brazo" + x, 0, pz::kUpperArm, a["antebrazo" + x], pz::kForeArm});
      b.push_back({"mano" + x, "antebrazo" + x, 0, pz::kForeArm, 0, 0});
      // The hip joint's height is measured in the same frame as kHipsY, and the hips bone already
      // sits there, so that part is taken off.
      b.push_back({"muslo" + x, "hips", sg * pz::kHipX, pz::kHipJointY - pz::kHipsY, a["muslo" + x],
                   pz::kThigh});
      b.push_back({"pierna" + x, "muslo" + x, 0, pz::kThigh, a["pierna" + x], pz::kShin});
      b.push_back({"pie" + x, "pierna" + x, 0, pz::kShin, a["pie" + x], 0});
    }
    return b;
  }();
  return kBones;
}

// Later slots are drawn over earlier ones: the back hair lies behind the body, the fringe over the
// face and the separate hands on top. A slot with "" starts empty until an animation fills it.
// Only zapato_i is mirrored, since the shoe is drawn once, for the right foot.
const std::vector<SlotDef>& slots() {
  static const std::vector<SlotDef> kSlots = {
      {"sombra", "root", "sombra", {"sombra"}},
      {"pelo", "head", "pelo", {"pelo"}},
      {"brazosatras", "body", "", {"manoatras"}},
      {"muslo_i", "muslo_i", "muslo", {"muslo"}},
      {"pierna_i", "pierna_i", "pierna", {"pierna"}},
      {"zapato_i", "pie_i", "zapato", {"zapato"}, true},
      {"muslo_d", "muslo_d", "muslo", {"muslo"}},
      {"pierna_d", "pierna_d", "pierna", {"pierna"}},
      {"zapato_d", "pie_d", "zapato", {"zapato"}},
      {"cuello", "body", "cuello", {"cuello"}},
      {"vestido", "body", "vestido", {"vestido"}},
      {"bolso", "body", "bolso", {"bolso"}},
      {"brazo_i", "brazo_i", "brazo", {"brazo"}},
      {"antebrazo_i", "antebrazo_i", "antebrazo", {"antebrazo"}},
      {"manga_i", "brazo_i", "vestidomanga", {"vestidomanga"}},
      {"brazo_d", "brazo_d", "brazo", {"brazo"}},
      {"antebrazo_d", "antebrazo_d", "antebrazo", {"antebrazo"}},
      {"manga_d", "brazo_d", "vestidomanga", {"vestidomanga"}},
      {"manosdelante", "body", "", {"manoombligo"}},
      {"cabeza", "head", "cabeza", {"cabeza"}},
      {"cara", "head", "cara", {"cara"}},
      {"ojos", "head", "", {"parpados", "ojosfelices"}},
      {"boca", "head", "", {"bocaabierta", "bocagrin", "bocaoh"}},
      {"flequillo", "head", "flequillo", {"flequillo"}},
      {"sombrero", "hat", "sombrero", {"sombrero"}},
      {"lazo", "bow", "lazo", {"lazo"}},
      {"gafa", "glasses", "gafa", {"gafa"}},
      {"manoscara", "body", "", {"manotimida", "manoboca"}},
      {"mano_i", "mano_i", "mano_i", {"mano_i", "manohola_i"}},
      {"mano_d", "mano_d", "mano_d", {"mano_d", "manohola_d"}},
  };
  return kSlots;
}

const std::vector<Family>& families() {
  static const std::vector<Family> kFamilies = makeFamilies();
  return kFamilies;
}

// A linear search by name that throws on an unknown one. The reference points into the static
// table and so remains valid.
const Family& family(const std::string& name) {
  for (const Family& f : families())
    if (f.name == name) return f;
  throw std::runtime_error("no attachment family " + name);
}

// Needs one box for each family, in table order, because boxes are read by the family's index.
json skeletonJson(const std::vector<Box>& boxes) {
  json root;
  root["skeleton"] = {
      {"hash", "pimka-room"}, {"width", 420}, {"height", 520}, {"images", "./images/"}};
  json jb = json::array();
  for (const BoneDef& b : bones()) {
    json e = {{"name", b.name}};
    if (!b.parent.empty()) e["parent"] = b.parent;
    // Fields equal to zero are left out. From here on y and rotation are negated but x is not: a
    // bone 30 units below its parent is written with y -30.
    if (b.length) e["length"] = round3(b.length);
    if (b.x) e["x"] = round3(b.x);
    if (b.y) e["y"] = round3(-b.y);
    if (b.rotation) e["rotation"] = round3(-b.rotation);
    jb.push_back(e);
  }
  root["bones"] = jb;
  json js = json::array(), skin = json::object();
  for (const SlotDef& s : slots()) {
    json e = {{"name", s.name}, {"bone", s.bone}};
    if (!s.attachment.empty()) e["attachment"] = s.attachment;
    js.push_back(e);
    for (const std::string& name : s.skin) {
      // The index itself is needed, not just the family, to reach the matching box. Every name in
      // a slot's skin list has to be a family name.
      size_t i = 0;
      while (families()[i].name != name) ++i;
      const Family& f = families()[i];
      const Box& bx = boxes[i];
      // The file places a picture by its centre, so the box's midpoint is moved into the bone's
      // frame. A box from y -40 to 20 has midpoint -10; with offsetY -50 that gives -60, written
      // as 60.
      const double cx = (bx.x0 + bx.x1) / 2 + f.offsetX, cy = (bx.y0 + bx.y1) / 2 + f.offsetY;
      json a = {{"x", round3(s.mirror ? -cx : cx)},
                {"y", round3(-cy)},
                {"width", round3(bx.x1 - bx.x0)},
                {"height", round3(bx.y1 - bx.y0)}};
      // Flipping the picture alone would leave it on the wrong side of the bone, so x was negated
      // above as well: a centre at 7 becomes -7.
      if (s.mirror) a["scaleX"] = -1;
      skin[s.name][name] = a;
    }
  }
  root["slots"] = js;
  root["skins"] = {{"default", skin}};

  json anims = json::object();
  // Keys hold the difference from this pose, so a moment in the rest pose writes angle 0 for every
  // bone.
  const auto rest = anglesOf(restPose());
  for (const AnimationDef& def : animations()) {
    json jbones = json::object(), jslots = json::object();
    std::map<std::string, json> rot;
    json hips = json::array(), turn = json::array(), breathe = json::array();
    std::map<std::string, std::string> shown;
    for (size_t k = 0; k < def.moments.size(); ++k) {
      const Moment& m = def.moments[k];
      const double t = round3(m.time);
      // With 10 degrees at rest and 25 in the pose, the difference is 15 clockwise, written as
      // -15.
      for (const auto& [bone, angle] : anglesOf(m.pose))
        rot[bone].push_back(
            {{"time", t}, {"angle", round3(-(angle - rest.at(bone)))}, {"curve", curveOf(m)}});
      // Lift goes in unnegated, so a positive value raises her in the y-up file. It moves the hips
      // and not the root, which leaves the shadow, a root slot, on the ground.
      hips.push_back({{"time", t}, {"x", 0}, {"y", round3(m.pose.lift)}, {"curve", curveOf(m)}});
      turn.push_back({{"time", t}, {"x", round3(m.turn)}, {"y", 1}, {"curve", curveOf(m)}});
      // Scales the body bone only; the legs hang from the hips and do not stretch.
      breathe.push_back({{"time", t}, {"x", 1}, {"y", round3(m.breathe)}, {"curve", curveOf(m)}});
      for (const auto& [slot, name] : attachmentsOf(m)) {
        auto it = shown.find(slot);
        // A key is written only when the slot changes, but the first moment writes them all, so an
        // animation does not inherit what another left showing. Eyes open at 0 and 0.5 and
        // "parpados" at 1 give two keys.
        if (k > 0 && it != shown.end() && it->second == name) continue;
        shown[slot] = name;
        // A null name is how the file empties a slot.
        json key = {{"time", t}, {"name", name.empty() ? json(nullptr) : json(name)}};
        jslots[slot]["attachment"].push_back(key);
      }
    }
    // Timelines are assigned one by one because the body bone has two, this rotation and the
    // breathing scale below; assigning a whole bone object would drop one of them.
    for (auto& [bone, keys] : rot) jbones[bone]["rotate"] = keys;
    jbones["hips"]["translate"] = hips;
    jbones["root"]["scale"] = turn;
    jbones["body"]["scale"] = breathe;
    anims[def.name] = {{"bones", jbones}, {"slots", jslots}};
  }
  root["animations"] = anims;
  return root;
}

}  // namespace assetgen::zp
