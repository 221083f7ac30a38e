#pragma once

#include <cmath>
#include <cstdint>

#include "engine/DoubleLanes.h"

// The output shaper S: positive values pass, negative ones are compressed,
// S(-100) = -50.
inline double Shape(double v)
{
  return v > 0.0 ? v : v / (1.0 + 0.01 * std::fabs(v));
}

// The same on every lane. Both results are formed and the sign picks one,
// so random signs cost no mispredicted branches.
inline Double2 Shape(Double2 v)
{
  using Bits = int64_t __attribute__((vector_size(sizeof(Double2))));
  const Double2 magnitude = reinterpret_cast<Double2>(reinterpret_cast<Bits>(v) & INT64_MAX);
  const Double2 compressed = v / (1.0 + 0.01 * magnitude);
  return v > 0.0 ? v : compressed;
}
