// Building a child's avatar from its two pictures.
#include "app/children/child_avatar.hpp"

#include <string>

#include "app/children/children_store.hpp"
#include "engine/display/display.hpp"

namespace pimka {

std::shared_ptr<pk::Group> newChildAvatar(pk::Display& display, pk::Group& parent,
                                          const Child& child, float x, float y, float scale) {
  auto group = display.newGroup(parent);
  group->name = "child" + std::to_string(child.slot);
  group->x = x;
  group->y = y;
  group->xScale = group->yScale = scale;
  display.newImage(group, "children/badge" + std::to_string(child.colour) + ".png");
  auto animal = display.newImage(group, "children/animal" + std::to_string(child.animal) + ".png");
  // The badge's shadow falls right and down: its round face sits a little up and left.
  animal->x = -4;
  animal->y = -6;
  return group;
}

}  // namespace pimka
