// Fitting an object (most often a text) into a width: it shrinks, uniformly, never grows.
#pragma once

namespace pk {

class DisplayObject;

// Scales `object` down uniformly so its natural width fits `maxWidth` canvas units of its
// parent; an object that already fits keeps its scale. Returns the x scale it has then.
float fitToWidth(DisplayObject& object, float maxWidth);

}  // namespace pk
