#pragma once

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/StateVariableFilter.h"

// |H(z)| of the linear system that one tick implements, written out from the
// tick's node equations with the state (ic1eq, ic2eq).
inline double Gain(const StateVariableFilter& f, double cyclesPerSample)
{
  using Complex = std::complex<double>;
  const Complex z = std::polar(1.0, 2.0 * std::numbers::pi * cyclesPerSample);
  const double a11 = 2.0 * f.a1 - 1.0, a12 = -2.0 * f.a2;
  const double a21 = 2.0 * f.a2, a22 = 1.0 - 2.0 * f.a3;
  const double b1 = 2.0 * f.a2, b2 = 2.0 * f.a3;
  const double c1 = f.m1 * f.a1 + f.m2 * f.a2, c2 = -f.m1 * f.a2 + f.m2 * (1.0 - f.a3);
  const double d = f.m0 + f.m1 * f.a2 + f.m2 * f.a3;
  // (zI - A)^-1 B by Cramer's rule.
  const Complex det = (z - a11) * (z - a22) - a12 * a21;
  const Complex v1 = ((z - a22) * b1 + a12 * b2) / det;
  const Complex v2 = (a21 * b1 + (z - a11) * b2) / det;
  return std::abs(d + c1 * v1 + c2 * v2);
}
