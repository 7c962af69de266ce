// The pink side frames ("menus/marcov.png") that close a game's picture at the visible left and
// right edges: one at LEFT, the other at RIGHT turned by 180 degrees, both at mid-height.
#pragma once

#include <memory>
#include <utility>

namespace pk {
class Display;
class Group;
class Image;
}  // namespace pk

namespace pimka {

struct Globals;

// Adds both frames to `parent`; returns them (left, right).
std::pair<std::shared_ptr<pk::Image>, std::shared_ptr<pk::Image>> addSideFrames(
    pk::Display& display, pk::Group& parent, const Globals& g);

}  // namespace pimka
