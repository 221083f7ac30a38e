#pragma once

#include "engine/DoubleLanes.h"

// The symmetric sum of a half-band window of 2 * kCentre + 1 samples, taps[kCentre]
// the centre tap, over a phase-split history (HalfbandHistory.h): `same`
// points at the newest sample of the window, `other` at the newest sample of
// the other phase before it, so the window's sample j back from the newest is
// same[-j / 2] for even j and other[-(j - 1) / 2] for odd j.
//
// The order is fixed for bit-exact results: each mirrored pair is added
// first, newest side first, the products are accumulated from k = 0 upwards
// and the centre comes last. Zero taps are multiplied and added too, so a
// non-finite sample spoils the result wherever it stands in the window.
//
// Lanes hold consecutive outputs of one phase, whose windows lie one entry
// apart in both arrays; each lane keeps the exact order. kGroups vectors of
// lanes run at once, so that the additions of one wait on the others' less.
#pragma GCC diagnostic push
// Always inlined: no vector crosses a call between differently compiled functions.
#pragma GCC diagnostic ignored "-Wpsabi"
template <int kCentre, typename Lanes, int kGroups>
[[gnu::always_inline]] inline void HalfbandSumGroups(const double* same, const double* other,
                                                     const double (&taps)[kCentre + 1], double* sums)
{
  static_assert(kCentre % 2 == 0, "the pairs of a half-band sum alternate phases from an even centre");
  constexpr int kLanes = kLaneCount<Lanes>;
  Lanes sum[kGroups];
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g)
  {
    const double* s = same + g * kLanes;
    sum[g] = taps[0] * (LoadLanes<Lanes>(s) + LoadLanes<Lanes>(s - kCentre));
  }
  for (int m = 0; m < kCentre / 2; ++m)
  {
    if (m > 0)
    {
#pragma GCC unroll 8
      for (int g = 0; g < kGroups; ++g)
      {
        const double* s = same + g * kLanes;
        sum[g] = sum[g] + taps[2 * m] * (LoadLanes<Lanes>(s - m) + LoadLanes<Lanes>(s - (kCentre - m)));
      }
    }
#pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g)
    {
      const double* o = other + g * kLanes;
      sum[g] = sum[g] + taps[2 * m + 1] * (LoadLanes<Lanes>(o - m) + LoadLanes<Lanes>(o - (kCentre - m - 1)));
    }
  }
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g)
  {
    const double* s = same + g * kLanes;
    StoreLanes(sums + g * kLanes, sum[g] + taps[kCentre] * LoadLanes<Lanes>(s - kCentre / 2));
  }
}

// One sum, the form a single filter step uses.
template <int kCentre>
[[gnu::always_inline]] inline double HalfbandSum(const double* same, const double* other,
                                                 const double (&taps)[kCentre + 1])
{
  double sum;
  HalfbandSumGroups<kCentre, double, 1>(same, other, taps, &sum);
  return sum;
}

// The sums of `count` consecutive outputs of one phase: output i has its
// newest sample at same[i]. As many as possible run kGroups vectors at a
// time, the rest one vector at a time; a last part shorter than a vector is
// covered by a vector that ends at the last output and so forms some
// outputs again, with the same bits. Spans shorter than a vector go one
// lane at a time.
template <int kCentre, typename Lanes, int kGroups>
[[gnu::always_inline]] inline void HalfbandSumsSideBySide(const double* same, const double* other,
                                                          const double (&taps)[kCentre + 1], int count,
                                                          double* sums)
{
  constexpr int kLanes = kLaneCount<Lanes>;
  int i = 0;
  for (; i + kGroups * kLanes <= count; i += kGroups * kLanes)
    HalfbandSumGroups<kCentre, Lanes, kGroups>(same + i, other + i, taps, sums + i);
  for (; i + kLanes <= count; i += kLanes)
    HalfbandSumGroups<kCentre, Lanes, 1>(same + i, other + i, taps, sums + i);
  if (i == count)
    return;
  if (count >= kLanes)
  {
    i = count - kLanes;
    HalfbandSumGroups<kCentre, Lanes, 1>(same + i, other + i, taps, sums + i);
    return;
  }
  for (; i < count; ++i)
    HalfbandSumGroups<kCentre, double, 1>(same + i, other + i, taps, sums + i);
}

#pragma GCC diagnostic pop
