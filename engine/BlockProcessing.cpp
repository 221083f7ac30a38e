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
  // The low boost's factor scales its corner and its Q alike; the bell's Q
  // sets its width and, with the boost, its gain.
  double lowBoostFactor[2];
  double bellQ[2];
  for (int k = 0; k < 2; ++k)
  {
    s.lowBoostQ[k] = MapLowBoostQ(s.lowBoost[k]);
    lowBoostFactor[k] = s.lowBoostQ[k].result;
    bellQ[k] = s.bandwidthQ[k].result;
  }

  using namespace voicing;
  for (int k = 0; k < 2; ++k)
    lowBoost.Design(k, lowBoostFactor[k] * s.lowBoostCorner[k], lowBoostFactor[k] * kLowBoostQPerFactor, kSvfLowPass,
                    0.0, fs);
  for (int k = 0; k < 2; ++k)
    lowAtten.Design(k, s.lowAttenCorner[k], kLowAttenQ, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    bell.Design(k, static_cast<double>(s.bellFrequency[k]) * kBellFrequencyFactor, bellQ[k], kSvfBell,
                (bellQ[k] * kBellGainPerQ) * s.highBoostDb[k], fs);
  for (int k = 0; k < 2; ++k)
    shelf.Design(k, static_cast<double>(s.shelfFrequency[k]), kShelfQ, kSvfHighShelf, s.highAttenDb[k], fs);
  for (int k = 0; k < 2; ++k)
    bellLowPass.Design(k, kBellLowPassFrequency, kBellLowPassQ, kSvfLowPass, 0.0, fs);
  for (int k = 0; k < 2; ++k)
    dcHighPass.Design(k, kDcHighPassFrequency, kDcHighPassQ, kSvfHighPass, 0.0, fs);
}

int EqualiserEngine::FinishBlock()
{
  settings.anyChannelIn = AnyChannelIn(settings);

  // A NaN or infinity from the host would otherwise live on in a recursive
  // filter for good and silence the instance.
  for (FilterPair* pair : {&lowBoost, &lowAtten, &bell, &shelf, &bellLowPass, &dcHighPass})
  {
    for (int k = 0; k < 2; ++k)
    {
      StateVariableFilter& filter = pair->filter[k];
      if (!IsFiniteState(filter))
        filter.ic1eq = filter.ic2eq = filter.node1 = filter.node2 = filter.node3 = 0.0;
    }
  }

  return LatencyOf(settings);
}
