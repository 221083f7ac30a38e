#pragma once

#include <cstring>

// Doubles side by side in one register. Every lane computes exactly what the
// scalar code computes: the build fuses no multiply-add, so an operation on
// lanes is the same IEEE operation once per lane. Two lanes are plain SSE2,
// always there on x86-64; four lanes are AVX where a function is compiled for
// it, and pairs of SSE2 registers elsewhere.
using Double2 = double __attribute__((vector_size(2 * sizeof(double))));
using Double4 = double __attribute__((vector_size(4 * sizeof(double))));

template <typename Lanes>
constexpr int kLaneCount = sizeof(Lanes) / sizeof(double);

// Unaligned loads and stores; a plain double is a single lane. These are
// always inlined, so the warning about passing AVX values between functions
// compiled without AVX does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename Lanes>
[[gnu::always_inline]] inline Lanes LoadLanes(const double* from)
{
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

template <typename Lanes>
[[gnu::always_inline]] inline void StoreLanes(double* to, const Lanes& lanes)
{
  std::memcpy(to, &lanes, sizeof lanes);
}
#pragma GCC diagnostic pop
