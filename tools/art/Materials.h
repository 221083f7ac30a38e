#pragma once

#include "tools/art/Canvas.h"

// Surface paints; the light comes from the upper left, as on the panel.
namespace art {

// Spun (concentric brushed) aluminium, dx, dy from the centre of a disc.
Color spunMetal(double dx, double dy, double radius, double brightness);

// Polished chrome reflecting a bright sky above and a dark room below; ny is
// the surface normal's upward component from -1 (facing down) to 1.
Color chrome(double ny, double brightness);

// The domed top of a black plastic knob.
Color blackPlastic(double dx, double dy, double radius);

// Offset of a soft shadow cast by the upper-left light.
inline constexpr double kShadowDx = 1.5;
inline constexpr double kShadowDy = 5.0;

}  // namespace art
