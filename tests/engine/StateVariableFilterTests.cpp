#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "engine/StateVariableFilter.h"
#include "tests/engine/ReferenceFilters.h"

namespace {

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

// |H(z)| of the linear system that one tick implements, written out from the
// tick's node equations with the state (ic1eq, ic2eq).
double Gain(const StateVariableFilter& f, double cyclesPerSample)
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

std::vector<double> Noise(std::size_t count, unsigned seed)
{
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> samples(count);
  for (double& s : samples)
    s = uniform(random);
  return samples;
}

TEST(StateVariableFilter, ResponsesHaveTheirGainsAtDcTheDesignFrequencyAndNyquist)
{
  struct Case
  {
    int response;
    double atDc, atFrequency, atNyquist;
  };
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

// Every field of each response's design against the design's formulas,
// evaluated in their fixed order.
void ExpectDesign(double frequency, double sampleRate, double Q, double A, double g)
{
  const double sqrtA = std::sqrt(A);
  struct Case
  {
    int response;
    double g, k, m0, m1, m2;
  };
  const double k = 1.0 / Q, kBell = 1.0 / (Q * A);
  const Case cases[] = {
    {kSvfLowPass, g, k, 0.0, 0.0, 1.0},
    {kSvfBandPass, g, k, 0.0, 1.0, 0.0},
    {kSvfHighPass, g, k, 1.0, -k, -1.0},
    {kSvfNotch, g, k, 1.0, -k, 0.0},
    {kSvfPeak, g, k, 1.0, -k, -2.0},
    {kSvfAllPass, g, k, 1.0, -2.0 * k, 0.0},
    {kSvfBell, g, kBell, 1.0, kBell * (A * A - 1.0), 0.0},
    {kSvfLowShelf, g / sqrtA, k, 1.0, k * (A - 1.0), A * A - 1.0},
    {kSvfHighShelf, g * sqrtA, k, A * A, k * (1.0 - A) * A, 1.0 - A * A},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "response " << c.response);
    const StateVariableFilter f = Designed(c.response, frequency, Q, sampleRate, A);
    const double a1 = 1.0 / ((c.g + c.k) * c.g + 1.0);
    EXPECT_EQ(f.a1, a1);
    EXPECT_EQ(f.a2, c.g * a1);
    EXPECT_EQ(f.a3, c.g * (c.g * a1));
    EXPECT_EQ(f.m0, c.m0);
    EXPECT_EQ(f.m1, c.m1);
    EXPECT_EQ(f.m2, c.m2);
  }
}

TEST(StateVariableFilter, DesignFormsCoefficientsAndMixInTheirFixedOrder)
{
  const double frequency = 7000.0, sampleRate = 48000.0, Q = 0.7;
  // The values are chosen so that grouping the quotient or the high shelf's
  // band weight differently gives other bits.
  ASSERT_NE(std::numbers::pi * (frequency / sampleRate), std::numbers::pi * frequency / sampleRate);
  ASSERT_NE(std::numbers::pi * (frequency / sampleRate), std::numbers::pi / sampleRate * frequency);
  const double cut = std::pow(10.0, -12.0 / 40.0);
  ASSERT_NE(1.0 / Q * (1.0 - cut) * cut, 1.0 / Q * ((1.0 - cut) * cut));
  const double g = std::tan(std::numbers::pi * (frequency / sampleRate));

  for (const double A : {kSixDb, cut})
  {
    SCOPED_TRACE(testing::Message() << "A " << A);
    ExpectDesign(frequency, sampleRate, Q, A, g);
  }
}

TEST(StateVariableFilter, BellAndShelvesAtUnityGainPassTheInputUnchanged)
{
  const std::vector<double> input = Noise(2000, 1);
  for (int response : {kSvfBell, kSvfLowShelf, kSvfHighShelf})
  {
    SCOPED_TRACE(testing::Message() << "response " << response);
    StateVariableFilter f = Designed(response, 3000.0, 0.5, 48000.0);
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
    EXPECT_LT(peak, 10.0);
  }
}

} // namespace
