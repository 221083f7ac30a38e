#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

// Uniform noise in [-amplitude, amplitude), channel after channel from one
// generator, drawn at the precision of `Drawn` and stored as `Sample`: float
// noise stored as double holds values every 32-bit sample can hold exactly.
template <typename Sample, typename Drawn = Sample>
std::vector<std::vector<Sample>> NoiseChannels(int channels, int frames, unsigned seed, Drawn amplitude = 1)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<Drawn> distribution(-amplitude, amplitude);
  std::vector<std::vector<Sample>> noise(static_cast<std::size_t>(channels),
                                         std::vector<Sample>(static_cast<std::size_t>(frames)));
  for (std::vector<Sample>& channel : noise)
    for (Sample& sample : channel)
      sample = static_cast<Sample>(distribution(generator));
  return noise;
}

// One channel of noise in [-1, 1).
inline std::vector<double> Noise(int frames, unsigned seed) { return NoiseChannels<double>(1, frames, seed)[0]; }

// Noise in [-1, 1) with about one sample in `oneIn` a value that stresses
// the order of operations (signed zeros, denormals, huge and non-finite
// values) and about one in seven scaled down to near the denormal range.
inline std::vector<double> StressNoise(std::size_t count, unsigned seed, int oneIn)
{
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double specials[] = {0.0,   -0.0,   1e-310,    -1e-310,   1e300,
                             -1e300, kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()};
  constexpr int kSpecials = static_cast<int>(std::size(specials));
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, oneIn * kSpecials - 1);
  std::vector<double> samples(count);
  for (double& s : samples)
  {
    const int p = pick(random);
    s = p < kSpecials ? specials[p] : noise(random) * (p % 7 == 0 ? 1e-9 : 1.0);
  }
  return samples;
}
