#include "engine/ParameterMapping.h"

#include <cmath>

#include "plugin/ParamIndex.h"

namespace {

struct LowVoicing
{
  double lowBoostCorner;
  double lowAttenCorner;
};

// The selector positions name the choices; these are the corners that give
// each choice its sound (the boost corner is scaled further by its Q).
constexpr LowVoicing kLowVoicing[] = {{420.0, 1450.0}, {900.0, 2600.0}, {1750.0, 6075.0}, {2750.0, 10000.0}};
// "16kHz", the last position, is voiced at 16 kHz itself.
constexpr int32_t kBellFrequency[] = {2963, 3995, 5012, 7994, 10032, 12061, 16000};
constexpr int32_t kShelfFrequency[] = {2000, 4000, 7000};

template <typename T, int N>
bool InTable(const T (&)[N], int row)
{
  return row >= 0 && row < N;
}

} // namespace

void ApplySettingChange(EngineSettings& settings, int paramIdx, double v)
{
  if (paramIdx < 0 || paramIdx >= kParamCount)
    return;

  const int ch = paramIdx & 1;
  const int n = static_cast<int>(v);

  switch (paramIdx)
  {
    case kLmLowBoost:
    case kRsLowBoost:
      settings.lowBoost[ch] = v;
      break;
    case kLmLowAtten:
    case kRsLowAtten:
      settings.lowAtten[ch] = v;
      break;
    case kLmHighBoost:
    case kRsHighBoost:
      settings.highBoostDb[ch] = v * 2.2;
      break;
    case kLmHighAtten:
    case kRsHighAtten:
      settings.highAttenDb[ch] = v * -2.0;
      break;
    case kLmHighBandwidth:
    case kRsHighBandwidth:
      settings.bandwidthQ[ch] = MapBandwidthQ(v);
      break;
    case kLmOutput:
    case kRsOutput:
      settings.outputGain[ch] = std::pow(10.0, v / 20.0);
      break;
    case kLmLowFreq:
    case kRsLowFreq:
      if (InTable(kLowVoicing, n))
      {
        settings.lowBoostCorner[ch] = kLowVoicing[n].lowBoostCorner;
        settings.lowAttenCorner[ch] = kLowVoicing[n].lowAttenCorner;
      }
      break;
    case kLmHighFreq:
    case kRsHighFreq:
      if (InTable(kBellFrequency, n))
        settings.bellFrequency[ch] = kBellFrequency[n];
      break;
    case kLmHighAttenFreq:
    case kRsHighAttenFreq:
      if (InTable(kShelfFrequency, n))
        settings.shelfFrequency[ch] = kShelfFrequency[n];
      break;
    case kLmBypass:
    case kRsBypass:
      settings.channelIn[ch] = (n == 0) ? 0 : 1;
      break;
    case kLink:
      settings.linked = (n == 0) ? 1 : 0;
      break;
    case kMidSide:
      settings.midSide = (n == 0) ? 1 : 0;
      break;
    case kOversampling:
      settings.oversamplingFactor = (n == 0) ? 0 : 2;
      settings.dryDelayLength = (n == 0) ? 16 : 80;
      break;
    default:
      break;
  }
}
