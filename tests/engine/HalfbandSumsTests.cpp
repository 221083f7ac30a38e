/*
 * Checks that HalfbandSums writes, bit for bit, what HalfbandSum gives one output at a time. It is
 * built for two lanes, and also for four and eight where the running processor reports support.
 * Both tap sets are used, on histories laced with zeros, subnormals, huge values, infinities and
 * NaN. Sums turns each width into a plain function pointer so one loop can drive them all, and
 * WidthsOfThisProcessor lists only the widths that can execute here. A second test drives
 * HalfbandHistory with Push, and with Reserve, Slot and a manual advance of next, checking its
 * index against a deque of the latest values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "engine/HalfbandFilters.h"

// Many half-band outputs side by side on every vector width the processor
// runs, against one output at a time; and the phase-split history's view
// across the slides that make room.

namespace {

// NaN matches NaN whatever its payload; every other value must match byte for byte, so 0.0 and
// -0.0 count as different.
bool SameResult(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

using SumsFunction = void (*)(const double*, const double*, int, double*, bool fir);

template <typename Lanes>
void Sums(const double* same, const double* other, int count, double* sums, bool fir)
{
  // The span in two halves, as if of two channels.
  const int half = count / 2;
  // The second span takes the larger half and both run count - half outputs, so odd counts overlap
  // by one. Count 5 gives half 2, so the spans write outputs 0 to 2 and 2 to 4, and both compute
  // output 2 from the same inputs. For count 1 both spans are the same single output.
  const HalfbandSpan spans[2] = {{same, other, sums}, {same + half, other + half, sums + half}};
  if (fir)
    HalfbandSums<HalfbandFir::kCentre, Lanes, 80>(spans, count - half, HalfbandFir::kTaps);
  else
    HalfbandSums<HalfbandDecimator::kCentre, Lanes, 80>(spans, count - half, HalfbandDecimator::kTaps);
}

#if defined(__x86_64__) || defined(__i386__)
// Compiled for AVX2 so Double4 can be used here; it is only listed, and so only called, after
// __builtin_cpu_supports reports avx2.
__attribute__((target("avx2"))) void SumsOnFourLanes(const double* same, const double* other, int count, double* sums,
                                                     bool fir)
{
  Sums<Double4>(same, other, count, sums, fir);
}

__attribute__((target("avx512f,avx512vl"))) void SumsOnEightLanes(const double* same, const double* other, int count,
                                                                  double* sums, bool fir)
{
  Sums<Double8>(same, other, count, sums, fir);
}
#endif

struct Width
{
  const char* name;
  SumsFunction sums;
};

std::vector<Width> WidthsOfThisProcessor()
{
  std::vector<Width> widths = {{"two lanes", Sums<Double2>}};
#if defined(__x86_64__) || defined(__i386__)
  // Fills in the feature data that __builtin_cpu_supports reads.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2"))
    widths.push_back({"four lanes", SumsOnFourLanes});
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
    widths.push_back({"eight lanes", SumsOnEightLanes});
#endif
  return widths;
}

TEST(HalfbandSums, EveryWidthGivesTheBitsOfSingleSums)
{
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double specials[] = {0.0, -0.0, 1e-310, 1e300, -1e300, kInfinity, -kInfinity,
                             std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 199);
  // Two phases of a history; the sums read 64 frames back from their newest.
  std::vector<double> phases[2] = {std::vector<double>(400), std::vector<double>(400)};
  for (std::vector<double>& phase : phases)
    for (double& x : phase)
    {
      const int p = pick(random);
      // Indices 0 to 7 of the 200 pick a special value, so about one entry in 25 is special and
      // the rest is noise in [-1, 1).
      x = p < static_cast<int>(std::size(specials)) ? specials[p] : noise(random);
    }

  for (const Width& width : WidthsOfThisProcessor())
    for (bool fir : {false, true})
      for (int count = 1; count <= 80; ++count)
      {
        SCOPED_TRACE(testing::Message() << width.name << (fir ? ", FIR" : ", decimator") << ", " << count << " outputs");
        // Starts of 70 to 78 shift the pointers' alignment relative to every lane width. Odd
        // counts also swap which phase is same and set other one entry earlier, so both pairings
        // and both offsets are covered.
        const int start = 70 + count % 9;
        const double* same = phases[count % 2].data() + start;
        const double* other = phases[1 - count % 2].data() + start - count % 2;
        std::vector<double> sums(static_cast<std::size_t>(count));
        width.sums(same, other, count, sums.data(), fir);
        for (int i = 0; i < count; ++i)
        {
          const double single = fir ? HalfbandSum<HalfbandFir::kCentre>(same + i, other + i, HalfbandFir::kTaps)
                                    : HalfbandSum<HalfbandDecimator::kCentre>(same + i, other + i,
                                                                              HalfbandDecimator::kTaps);
          // ASSERT stops at the first mismatch, so the trace names a single width, tap set, count
          // and output.
          ASSERT_TRUE(SameResult(sums[i], single)) << "output " << i;
        }
      }
}

TEST(HalfbandHistory, KeepsItsViewAcrossSlides)
{
  // A window reaches 2 * 8 entries back from its newest.
  constexpr int kWindow = 17;
  // Values count up from 1.0, one per sample, so each is exact and distinct and a wrong entry
  // shows which sample it holds; recent keeps the newest at its front.
  HalfbandHistory<8, 5> history;
  std::deque<double> recent(kWindow, 0.0);
  // Before any sample, every entry in the window reads zero.
  for (int n = 0; n < kWindow; ++n)
    ASSERT_EQ(history[n], 0.0) << "entry " << n << " before the first sample";
  std::mt19937 random(2);
  double value = 1.0;
  for (int round = 0; round < 300; ++round)
  {
    // Runs of single samples and of reserved blocks, from odd and even positions.
    const int samples = 1 + static_cast<int>(random() % 9);
    if (random() % 2 == 0)
    {
      for (int n = 0; n < samples; ++n)
      {
        history.Push(value);
        recent.push_front(value);
        value += 1.0;
      }
    }
    else
    {
      // The block is reserved first, then written through Slot at next + n, and only then is next
      // advanced past it.
      history.Reserve(samples);
      for (int n = 0; n < samples; ++n)
      {
        *history.Slot(history.next + n) = value;
        recent.push_front(value);
        value += 1.0;
      }
      history.next += samples;
    }
    // Keeps the 17 newest, so recent[n] is the value n samples back, which is what history[n] must
    // return.
    recent.resize(kWindow);
    for (int n = 0; n < kWindow; ++n)
      ASSERT_EQ(history[n], recent[static_cast<std::size_t>(n)]) << "round " << round << ", entry " << n;
  }
}

} // namespace
