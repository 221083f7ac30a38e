/*
 * Three stateless paint functions that each turn a position or a surface normal into an opaque
 * colour, with every channel clamped to 0..1 before it is returned.
 */
#include "tools/art/Materials.h"

#include "tools/art/ArtMath.h"
#include "tools/art/Shapes.h"

namespace art {

Color spunMetal(double dx, double dy, double radius, double brightness) {
  const double r = length(dx, dy);
  // A pixel at the exact centre has no direction, so ux and uy fall back to 0 and the sheen there
  // is 0.5.
  const double ux = r > 1e-9 ? dx / r : 0.0;
  const double uy = r > 1e-9 ? dy / r : 0.0;
  // Spun metal lights up along the diagonal through the light.
  const double sheen = 0.5 + ux * uy;
  const double s2 = sheen * sheen;
  // Raising the sheen to the fourth power narrows the highlight. Along the upper-left to
  // lower-right diagonal ux*uy is 0.5, so sheen and sharp are both 1; on the other diagonal they
  // are both 0.
  const double sharp = s2 * s2;
  const double top = -uy * (r / radius);
  // The noise is keyed only by the truncated radius times 1.7, so pixels on the same thin ring
  // share a key and the grain runs in circles.
  const double grain = hashNoise(static_cast<std::uint32_t>(r * 1.7), 11u, 3u) - 0.5;
  const double v = brightness * (0.74 + 0.34 * sharp + 0.07 * top) + 0.035 * grain;
  return {clamp01(v * 0.98), clamp01(v), clamp01(v * 1.03), 1.0};
}

Color chrome(double ny, double brightness) {
  // Horizon just above the middle: a sharp step gives the chrome look.
  double v;
  // The three bands meet without a jump. At ny 0.15 both neighbouring formulas give 0.78, and at
  // ny -0.05 both give 0.30.
  if (ny > 0.15) {
    v = mix(0.78, 0.97, clamp01((ny - 0.15) / 0.85));
  } else if (ny > -0.05) {
    v = mix(0.30, 0.78, smoothstep(-0.05, 0.15, ny));
  } else {
    v = mix(0.30, 0.52, clamp01((-ny - 0.05) / 0.95));
  }
  v *= brightness;
  return {clamp01(v * 0.97), clamp01(v * 0.99), clamp01(v * 1.03), 1.0};
}

Color blackPlastic(double dx, double dy, double radius) {
  // The highlight's centre sits 0.38 radius left of and 0.46 radius above the disc centre.
  const double hx = dx + radius * 0.38;
  const double hy = dy + radius * 0.46;
  const double h = clamp01(1.0 - length(hx, hy) / (radius * 0.95));
  const double edge = clamp01(length(dx, dy) / radius);
  const double v = 0.075 + 0.11 * h * h - 0.03 * edge * edge;
  return {clamp01(v * 1.02), clamp01(v), clamp01(v * 0.98), 1.0};
}

}  // namespace art
