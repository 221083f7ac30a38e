#include <cmath>

#include "engine/EqualiserEngine.h"

namespace {

bool IsFiniteState(const StateVariableFilter& filter)
{
  return std::isfinite(filter.ic1eq) && std::isfinite(filter.ic2eq);
}

} // namespace

void EqualiserEngine::DesignFilters(double fs)
{
  EngineSettings& s = settings;
  double qL[2];
  double qH[2];
  for (int k = 0; k < 2; ++k)
  {
    s.lowBoostQ[k] = MapLowBoostQ(s.lowBoost[k]);
    qL[k] = s.lowBoostQ[k].result;
    qH[k] = s.bandwidthQ[k].result;
  }

  for (int k = 0; k < 2; ++k)
    designCache[0][k].Design(lowBoostFilter[k], qL[k] * s.lowBoostCorner[k], qL[k] * 0.05, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[1][k].Design(lowAttenFilter[k], s.lowAttenCorner[k], 0.12, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[2][k].Design(bellFilter[k], static_cast<double>(s.bellFrequency[k]) * 0.5, qH[k], kSvfBell,
                             (qH[k] * 1.1) * s.highBoostDb[k], fs);
  for (int k = 0; k < 2; ++k)
    designCache[3][k].Design(shelfFilter[k], static_cast<double>(s.shelfFrequency[k]), 0.42, kSvfHighShelf,
                             s.highAttenDb[k], fs);
  for (int k = 0; k < 2; ++k)
    designCache[4][k].Design(bellLowPass[k], 15000.0, 0.707, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    designCache[5][k].Design(dcHighPass[k], 2.0, 0.6, kSvfHighPass, 0.0, fs);
}

int EqualiserEngine::FinishBlock()
{
  settings.anyChannelIn = (settings.channelIn[0] + settings.channelIn[1] >= 1) ? 1 : 0;

  // A NaN or infinity from the host would otherwise live on in a recursive
  // filter for good and silence the instance.
  for (StateVariableFilter* pair : {lowBoostFilter, lowAttenFilter, bellFilter, shelfFilter, bellLowPass, dcHighPass})
  {
    for (int k = 0; k < 2; ++k)
    {
      StateVariableFilter& filter = pair[k];
      if (!IsFiniteState(filter))
        filter.ic1eq = filter.ic2eq = filter.node1 = filter.node2 = filter.node3 = 0.0;
    }
  }

  return settings.anyChannelIn * settings.dryDelayLength;
}
