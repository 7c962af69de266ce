// A child's avatar as every screen shows it: a group named "child<slot>" holding the round
// badge of the child's colour with their animal's face on it (children/badgeN.png and
// children/animalN.png of the asset tree).
#pragma once

#include <memory>

namespace pk {
class Display;
class Group;
}  // namespace pk

namespace pimka {

struct Child;

// The avatar, centred on (x, y) of `parent` at `scale` (1: 180 units across). The group is
// the caller's to make touchable.
std::shared_ptr<pk::Group> newChildAvatar(pk::Display& display, pk::Group& parent,
                                          const Child& child, float x, float y, float scale);

}  // namespace pimka
