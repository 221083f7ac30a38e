/*
 * Checks HalfbandDecimator, which turns each pair of input samples into one output through a
 * 65-entry history. It also checks HalfbandFir, which filters one sample per call through a
 * 129-entry history and adds an offset whose sign flips every call. The tests trace impulses,
 * constants and non-finite samples through the tap tables, and compare both filters bit for bit,
 * state included, with ReferenceDecimator and ReferenceFir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "engine/HalfbandFilters.h"
#include "tests/engine/ReferenceFilters.h"
#include "tests/support/Noise.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Same bits, except that any NaN matches any NaN: which payload survives an
// addition of two NaNs depends on how the compiler orders the operands.
bool SameResult(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Reset must leave +0.0, not -0.0, in the history and coefficients.
bool IsPositiveZero(double x) { return x == 0.0 && !std::signbit(x); }

// Outputs of calls 1 to count; the input of a call is given by its number.
std::vector<double> Decimations(HalfbandDecimator& d, int count, const std::function<std::pair<double, double>(int)>& input)
{
  std::vector<double> out;
  // Call numbers start at 1, so out[call - 1] holds the result of that call.
  for (int call = 1; call <= count; ++call)
  {
    const auto [first, second] = input(call);
    out.push_back(d.Decimate(first, second));
  }
  return out;
}

std::vector<double> Filtered(HalfbandFir& fir, int count, const std::function<double(int)>& input)
{
  std::vector<double> out;
  for (int call = 1; call <= count; ++call)
    out.push_back(fir.Filter(input(call)));
  return out;
}

HalfbandDecimator ResetDecimator()
{
  HalfbandDecimator d;
  d.Reset();
  return d;
}

HalfbandFir NewFir()
{
  HalfbandFir fir;
  // The offset is set before Reset, which keeps it.
  fir.offset = 1e-15;
  fir.Reset();
  return fir;
}

TEST(HalfbandFilters, TablesHaveTheHalfbandShape)
{
  struct Case
  {
    const double* taps;
    int centre;
    std::vector<int> negativeZeros;
  };
  const Case cases[] = {
    {HalfbandDecimator::kTaps, 32, {0, 4, 6, 8, 12, 16, 20, 24, 28}},
    {HalfbandFir::kTaps, 64, {0, 4, 6, 8, 14, 16, 20, 22, 24, 28, 30, 32, 36, 38, 40, 44, 48, 52, 56, 60}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "centre " << c.centre);
    // The centre tap is exactly 0.5; only the taps below the centre are checked.
    EXPECT_EQ(c.taps[c.centre], 0.5);
    double oddSum = 0.0;
    for (int k = 0; k < c.centre; ++k)
    {
      if (k % 2 == 0)
      {
        const bool negative = std::find(c.negativeZeros.begin(), c.negativeZeros.end(), k) != c.negativeZeros.end();
        EXPECT_EQ(c.taps[k], 0.0) << "k " << k;
        // Even taps are zeros, and the list gives the ones that carry a negative sign.
        EXPECT_EQ(std::signbit(c.taps[k]), negative) << "k " << k;
      }
      else
      {
        // Odd taps alternate in sign, starting negative: k = 1 is negative, k = 3 positive, k = 5
        // negative.
        EXPECT_EQ(c.taps[k] < 0.0, (k / 2) % 2 == 0) << "k " << k;
        oddSum += c.taps[k];
      }
    }
    // With the centre 0.5 and the mirrored half, the taps sum to 0.5 + 2 x 0.249997 = 0.999994,
    // the level ConstantInputSettles expects.
    EXPECT_NEAR(oddSum, 0.249997, 1e-12);
  }
}

TEST(HalfbandDecimator, FirstSampleReturnsExactlySixteenCallsLate)
{
  HalfbandDecimator d = ResetDecimator();
  const auto out = Decimations(d, 60, [](int call) { return std::pair{call == 1 ? 1.0 : 0.0, 0.0}; });
  // A first-slot impulse meets only the centre tap 32, reached after 16 pairs, and comes out as
  // 1.0, twice the 0.5 tap.
  for (int call = 1; call <= 60; ++call)
    EXPECT_EQ(out[call - 1], call == 17 ? 1.0 : 0.0) << "call " << call;
}

TEST(HalfbandDecimator, SecondSampleReturnsTheDoubledOddTaps)
{
  HalfbandDecimator d = ResetDecimator();
  const auto out = Decimations(d, 60, [](int call) { return std::pair{0.0, call == 1 ? 1.0 : 0.0}; });
  const double* c = HalfbandDecimator::kTaps;
  for (int call = 1; call <= 60; ++call)
  {
    // Call 2 gives 2 x c[1] and call 17 gives 2 x c[31]; calls 18 to 33 run back down from c[31]
    // to c[1].
    double expected = 0.0;
    if (call >= 2 && call <= 17)
      expected = 2.0 * c[2 * call - 3];
    else if (call >= 18 && call <= 33)
      expected = 2.0 * c[67 - 2 * call];
    EXPECT_EQ(out[call - 1], expected) << "call " << call;
  }
}

TEST(HalfbandDecimator, ConstantInputsSettle)
{
  HalfbandDecimator firstOnly = ResetDecimator();
  const auto ones = Decimations(firstOnly, 100, [](int) { return std::pair{1.0, 0.0}; });
  // The first slot alone meets only the centre tap, so the output is exactly 1.0 from call 17 on.
  for (int call = 1; call <= 100; ++call)
    EXPECT_EQ(ones[call - 1], call < 17 ? 0.0 : 1.0) << "call " << call;

  HalfbandDecimator both = ResetDecimator();
  const auto settled = Decimations(both, 100, [](int) { return std::pair{1.0, 1.0}; });
  // Call 33 is the first whose history is full of ones: 2 x 0.999994 = 1.999988.
  EXPECT_NEAR(settled[32], 1.999988, 1e-12);
  for (int call = 34; call <= 100; ++call)
    EXPECT_EQ(settled[call - 1], settled[32]) << "call " << call;
}

TEST(HalfbandDecimator, SignedZerosOfTheTableReachAZeroResult)
{
  // A window of zeros in which every product comes out as -0.0: a pair with a
  // negative tap (or -0.0) adds up to +0.0, a pair with a positive one to -0.0.
  double window[65];
  for (int k = 0; k <= 32; ++k)
  {
    const bool negativeTap = std::signbit(HalfbandDecimator::kTaps[k]);
    window[k] = negativeTap ? 0.0 : -0.0;
    window[64 - k] = negativeTap ? 0.0 : -0.0;
  }
  // w[0] is this call's first, w[2j] the first and w[2j - 1] the second of j calls earlier.
  HalfbandDecimator d = ResetDecimator();
  ReferenceDecimator plain;
  // Fed oldest first, so after the 32 calls window[2j] and window[2j - 1] are the pair given j
  // calls back.
  for (int j = 32; j >= 1; --j)
  {
    d.Decimate(window[2 * j], window[2 * j - 1]);
    plain.Decimate(window[2 * j], window[2 * j - 1]);
  }
  const double y = d.Decimate(window[0], 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_TRUE(std::signbit(y));
  EXPECT_TRUE(SameResult(y, plain.Decimate(window[0], 0.0)));
}

TEST(HalfbandDecimator, ResetClearsHistoryAndCoefficients)
{
  HalfbandDecimator d = ResetDecimator();
  Decimations(d, 50, [](int call) { return std::pair{call * 0.25, -call * 0.5}; });
  EXPECT_EQ(std::memcmp(d.coefficients, HalfbandDecimator::kTaps, sizeof d.coefficients), 0);
  // The history holds the newest pair first, second sample before first: call 50 put -25 at entry
  // 0 and 12.5 at entry 1. Entries 63 and 64 hold the first sample of call 19 and the second of
  // call 18.
  EXPECT_EQ(d.history[0], -25.0);
  EXPECT_EQ(d.history[1], 12.5);
  EXPECT_EQ(d.history[63], 0.25 * 19);
  EXPECT_EQ(d.history[64], -0.5 * 18);

  d.Reset();
  for (int n = 0; n <= 64; ++n)
    EXPECT_TRUE(IsPositiveZero(d.history[n])) << "n " << n;
  // Reset clears the coefficients too; calls bring kTaps back, as the check after 50 calls above
  // shows.
  for (double c : d.coefficients)
    EXPECT_TRUE(IsPositiveZero(c));
  HalfbandDecimator fresh = ResetDecimator();
  // After a reset, the used decimator must behave exactly like a fresh one.
  for (int call = 1; call <= 100; ++call)
    ASSERT_EQ(d.Decimate(call, 1.0 / call), fresh.Decimate(call, 1.0 / call)) << "call " << call;
}

TEST(HalfbandFir, OffsetComesThroughSilence)
{
  HalfbandFir fir = NewFir();
  const auto out = Filtered(fir, 400, [](int) { return 0.0; });
  // Over silence the output is the offset itself, 1e-15 on call 1, with its sign flipping on each
  // call.
  EXPECT_EQ(out[0], 1e-15);
  for (int call = 2; call <= 400; ++call)
  {
    EXPECT_NE(std::signbit(out[call - 1]), std::signbit(out[call - 2])) << "call " << call;
    // The offset's own passage through the taps moves it by a quarter at most,
    // until the history is full of it.
    EXPECT_NEAR(std::abs(out[call - 1]), 1e-15, call <= 129 ? 0.3e-15 : 1e-19) << "call " << call;
  }
}

TEST(HalfbandFir, ResetKeepsTheOffsetItFound)
{
  for (int calls : {1, 2, 7, 130})
  {
    SCOPED_TRACE(testing::Message() << calls << " calls before the reset");
    HalfbandFir fir = NewFir();
    Filtered(fir, calls, [](int call) { return 1.0 / call; });
    EXPECT_EQ(std::memcmp(fir.coefficients, HalfbandFir::kTaps, sizeof HalfbandFir::kTaps), 0);
    fir.Reset();
    // The offset flips once per call, so an odd number of calls leaves -1e-15.
    const double expected = calls % 2 == 1 ? -1e-15 : 1e-15;
    EXPECT_EQ(fir.offset, expected);
    for (int n = 0; n <= 128; ++n)
      EXPECT_TRUE(IsPositiveZero(fir.history[n])) << "n " << n;
    for (double c : fir.coefficients)
      EXPECT_TRUE(IsPositiveZero(c));
    EXPECT_EQ(fir.Filter(0.0), expected);
  }
}

TEST(HalfbandFir, ImpulseReturnsTheTapsInOrder)
{
  HalfbandFir fir = NewFir();
  const auto out = Filtered(fir, 200, [](int call) { return call == 1 ? 1.0 : 0.0; });
  for (int call = 1; call <= 200; ++call)
  {
    double tap = 0.0;
    // Calls 1 to 65 return kTaps[0] to kTaps[64], and calls 66 to 129 the mirror, kTaps[63] down
    // to kTaps[0]; the tolerance covers the offset.
    if (call <= 65)
      tap = HalfbandFir::kTaps[call - 1];
    else if (call <= 129)
      tap = HalfbandFir::kTaps[129 - call];
    EXPECT_NEAR(out[call - 1], tap, 1.3e-15) << "call " << call;
  }
}

TEST(HalfbandFir, ConstantInputSettles)
{
  HalfbandFir fir = NewFir();
  // From call 129 the 129-entry history is all ones, giving 0.999994.
  const auto out = Filtered(fir, 300, [](int) { return 1.0; });
  for (int call = 129; call <= 300; ++call)
    EXPECT_NEAR(out[call - 1], 0.999994, 1e-12) << "call " << call;
}

TEST(HalfbandFilters, NonFiniteSampleSpoilsExactlyItsWindow)
{
  struct Case
  {
    const char* name;
    std::function<double(double)> step;
    // The spoiled calls, counted from the one that is given the sample.
    int firstSpoiled, lastSpoiled;
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  HalfbandDecimator d;
  HalfbandFir fir;
  // The lambdas capture d and fir by reference, so the reassignments below reset the filters they
  // run.
  const Case cases[] = {
    {"decimator first", [&](double x) { return d.Decimate(x, noise(random)); }, 0, 32},
    {"decimator second", [&](double x) { return d.Decimate(noise(random), x); }, 1, 32},
    {"fir", [&](double x) { return fir.Filter(x); }, 0, 128},
  };
  for (const Case& c : cases)
    for (double bad : {kInfinity, -kInfinity, kNan})
    {
      SCOPED_TRACE(testing::Message() << c.name << " given " << bad);
      d = ResetDecimator();
      fir = NewFir();
      const int badCall = 40;
      for (int call = 1; call <= 400; ++call)
      {
        const double y = c.step(call == badCall ? bad : noise(random));
        // A bad sample spoils the output from the call given it (the next call, for the
        // decimator's second slot) until it leaves the history: through call 32 after for the
        // decimator, 128 after for the FIR. After that the outputs are finite again.
        const bool spoiled = call >= badCall + c.firstSpoiled && call <= badCall + c.lastSpoiled;
        ASSERT_EQ(std::isfinite(y), !spoiled) << "call " << call;
      }
    }
}

TEST(HalfbandFilters, FastFormsMatchThePlainFormsBitForBit)
{
  const std::vector<double> input = StressNoise(400000, 12, 222);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> segment(1, 20000);

  HalfbandDecimator d = ResetDecimator();
  ReferenceDecimator plainDecimator;
  HalfbandFir fir = NewFir();
  ReferenceFir plainFir;
  std::size_t i = 0;
  while (i + 1 < input.size())
  {
    // Segments of 2 to 40000 samples, cut to end one short of the input so that input[i + 1] stays
    // in range.
    const std::size_t end = std::min(input.size() - 1, i + 2 * segment(random));
    for (; i < end; i += 2)
    {
      const double decimated = d.Decimate(input[i], input[i + 1]);
      ASSERT_TRUE(SameResult(decimated, plainDecimator.Decimate(input[i], input[i + 1]))) << "sample " << i;
      for (double x : {input[i], input[i + 1]})
        ASSERT_TRUE(SameResult(fir.Filter(x), plainFir.Filter(x))) << "sample " << i;
    }
    for (int n = 0; n <= 64; ++n)
      ASSERT_TRUE(SameResult(d.history[n], plainDecimator.history[n])) << "n " << n;
    for (int n = 0; n <= 128; ++n)
      ASSERT_TRUE(SameResult(fir.history[n], plainFir.history[n])) << "n " << n;
    ASSERT_EQ(std::memcmp(d.coefficients, plainDecimator.coefficients, sizeof d.coefficients), 0);
    ASSERT_EQ(std::memcmp(fir.coefficients, plainFir.coefficients, sizeof fir.coefficients), 0);
    ASSERT_EQ(fir.offset, plainFir.offset);
    // Both pairs are reset after each segment, so resets from arbitrary states are compared as
    // well.
    d.Reset();
    plainDecimator.Reset();
    fir.Reset();
    plainFir.Reset();
  }
}

} // namespace
