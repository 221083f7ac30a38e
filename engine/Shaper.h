#pragma once

#include <cmath>

#include "engine/DoubleLanes.h"

// The output shaper S: positive values pass, negative ones are compressed,
// S(-100) = -50.
inline double Shape(double v)
{
  return v > 0.0 ? v : v / (1.0 + 0.01 * std::fabs(v));
}

// The same on every lane. Both results are formed and the sign picks one,
// so random signs cost no mispredicted branches.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes Shape(const Lanes& v)
{
  const Lanes compressed = v / (1.0 + 0.01 * Magnitude(v));
  return v > 0.0 ? v : compressed;
}
