/*
 * Adds up the sum of squares, the largest absolute value and the count of the samples, then
 * converts RMS and peak to dBFS as 20·log10. A full-scale 1.0 reads 0 dB and 0.5 reads about -6.02
 * dB, while no samples or only zeros give log10(0), which is -inf.
 */
#include "tools/host/SignalLevels.h"

#include <algorithm>
#include <cmath>

namespace vst3host {

void LevelMeter::Add(double sample)
{
  mSumOfSquares += sample * sample;
  mPeak = std::max(mPeak, std::fabs(sample));
  ++mCount;
}

SignalLevel LevelMeter::Level() const
{
  const double rms = mCount == 0 ? 0.0 : std::sqrt(mSumOfSquares / static_cast<double>(mCount));
  return {20.0 * std::log10(rms), 20.0 * std::log10(mPeak)};
}

SignalLevel MeasureLevel(const std::vector<double>& samples)
{
  LevelMeter meter;
  for (double s : samples)
    meter.Add(s);
  return meter.Level();
}

} // namespace vst3host
