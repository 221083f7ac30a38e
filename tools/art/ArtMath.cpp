/*
 * Builds sine, cosine and atan2 from Taylor series after range reduction, so results rest only on
 * basic IEEE arithmetic, and adds smoothstep, a dial-angle direction and hash-based value noise.
 * sinRadians and cosRadians share reduceQuarterTurns, which folds any angle to within pi/4 of a
 * multiple of pi/2; the quadrant then picks which series to use and its sign.
 */
#include "tools/art/ArtMath.h"

#include <cmath>

namespace art {
namespace {

// Taylor series on |r| <= pi/4, where the terms used reach below 1e-17.
double sinSeries(double r) {
  const double r2 = r * r;
  double term = r;
  double sum = r;
  for (int n = 1; n <= 9; ++n) {
    // Each term is the previous one times -r^2/((2n)(2n+1)), so the sum ends at r^19/19!.
    term = -term * r2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double cosSeries(double r) {
  const double r2 = r * r;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 9; ++n) {
    term = -term * r2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

struct Reduced {
  double r;
  long quadrant;
};

// k is the nearest whole number of quarter turns, so r lands in -pi/4..pi/4. For x = 3.0, k = 2,
// quadrant 2 and r = 3.0 - pi = -0.1416, and sinRadians returns -sin(r) = 0.1411. In C++ a
// negative k gives a negative %, hence the +4.
Reduced reduceQuarterTurns(double x) {
  const double halfPi = kPi / 2.0;
  const double k = std::floor(x / halfPi + 0.5);
  long quadrant = static_cast<long>(k) % 4;
  if (quadrant < 0) quadrant += 4;
  return {x - k * halfPi, quadrant};
}

}  // namespace

double sinRadians(double x) {
  const Reduced q = reduceQuarterTurns(x);
  switch (q.quadrant) {
    case 0: return sinSeries(q.r);
    case 1: return cosSeries(q.r);
    case 2: return -sinSeries(q.r);
    default: return -cosSeries(q.r);
  }
}

double cosRadians(double x) {
  const Reduced q = reduceQuarterTurns(x);
  switch (q.quadrant) {
    case 0: return cosSeries(q.r);
    case 1: return -sinSeries(q.r);
    case 2: return -cosSeries(q.r);
    default: return sinSeries(q.r);
  }
}

double atan2Radians(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (ax == 0.0 && ay == 0.0) return 0.0;
  const bool steep = ay > ax;
  // Dividing the smaller of |x| and |y| by the larger keeps the angle in 0..pi/4; the steep and
  // negative cases are folded back after the series.
  double t = steep ? ax / ay : ay / ax;  // 0..1
  // Two halvings of the angle bring t below tan(pi/16), where the series is short.
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double term = t;
  double sum = t;
  for (int n = 1; n <= 12; ++n) {
    term = -term * t2;
    sum += term / static_cast<double>(2 * n + 1);
  }
  // The two halvings divided the angle by four: for t = 1 they give 0.1989, whose series value
  // 0.19635 times four is pi/4.
  double angle = 4.0 * sum;
  if (steep) angle = kPi / 2.0 - angle;
  if (x < 0.0) angle = kPi - angle;
  return y < 0.0 ? -angle : angle;
}

double smoothstep(double edge0, double edge1, double v) {
  const double t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

Direction dialDirection(double degrees) {
  return {sinDegrees(degrees), -cosDegrees(degrees)};
}

// Multiplication binds tighter than ^, so each coordinate is scaled on its own before they are
// mixed; the division maps the full 32-bit range onto 0..1 inclusive.
double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<double>(h) / 4294967295.0;
}

double smoothNoise2D(double x, double y, std::uint32_t seed) {
  const double cx = std::floor(x);
  const double cy = std::floor(y);
  const double fx = x - cx;
  const double fy = y - cy;
  // Going through int64 lets a negative cell index wrap modulo 2^32 rather than be an out-of-range
  // conversion; ix + 1u wraps the same way.
  const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(cx));
  const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(cy));
  const double sx = fx * fx * (3.0 - 2.0 * fx);
  const double sy = fy * fy * (3.0 - 2.0 * fy);
  const double top = mix(hashNoise(ix, iy, seed), hashNoise(ix + 1u, iy, seed), sx);
  const double bottom = mix(hashNoise(ix, iy + 1u, seed), hashNoise(ix + 1u, iy + 1u, seed), sx);
  return mix(top, bottom, sy);
}

}  // namespace art
