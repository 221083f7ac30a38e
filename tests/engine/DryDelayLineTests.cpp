/*
 * Checks DryDelayLine::Step(x, length) as a ring. Each step wraps writeIndex to entry 0 once it
 * has reached the length, returns the entry there, stores x in its place and advances. Length
 * changes and Rewind are traced through that rule, and delayed samples must come back bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/DryDelayLine.h"

namespace {

struct Phase
{
  int steps;
  int32_t length;
  bool rewindFirst = false;
};

// Step n (counted from 1 over all phases) is given the input n.
TEST(DryDelayLine, ReturnsTheInputOfLengthStepsEarlierAcrossChangesAndRewinds)
{
  struct Case
  {
    const char* name;
    std::vector<Phase> phases;
    std::function<double(int)> expected;
  };
  // At 16 then 80, the line has written only entries 0 to 15. Steps 21 to 32 still read n - 16,
  // entries 16 to 79 give zeros for steps 33 to 96, and step 97 wraps to entry 0, which holds 17.
  const Case cases[] = {
    {"constant 16", {{40, 16}}, [](int n) { return n <= 16 ? 0.0 : n - 16.0; }},
    {"16 then 80",
     {{20, 16}, {100, 80}},
     [](int n) { return n <= 16 ? 0.0 : n <= 32 ? n - 16.0 : n <= 96 ? 0.0 : n - 80.0; }},
    {"80 then 16", {{100, 80}, {40, 16}}, [](int n) { return n <= 80 ? 0.0 : n <= 100 ? n - 80.0 : n <= 116 ? n - 20.0 : n - 16.0; }},
    {"rewind replays the ring from entry 0",
     {{20, 16}, {40, 16, true}},
     [](int n) { return n <= 16 ? 0.0 : n <= 20 ? n - 16.0 : n <= 24 ? n - 4.0 : n <= 36 ? n - 20.0 : n - 16.0; }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto line = std::make_unique<DryDelayLine>();
    int n = 0;
    for (const Phase& phase : c.phases)
    {
      if (phase.rewindFirst)
      {
        // After 20 steps at 16, entries 0 to 3 hold 17 to 20, so steps 21 to 24 return n - 4
        // before the ring reaches the older entries 5 to 16.
        line->Rewind();
        EXPECT_EQ(line->writeIndex, 0);
        EXPECT_EQ(line->lastOutput, 0.0);
      }
      for (int i = 0; i < phase.steps; ++i)
      {
        ++n;
        const double y = line->Step(n, phase.length);
        ASSERT_EQ(y, c.expected(n)) << "step " << n;
        ASSERT_EQ(line->lastOutput, y);
      }
    }
  }
}

TEST(DryDelayLine, WrapsBeforeTheAccess)
{
  auto line = std::make_unique<DryDelayLine>();
  for (int n = 1; n <= 16; ++n)
    line->Step(n, 16);
  EXPECT_EQ(line->writeIndex, 16);
  EXPECT_EQ(line->Step(17.0, 16), 1.0);
  EXPECT_EQ(line->writeIndex, 1);
  EXPECT_EQ(line->buffer[0], 17.0);
}

TEST(DryDelayLine, DelayedSamplesComeBackBitForBit)
{
  auto line = std::make_unique<DryDelayLine>();
  EXPECT_EQ(line->gain, 1.0f);
  const double specials[] = {-0.0, 4.9e-324, -1e-310, 1e308, -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<double> input(2000);
  // The six special values recur at the start of every 97 samples.
  for (std::size_t i = 0; i < input.size(); ++i)
    input[i] = i % 97 < std::size(specials) ? specials[i % 97] : noise(random);
  for (std::size_t i = 0; i < input.size(); ++i)
  {
    const double y = line->Step(input[i], 80);
    const double expected = i < 80 ? 0.0 : input[i - 80];
    ASSERT_EQ(std::memcmp(&y, &expected, sizeof y), 0) << "step " << i;
  }
}

} // namespace
