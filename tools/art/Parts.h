#pragma once

#include "tools/art/Canvas.h"
#include "tools/art/Shapes.h"

// Pieces that several controls are built from.
namespace art {

// Soft shadow of the shape whose signed distance `distance` gives; the
// caller offsets the shape away from the light.
template <class Distance>
void castShadow(Canvas& canvas, Distance&& distance, double strength, double blur) {
  canvas.fill({0, 0, canvas.width(), canvas.height()},
              [&](double px, double py) { return strength * softCoverage(distance(px, py), blur); },
              [](double, double) { return Color{0.0, 0.0, 0.0, 1.0}; });
}

struct SpunDisc {
  double radius;
  double brightness;
  double rimWidth;             // rounded outer edge
  int flutes = 0;              // grip grooves around the edge
  double turnedDegrees = 0.0;  // how far the grooves have turned
};

// A spun-aluminium disc with a rounded rim, as knob skirts and washers are.
void drawSpunDisc(Canvas& canvas, double cx, double cy, const SpunDisc& disc);

}  // namespace art
