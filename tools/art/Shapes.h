#pragma once

#include <cmath>

#include "tools/art/ArtMath.h"

// Signed distances in pixels, negative inside; coverageFromDistance turns
// them into anti-aliased edges, softCoverage into blurred ones for shadows
// and glows.
namespace art {

inline double length(double x, double y) { return std::sqrt(x * x + y * y); }

inline double circleDistance(double px, double py, double cx, double cy, double radius) {
  return length(px - cx, py - cy) - radius;
}

inline double ringDistance(double px, double py, double cx, double cy, double inner, double outer) {
  const double r = length(px - cx, py - cy);
  const double d = r - outer;
  const double e = inner - r;
  return d > e ? d : e;
}

inline double roundedRectDistance(double px, double py, double x0, double y0, double x1, double y1,
                                  double radius) {
  const double hx = (x1 - x0) * 0.5;
  const double hy = (y1 - y0) * 0.5;
  const double qx = std::fabs(px - (x0 + hx)) - (hx - radius);
  const double qy = std::fabs(py - (y0 + hy)) - (hy - radius);
  const double ox = qx > 0.0 ? qx : 0.0;
  const double oy = qy > 0.0 ? qy : 0.0;
  const double inside = qx > qy ? qx : qy;
  return length(ox, oy) + (inside < 0.0 ? inside : 0.0) - radius;
}

// Line from a to b with round ends.
inline double capsuleDistance(double px, double py, double ax, double ay, double bx, double by,
                              double halfWidth) {
  const double vx = bx - ax;
  const double vy = by - ay;
  const double t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
  return length(px - ax - vx * t, py - ay - vy * t) - halfWidth;
}

// Capsule whose radius changes from ra at a to rb at b (a tapered bar).
inline double taperedCapsuleDistance(double px, double py, double ax, double ay, double ra, double bx,
                                     double by, double rb) {
  const double vx = bx - ax;
  const double vy = by - ay;
  const double h = length(vx, vy);
  const double ux = vx / h;
  const double uy = vy / h;
  // Into the frame where the axis runs along +y from a.
  const double lx = std::fabs((px - ax) * uy - (py - ay) * ux);
  const double ly = (px - ax) * ux + (py - ay) * uy;
  const double b = (ra - rb) / h;
  const double a = std::sqrt(1.0 - b * b);
  const double k = -lx * b + ly * a;  // along the tangent direction
  if (k < 0.0) return length(lx, ly) - ra;
  if (k > a * h) return length(lx, ly - h) - rb;
  return lx * a + ly * b - ra;
}

inline double softCoverage(double distance, double blur) { return 1.0 - smoothstep(-blur, blur, distance); }


}  // namespace art

namespace art {

// Regular hexagon with flat top and bottom; inner is the distance from the
// centre to a side.
inline double hexagonDistance(double px, double py, double cx, double cy, double inner) {
  const double kx = -0.866025403784438647;
  const double ky = 0.5;
  const double kz = 0.577350269189625765;
  double x = std::fabs(px - cx);
  double y = std::fabs(py - cy);
  const double dot = kx * x + ky * y;
  const double fold = 2.0 * (dot < 0.0 ? dot : 0.0);
  x -= fold * kx;
  y -= fold * ky;
  const double limit = kz * inner;
  x -= x < -limit ? -limit : (x > limit ? limit : x);
  y -= inner;
  const double l = length(x, y);
  return y < 0.0 ? -l : l;
}

}  // namespace art
