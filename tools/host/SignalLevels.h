#pragma once

#include <vector>

namespace vst3host {

// A channel's loudness in decibels relative to full scale; silence reads -inf.
struct SignalLevel
{
  double rmsDb;
  double peakDb;
};

SignalLevel MeasureLevel(const std::vector<double>& samples);

} // namespace vst3host
