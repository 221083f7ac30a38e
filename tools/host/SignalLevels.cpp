#include "tools/host/SignalLevels.h"

#include <algorithm>
#include <cmath>

namespace vst3host {

SignalLevel MeasureLevel(const std::vector<double>& samples)
{
  double sumOfSquares = 0.0;
  double peak = 0.0;
  for (double s : samples)
  {
    sumOfSquares += s * s;
    peak = std::max(peak, std::fabs(s));
  }
  const double rms = samples.empty() ? 0.0 : std::sqrt(sumOfSquares / static_cast<double>(samples.size()));
  return {20.0 * std::log10(rms), 20.0 * std::log10(peak)};
}

} // namespace vst3host
