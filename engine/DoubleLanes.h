#pragma once

#include <cstring>

// Doubles side by side in one register. Every lane computes exactly what the
// scalar code computes: the build fuses no multiply-add, so an operation on
// lanes is the same IEEE operation once per lane. Two lanes are plain SSE2,
// always there on x86-64; four and eight lanes are AVX where a function is
// compiled for it, and pairs of narrower registers elsewhere.
using Double2 = double __attribute__((vector_size(2 * sizeof(double))));
using Double4 = double __attribute__((vector_size(4 * sizeof(double))));
using Double8 = double __attribute__((vector_size(8 * sizeof(double))));

template <typename Lanes>
constexpr int kLaneCount = sizeof(Lanes) / sizeof(double);

template <typename Lanes>
struct HalfOfLanes;
template <>
struct HalfOfLanes<Double8>
{
  using Type = Double4;
};
template <>
struct HalfOfLanes<Double4>
{
  using Type = Double2;
};
template <typename Lanes>
using HalfOf = typename HalfOfLanes<Lanes>::Type;

// Unaligned loads and stores; a plain double is a single lane.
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

// Two stereo values as the lower and upper halves of four lanes, and back.
[[gnu::always_inline]] inline Double4 Join(Double2 lower, Double2 upper)
{
  return __builtin_shufflevector(lower, upper, 0, 1, 2, 3);
}

[[gnu::always_inline]] inline Double2 Lower(const Double4& lanes) { return __builtin_shufflevector(lanes, lanes, 0, 1); }
[[gnu::always_inline]] inline Double2 Upper(const Double4& lanes) { return __builtin_shufflevector(lanes, lanes, 2, 3); }

// The lower half of one value with the upper half of another.
[[gnu::always_inline]] inline Double4 LowerOfUpperOf(const Double4& lower, const Double4& upper)
{
  return __builtin_shufflevector(lower, upper, 0, 1, 6, 7);
}

// |v| on every lane: the sign bits cleared, as std::fabs does.
template <typename Lanes>
struct LaneBits;
template <>
struct LaneBits<Double2>
{
  using Type = long long __attribute__((vector_size(sizeof(Double2))));
};
template <>
struct LaneBits<Double4>
{
  using Type = long long __attribute__((vector_size(sizeof(Double4))));
};
template <>
struct LaneBits<Double8>
{
  using Type = long long __attribute__((vector_size(sizeof(Double8))));
};

template <typename Lanes>
[[gnu::always_inline]] inline Lanes Magnitude(const Lanes& v)
{
  using Bits = typename LaneBits<Lanes>::Type;
  return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffffLL);
}
