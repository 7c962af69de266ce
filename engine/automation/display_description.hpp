// The display tree as JSON for the automation driver: the whole tree ("tree") and the
// objects showing one asset path or one text ("find"). Positions and bounds are canvas units.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pk {

class DisplayObject;

// Rounds a coordinate for output, so float noise (0.800000011920929) never reaches a script.
double roundForOutput(double v);
// The same as a JSON number: whole values as integers (960, not 960.0).
nlohmann::ordered_json outputNumber(double v);

// {"type", "name"?, "image"?, "text"?, "x", "y", "xScale", "yScale", "rotation", "alpha",
// "visible",
//  "bounds": [xMin, yMin, xMax, yMax], "children": [...]} for `obj` and everything beneath it.
// x and y are the object's own fields (its parent's coordinates); empty bounds are null.
nlohmann::ordered_json describeTree(const DisplayObject& obj);
// The same for the object alone, without "children".
nlohmann::ordered_json describeNode(const DisplayObject& obj);

enum class FindKind { Image, Text, Name };

// Every object under `root` (root included) in drawing order whose image path (text, name) is
// `pattern`, or starts with it when `pattern` ends in "*". Each as {"x", "y", "bounds",
// "alpha", "visible", "shown"}: x, y its reference point in canvas units; shown true when it
// and every ancestor are visible with a product of alphas above 0.
nlohmann::ordered_json findObjects(const DisplayObject& root, FindKind kind,
                                   const std::string& pattern);

}  // namespace pk
