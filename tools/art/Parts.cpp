/*
 * Paints a spun-metal disc, with a rounded rim and optional grip grooves, wherever its
 * anti-aliased outline covers the canvas.
 */
#include "tools/art/Parts.h"

#include "tools/art/ArtMath.h"
#include "tools/art/Materials.h"

namespace art {

void drawSpunDisc(Canvas& canvas, double cx, double cy, const SpunDisc& disc) {
  const double radius = disc.radius;
  canvas.fill({0, 0, canvas.width(), canvas.height()},
              [&](double px, double py) { return coverageFromDistance(circleDistance(px, py, cx, cy, radius)); },
              [&](double px, double py) {
                const double dx = px - cx;
                const double dy = py - cy;
                const double r = length(dx, dy);
                Color metal = spunMetal(dx, dy, radius, disc.brightness);
                if (disc.flutes > 0) {
                  // The angle is measured clockwise from twelve o'clock, and the disc's turn is
                  // subtracted so the grooves rotate with it. The cosine of angle times flutes
                  // gives that many dark and light cycles around the edge.
                  const double turned = atan2Radians(dx, -dy) - disc.turnedDegrees * (kPi / 180.0);
                  const double flute = 0.5 + 0.5 * cosRadians(turned * disc.flutes);
                  // Grooves darken only a 3-pixel band just inside the rim, by at most 22 percent.
                  const double band = smoothstep(radius - disc.rimWidth - 3.0, radius - disc.rimWidth, r);
                  metal = shade(metal, 1.0 - band * 0.22 * flute);
                }
                const double rim = smoothstep(radius - disc.rimWidth, radius, r);
                const double facing = r > 1e-9 ? -dy / r : 0.0;
                // Toward the outer edge the colour blends up to 80 percent into a shade factor.
                // That factor is 1.15 where the rim faces straight up and 0.55 where it faces down
                // or sideways, since a negative facing is clamped to 0.
                return mixColor(metal, shade(metal, 0.55 + 0.6 * clamp01(facing)), rim * 0.8);
              });
}

}  // namespace art
