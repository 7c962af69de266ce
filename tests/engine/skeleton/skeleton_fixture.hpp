// A small hand-written skeleton whose world transforms are easy to work out on paper: a root,
// an arm bone turned a quarter turn up, a hand 20 units along it, animations with linear,
// stepped and curved keys and a slot that changes attachment half-way.
#pragma once

#include <string>

namespace pk::skeleton::testing {

inline const std::string kFixture = R"({
  "skeleton": {"width": 100, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 20, "x": 10, "y": 0, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 20, "y": 0},
    {"name": "big", "parent": "root", "x": -5, "y": 5, "scaleX": 2, "scaleY": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "torso"},
    {"name": "palm", "bone": "hand", "attachment": "open", "color": "ff000080"},
    {"name": "hat", "bone": "big"}
  ],
  "skins": {"default": {
    "body": {"torso": {"x": 0, "y": 10, "width": 30, "height": 40}},
    "palm": {"open": {"x": 5, "y": 0, "width": 10, "height": 4},
             "fist": {"x": 5, "y": 0, "rotation": 90, "width": 8, "height": 8}},
    "hat": {"cap": {"width": 10, "height": 10}}
  }},
  "animations": {
    "lift": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "hop": {"bones": {"root": {"translate": [
      {"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 10, "y": 4}]}}},
    "ease": {"bones": {"root": {"translate": [
      {"time": 0, "x": 0, "curve": [0.3333333, 0, 0.6666667, 0]}, {"time": 2, "x": 80}]}}},
    "grow": {"bones": {"big": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 2}]}}},
    "grab": {"slots": {"palm": {"attachment": [{"time": 0, "name": "open"},
                                               {"time": 0.5, "name": "fist"},
                                               {"time": 0.75, "name": null}]}}},
    "wave": {"bones": {"hand": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30}]}}}
  }
})";

}  // namespace pk::skeleton::testing
