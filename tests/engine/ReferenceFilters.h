#pragma once

// The filters in their plainest form: every history moved entry by entry and
// the table written on every call, one sample at a time. The engine's records
// must give the same bits; the tests check that and the benchmarks measure
// against it.

#include "engine/HalfbandFilters.h"
#include "engine/StateVariableFilter.h"

inline double ReferenceTick(StateVariableFilter& f, double x)
{
  f.node3 = x - f.ic2eq;
  f.node1 = f.a1 * f.ic1eq + f.a2 * f.node3;
  f.node2 = f.ic2eq + f.a2 * f.ic1eq + f.a3 * f.node3;
  const double ic1 = f.ic1eq;
  const double ic2 = f.ic2eq;
  f.ic1eq = 2.0 * f.node1 - ic1;
  f.ic2eq = 2.0 * f.node2 - ic2;
  return f.m0 * x + f.m1 * f.node1 + f.m2 * f.node2;
}

struct ReferenceDecimator
{
  double history[65] = {};
  double coefficients[33] = {};

  double Decimate(double first, double second)
  {
    for (int k = 0; k < 33; ++k)
      coefficients[k] = HalfbandDecimator::kTaps[k];

    double w[65];
    w[0] = first;
    for (int m = 1; m <= 64; ++m)
      w[m] = history[m - 1];

    double s = coefficients[0] * (w[0] + w[64]);
    for (int k = 1; k <= 31; ++k)
      s = s + coefficients[k] * (w[k] + w[64 - k]);
    s = s + coefficients[32] * w[32];

    for (int n = 64; n >= 2; --n)
      history[n] = history[n - 2];
    history[1] = first;
    history[0] = second;
    return s + s;
  }

  void Reset()
  {
    for (double& h : history)
      h = 0.0;
    for (double& c : coefficients)
      c = 0.0;
  }
};

struct ReferenceFir
{
  double offset = 1e-15;
  double history[129] = {};
  double coefficients[129] = {};

  double Filter(double input)
  {
    offset = -offset;
    for (int k = 0; k <= 64; ++k)
      coefficients[k] = HalfbandFir::kTaps[k];

    for (int n = 128; n >= 1; --n)
      history[n] = history[n - 1];
    history[0] = input + offset;

    double s = coefficients[0] * (history[0] + history[128]);
    for (int k = 1; k <= 63; ++k)
      s = s + coefficients[k] * (history[k] + history[128 - k]);
    s = s + coefficients[64] * history[64];
    return s - offset;
  }

  void Reset()
  {
    for (double& h : history)
      h = 0.0;
    for (double& c : coefficients)
      c = 0.0;
  }
};
