#pragma once

#include <cstddef>
#include <vector>

namespace vst3host {

// A channel's loudness in decibels relative to full scale; silence reads -inf.
struct SignalLevel
{
  double rmsDb;
  double peakDb;
};

// The level of samples that arrive a piece at a time.
class LevelMeter
{
public:
  void Add(double sample);
  SignalLevel Level() const;

private:
  double mSumOfSquares = 0.0;
  double mPeak = 0.0;
  size_t mCount = 0;
};

SignalLevel MeasureLevel(const std::vector<double>& samples);

} // namespace vst3host
