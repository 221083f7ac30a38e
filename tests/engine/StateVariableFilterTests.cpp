/*
 * Tests StateVariableFilter's design and tick, starting with the gain of each response at DC, the
 * design frequency and Nyquist. Further tests pin hashed coefficient bits, the identity and
 * silence edge cases, response codes outside the table and redesign keeping state. The last match
 * Tick to ReferenceTick bit for bit across random redesigns and clamp designs at or above half the
 * rate. Designed sets A and sqrtA before DesignResponse, since the bell and shelves read them.
 * Gain takes frequency as a fraction of the sample rate, with 0.5 being Nyquist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "engine/StateVariableFilter.h"
#include "tests/engine/FilterResponse.h"
#include "tests/engine/ReferenceFilters.h"
#include "tests/support/Noise.h"

namespace {

// Bells reach A squared, 10^(6/20) = 1.995262, at their frequency, and shelves reach A, 1.412538,
// at their corner.
const double kSixDb = std::pow(10.0, 6.0 / 40.0);

StateVariableFilter Designed(int response, double frequency, double Q, double sampleRate, double A = 1.0)
{
  StateVariableFilter f;
  f.A = A;
  f.sqrtA = std::sqrt(A);
  f.DesignResponse(frequency, Q, response, sampleRate);
  return f;
}

bool SameBits(const StateVariableFilter& a, const StateVariableFilter& b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(StateVariableFilter, ResponsesHaveTheirGainsAtDcTheDesignFrequencyAndNyquist)
{
  struct Case
  {
    int response;
    double atDc, atFrequency, atNyquist;
  };
  // With Q 0.7, low-, band- and high-pass reach Q at the design frequency, the peak response
  // reaches twice Q, and the shelves move 6 dB between their ends.
  const Case cases[] = {
    {kSvfLowPass, 1.0, 0.7, 0.0},           {kSvfBandPass, 0.0, 0.7, 0.0},
    {kSvfHighPass, 0.0, 0.7, 1.0},          {kSvfNotch, 1.0, 0.0, 1.0},
    {kSvfPeak, 1.0, 1.4, 1.0},              {kSvfAllPass, 1.0, 1.0, 1.0},
    {kSvfBell, 1.0, 1.995262, 1.0},         {kSvfLowShelf, 1.995262, 1.412538, 1.0},
    {kSvfHighShelf, 1.0, 1.412538, 1.995262},
  };
  for (double sampleRate : {44100.0, 96000.0})
    for (const Case& c : cases)
    {
      SCOPED_TRACE(testing::Message() << "response " << c.response << " at " << sampleRate << " Hz");
      const double frequency = 1000.0;
      const StateVariableFilter f = Designed(c.response, frequency, 0.7, sampleRate, kSixDb);
      EXPECT_NEAR(Gain(f, 0.0), c.atDc, 1e-6);
      EXPECT_NEAR(Gain(f, frequency / sampleRate), c.atFrequency, 1e-6);
      EXPECT_NEAR(Gain(f, 0.5), c.atNyquist, 1e-6);
    }
}

// FNV-1a over the bits of a design's coefficients and mix, a1 to m2.
uint64_t DesignBits(const StateVariableFilter& f)
{
  uint64_t hash = 14695981039346656037ull;
  for (double field : {f.a1, f.a2, f.a3, f.m0, f.m1, f.m2})
  {
    unsigned char bytes[sizeof field];
    std::memcpy(bytes, &field, sizeof field);
    for (unsigned char byte : bytes)
      hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

// Every response designed for a boost and a cut gives the bits it always
// has. At this frequency, Q and cut another grouping of the same operations
// (the frequency ratio, the high shelf's band weight) gives other bits.
TEST(StateVariableFilter, DesignsKeepTheirBits)
{
  struct Case
  {
    int response;
    uint64_t boost, cut;
  };
  // The first six responses ignore A, so their boost and cut bits match; only the bell and shelves
  // differ.
  const Case cases[] = {
    {kSvfLowPass, 0x65977cdc5b082706, 0x65977cdc5b082706},
    {kSvfBandPass, 0x539cf800022d6fe6, 0x539cf800022d6fe6},
    {kSvfHighPass, 0xf9e90448b5c1e289, 0xf9e90448b5c1e289},
    {kSvfNotch, 0xf725bd48b368a234, 0xf725bd48b368a234},
    {kSvfPeak, 0xf724fd48b3675bf4, 0xf724fd48b3675bf4},
    {kSvfAllPass, 0xebfa50189e116649, 0xebfa50189e116649},
    {kSvfBell, 0x2d83dc8c9ab40f66, 0x0c95059de8787782},
    {kSvfLowShelf, 0x55f071fc37159c1a, 0x01f55480ea4bf6d0},
    {kSvfHighShelf, 0x6393459aa7fc7d75, 0x058d18d6180001f4},
  };
  // A for a 12 dB cut.
  const double cut = std::pow(10.0, -12.0 / 40.0);
  for (const Case& c : cases)
  {
    EXPECT_EQ(DesignBits(Designed(c.response, 7000.0, 0.7, 48000.0, kSixDb)), c.boost)
      << std::hex << "boost, response " << c.response;
    EXPECT_EQ(DesignBits(Designed(c.response, 7000.0, 0.7, 48000.0, cut)), c.cut)
      << std::hex << "cut, response " << c.response;
  }
}

TEST(StateVariableFilter, BellAndShelvesAtUnityGainPassTheInputUnchanged)
{
  const std::vector<double> input = Noise(2000, 1);
  for (int response : {kSvfBell, kSvfLowShelf, kSvfHighShelf})
  {
    SCOPED_TRACE(testing::Message() << "response " << response);
    StateVariableFilter f = Designed(response, 3000.0, 0.5, 48000.0);
    // With A at its default of 1, the mix reduces to the input alone, so Tick must return x
    // exactly.
    EXPECT_EQ(f.m0, 1.0);
    EXPECT_EQ(f.m1, 0.0);
    EXPECT_EQ(f.m2, 0.0);
    for (double x : input)
      ASSERT_EQ(f.Tick(x), x);
  }
}

TEST(StateVariableFilter, ZeroFrequencyGivesLowPassSilenceAndHighPassIdentity)
{
  StateVariableFilter lowPass = Designed(kSvfLowPass, 0.0, 0.7, 48000.0);
  StateVariableFilter highPass = Designed(kSvfHighPass, 0.0, 0.7, 48000.0);
  for (const StateVariableFilter& f : {lowPass, highPass})
  {
    // These coefficients make node1 equal ic1eq and node2 equal ic2eq, so the states stay at rest:
    // the low-pass outputs 0 and the high-pass outputs the input.
    EXPECT_EQ(f.a1, 1.0);
    EXPECT_EQ(f.a2, 0.0);
    EXPECT_EQ(f.a3, 0.0);
  }
  for (double x : Noise(500, 2))
  {
    ASSERT_EQ(lowPass.Tick(x), 0.0);
    ASSERT_EQ(highPass.Tick(x), x);
  }
}

TEST(StateVariableFilter, ResponseOutsideTheTableChangesNothing)
{
  StateVariableFilter f = Designed(kSvfBell, 2000.0, 0.6, 48000.0, kSixDb);
  for (double x : Noise(100, 3))
    f.Tick(x);
  const StateVariableFilter before = f;
  // Codes beyond the table, negatives and INT32_MIN included, must leave every byte of
  // coefficients and state as it was.
  for (int response : {9, -1, 1000, INT32_MIN})
  {
    f.DesignResponse(500.0, 2.0, response, 44100.0);
    EXPECT_TRUE(SameBits(f, before)) << "response " << response;
  }
}

TEST(StateVariableFilter, RedesignKeepsTheState)
{
  StateVariableFilter f = Designed(kSvfLowPass, 300.0, 0.7, 48000.0);
  for (double x : Noise(100, 4))
    f.Tick(x);
  // Only coefficients change on redesign, so a redesign mid-stream carries the filter's state
  // over.
  const StateVariableFilter before = f;
  f.A = kSixDb;
  f.sqrtA = std::sqrt(kSixDb);
  f.DesignResponse(5000.0, 0.4, kSvfHighShelf, 48000.0);
  EXPECT_EQ(f.ic1eq, before.ic1eq);
  EXPECT_EQ(f.ic2eq, before.ic2eq);
  EXPECT_EQ(f.node1, before.node1);
  EXPECT_EQ(f.node2, before.node2);
  EXPECT_EQ(f.node3, before.node3);
  EXPECT_NE(f.a1, before.a1);
}

TEST(StateVariableFilter, UndesignedFilterReturnsZeroAndStaysAtRest)
{
  StateVariableFilter f;
  // Even 1e300 gives 0 and moves none of the state.
  for (double x : {1.0, -3.5, 1e300, -1e-310, 0.0})
    EXPECT_EQ(f.Tick(x), 0.0);
  EXPECT_EQ(f.ic1eq, 0.0);
  EXPECT_EQ(f.ic2eq, 0.0);
  EXPECT_EQ(f.node1, 0.0);
  EXPECT_EQ(f.node2, 0.0);
}

TEST(StateVariableFilter, TickMatchesThePlainFormBitForBit)
{
  std::mt19937 random(5);
  std::uniform_int_distribution<int> response(kSvfLowPass, kSvfHighShelf);
  std::uniform_real_distribution<double> frequency(2.0, 20000.0), q(0.1, 4.0), decibels(-24.0, 24.0);
  const std::vector<double> input = Noise(64 * 512, 6);
  StateVariableFilter fast, plain;
  // 64 blocks of 512 samples; each block redesigns both filters identically without a reset, so
  // state carried across redesigns is compared too.
  for (std::size_t block = 0; block < input.size() / 512; ++block)
  {
    const double A = std::pow(10.0, decibels(random) / 40.0);
    const int r = response(random);
    const double fc = frequency(random), Q = q(random);
    for (StateVariableFilter* f : {&fast, &plain})
    {
      f->A = A;
      f->sqrtA = std::sqrt(A);
      f->DesignResponse(fc, Q, r, 48000.0);
    }
    for (std::size_t i = block * 512; i < (block + 1) * 512; ++i)
    {
      const double y = fast.Tick(input[i]);
      const double expected = ReferenceTick(plain, input[i]);
      // Compared as bytes, so signed zeros and NaN payloads count.
      ASSERT_EQ(std::memcmp(&y, &expected, sizeof y), 0) << "sample " << i;
    }
    ASSERT_TRUE(SameBits(fast, plain)) << "block " << block;
  }
}

TEST(StateVariableFilter, DesignAtOrAboveHalfTheSampleRateStaysStable)
{
  const double sampleRate = 22050.0;
  // Only the ratio of frequency to sample rate enters the coefficients.
  const StateVariableFilter limit = Designed(kSvfLowPass, StateVariableFilter::kMaxFrequencyRatio, 0.707, 1.0);
  // Nyquist at 22050 Hz and two frequencies above it must all give exactly the coefficients
  // designed at kMaxFrequencyRatio.
  for (double frequency : {sampleRate / 2.0, 15000.0, 40000.0})
  {
    SCOPED_TRACE(testing::Message() << frequency << " Hz");
    StateVariableFilter f = Designed(kSvfLowPass, frequency, 0.707, sampleRate);
    EXPECT_EQ(f.a1, limit.a1);
    EXPECT_EQ(f.a2, limit.a2);
    EXPECT_EQ(f.a3, limit.a3);
    double peak = 0.0;
    for (double x : Noise(20000, 7))
      peak = std::max(peak, std::abs(f.Tick(x)));
    // A peak under 10 over 20000 samples shows the clamped design does not grow.
    EXPECT_LT(peak, 10.0);
  }
}

} // namespace
