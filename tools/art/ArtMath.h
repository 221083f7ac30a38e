#pragma once

#include <cstdint>

// The art must come out byte for byte the same on every machine, and libm's
// trigonometry may pick a different code path per processor; everything here
// is built from +, -, *, / and sqrt only, which IEEE 754 rounds exactly.
namespace art {

inline constexpr double kPi = 3.14159265358979323846;

double sinRadians(double x);
double cosRadians(double x);
// Angle of (x, y) in -pi..pi, as std::atan2.
double atan2Radians(double y, double x);

inline double sinDegrees(double degrees) { return sinRadians(degrees * (kPi / 180.0)); }
inline double cosDegrees(double degrees) { return cosRadians(degrees * (kPi / 180.0)); }

inline double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
double smoothstep(double edge0, double edge1, double v);

// Coverage of a pixel by a shape whose signed distance (negative inside) at
// the pixel centre is d, for a one-pixel filter.
inline double coverageFromDistance(double d) { return clamp01(0.5 - d); }

// A 2-D direction for an angle measured clockwise from twelve o'clock, as
// dials are read; y grows downwards.
struct Direction {
  double x;
  double y;
};
Direction dialDirection(double degrees);

// Fixed-seed value noise for surface grain.
double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
double smoothNoise2D(double x, double y, std::uint32_t seed);

}  // namespace art
