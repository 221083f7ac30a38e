#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/HalfbandHistory.h"
#include "engine/HalfbandSums.h"

// Puts the table into a record's visible coefficients. Only a reset clears
// them, so the copy is made on the first step after it; the sums read the
// table itself.
template <std::size_t kSize, std::size_t kTapCount>
inline void LoadTaps(double (&coefficients)[kSize], const double (&taps)[kTapCount])
{
  static_assert(kSize >= kTapCount);
  if (coefficients[kTapCount - 1] != taps[kTapCount - 1])
    std::copy(std::begin(taps), std::end(taps), coefficients);
}

// Takes two consecutive double-rate samples and returns one host-rate sample,
// 16 calls late. The earlier samples reach the result only through the centre
// tap, with weight exactly 1.
struct HalfbandDecimator
{
  // The even taps below the centre are zero; their signs matter only for the
  // sign of a result that is exactly zero.
  static constexpr double kTaps[33] = {
    -0.0,      -0.000016, 0.0,       0.000067,  -0.0,      -0.000189, -0.0,      0.000438, -0.0,
    -0.000891, 0.0,       0.001653,  -0.0,      -0.002862, 0.0,       0.004690,  -0.0,     -0.007364,
    0.0,       0.011189,  -0.0,      -0.016631, 0.0,       0.024500,  -0.0,      -0.036479, 0.0,
    0.056928,  -0.0,      -0.101933, 0.0,       0.316897,  0.5,
  };

  static constexpr int kCentre = 32;
  // `first` samples in the even phase, `second` ones in the odd phase: the
  // sum of a call reads 32 frames back from its `first`.
  using History = HalfbandHistory<kCentre, 256>;
  History history;
  double coefficients[33] = {};

  double Decimate(double first, double second)
  {
    LoadTaps(coefficients, kTaps);
    history.Reserve(2);
    const int position = history.next;
    history.Push(first);
    history.Push(second);
    const double sum = HalfbandSum<kCentre>(history.Slot(position), history.Slot(position - 1), kTaps);
    return sum + sum;
  }

  void Reset()
  {
    history.Clear();
    std::fill(std::begin(coefficients), std::end(coefficients), 0.0);
  }
};

// A linear-phase half-band FIR, 64 calls late. A tiny offset of alternating
// sign rides on every stored sample to keep the history out of denormals; the
// result has the current offset taken off again.
struct HalfbandFir
{
  static constexpr double kTaps[65] = {
    -0.0,      -0.000005, 0.0,       0.000012,  -0.0,      -0.000025, -0.0,      0.000045,  -0.0,
    -0.000075, 0.0,       0.000118,  0.0,       -0.000180, -0.0,      0.000264,  -0.0,      -0.000377,
    0.0,       0.000524,  -0.0,      -0.000713, -0.0,      0.000954,  -0.0,      -0.001255, 0.0,
    0.001627,  -0.0,      -0.002082, -0.0,      0.002635,  -0.0,      -0.003301, 0.0,       0.004099,
    -0.0,      -0.005051, -0.0,      0.006187,  -0.0,      -0.007542, 0.0,       0.009163,  -0.0,
    -0.011119, 0.0,       0.013505,  -0.0,      -0.016470, 0.0,       0.020254,  -0.0,      -0.025272,
    0.0,       0.032309,  -0.0,      -0.043056, 0.0,       0.061915,  -0.0,      -0.105047, 0.0,
    0.317956,  0.5,
  };

  static constexpr int kCentre = 64;
  // Its owner sets it at creation; a reset leaves it as it is.
  double offset = 1e-15;
  // A window of 129 calls reaches 64 frames (pairs of calls) back.
  using History = HalfbandHistory<kCentre, 256>;
  History history;
  // Only entries 0 to 64 ever hold taps.
  double coefficients[129] = {};

  double Filter(double input)
  {
    offset = -offset;
    LoadTaps(coefficients, kTaps);
    history.Push(input + offset);
    const int newest = history.next - 1;
    return HalfbandSum<kCentre>(history.Slot(newest), history.Slot(newest - 1), kTaps) - offset;
  }

  void Reset()
  {
    history.Clear();
    std::fill(std::begin(coefficients), std::end(coefficients), 0.0);
  }
};
