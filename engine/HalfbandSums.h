#pragma once

#include <algorithm>

#include "engine/DoubleLanes.h"

// The symmetric sum of a half-band window of 2 * kCentre + 1 samples,
// taps[kCentre] the centre tap, over a phase-split history
// (HalfbandHistory.h): `same` points at the newest sample of the window,
// `other` at the newest sample of the other phase before it, so the window's
// sample j back from the newest is same[-j / 2] for even j and
// other[-(j - 1) / 2] for odd j.
//
// The order is fixed for bit-exact results: each mirrored pair is added
// first, newest side first, the products are accumulated from k = 0 upwards
// and the centre comes last. Zero taps are multiplied and added too, so a
// non-finite sample spoils the result wherever it stands in the window.

// Consecutive outputs of one phase, whose windows lie one entry apart in both
// arrays: output i has its newest sample at same[i] and goes to sums[i].
struct HalfbandSpan
{
  const double* same;
  const double* other;
  double* sums;

  HalfbandSpan From(int i) const { return {same + i, other + i, sums + i}; }
};

// kGroups vectors of outputs at once, each from its own span, so that the
// additions of one wait on the others' less. Each lane keeps the exact order.
template <int kCentre, typename Lanes, int kGroups>
[[gnu::always_inline]] inline void HalfbandSumGroups(const HalfbandSpan* spans, const double (&taps)[kCentre + 1])
{
  static_assert(kCentre % 2 == 0, "the pairs of a half-band sum alternate phases from an even centre");
  Lanes sum[kGroups];
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g)
  {
    const double* s = spans[g].same;
    sum[g] = taps[0] * (LoadLanes<Lanes>(s) + LoadLanes<Lanes>(s - kCentre));
  }
  for (int m = 0; m < kCentre / 2; ++m)
  {
    if (m > 0)
    {
#pragma GCC unroll 8
      for (int g = 0; g < kGroups; ++g)
      {
        const double* s = spans[g].same;
        sum[g] = sum[g] + taps[2 * m] * (LoadLanes<Lanes>(s - m) + LoadLanes<Lanes>(s - (kCentre - m)));
      }
    }
#pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g)
    {
      const double* o = spans[g].other;
      sum[g] = sum[g] + taps[2 * m + 1] * (LoadLanes<Lanes>(o - m) + LoadLanes<Lanes>(o - (kCentre - m - 1)));
    }
  }
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g)
    StoreLanes(spans[g].sums, sum[g] + taps[kCentre] * LoadLanes<Lanes>(spans[g].same - kCentre / 2));
}

// One sum, the form a single filter step uses.
template <int kCentre>
[[gnu::always_inline]] inline double HalfbandSum(const double* same, const double* other,
                                                 const double (&taps)[kCentre + 1])
{
  double sum;
  const HalfbandSpan span = {same, other, &sum};
  HalfbandSumGroups<kCentre, double, 1>(&span, taps);
  return sum;
}

// The vectors of all spans, kGroups at a time, the last few fewer at a time.
template <int kCentre, typename Lanes, int kGroups>
[[gnu::always_inline]] inline void HalfbandSumVectors(const HalfbandSpan* vectors, int count,
                                                      const double (&taps)[kCentre + 1])
{
  static_assert(kGroups == 4, "the remainders below are for groups of four");
  int v = 0;
  for (; v + kGroups <= count; v += kGroups)
    HalfbandSumGroups<kCentre, Lanes, kGroups>(vectors + v, taps);
  switch (count - v)
  {
    case 3: HalfbandSumGroups<kCentre, Lanes, 3>(vectors + v, taps); break;
    case 2: HalfbandSumGroups<kCentre, Lanes, 2>(vectors + v, taps); break;
    case 1: HalfbandSumGroups<kCentre, Lanes, 1>(vectors + v, taps); break;
    default: break;
  }
}

// The first `count` outputs of every span, at most kMaxCount, on vectors of
// `Lanes`. A span's last part shorter than a vector is covered by a vector
// of half the width, or a whole one, that ends at the span's last output and
// so may form some outputs again, with the same bits. Spans shorter than a
// vector go one lane at a time.
template <int kCentre, typename Lanes, int kMaxCount, int kSpans>
[[gnu::always_inline]] inline void HalfbandSums(const HalfbandSpan (&spans)[kSpans], int count,
                                                const double (&taps)[kCentre + 1])
{
  constexpr int kLanes = kLaneCount<Lanes>;
  if (count < kLanes)
  {
    HalfbandSpan outputs[kSpans * kLanes];
    int n = 0;
    for (const HalfbandSpan& span : spans)
      for (int i = 0; i < count; ++i)
        outputs[n++] = span.From(i);
    HalfbandSumVectors<kCentre, double, 4>(outputs, n, taps);
    return;
  }

  const int whole = count / kLanes * kLanes;
  HalfbandSpan vectors[kSpans * (kMaxCount / kLanes + 1)];
  int n = 0;
  for (const HalfbandSpan& span : spans)
    for (int i = 0; i < whole; i += kLanes)
      vectors[n++] = span.From(i);
  const int rest = count - whole;
  // Two lanes have no narrower vector than themselves.
  const bool halfTails = kLanes > 2 && rest > 0 && rest <= kLanes / 2;
  if (rest > 0 && !halfTails)
    for (const HalfbandSpan& span : spans)
      vectors[n++] = span.From(count - kLanes);
  HalfbandSumVectors<kCentre, Lanes, 4>(vectors, n, taps);
  if constexpr (kLanes > 2)
  {
    if (halfTails)
    {
      HalfbandSpan tails[kSpans];
      for (int s = 0; s < kSpans; ++s)
        tails[s] = spans[s].From(count - kLanes / 2);
      HalfbandSumVectors<kCentre, HalfOf<Lanes>, 4>(tails, kSpans, taps);
    }
  }
}
