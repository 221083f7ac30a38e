/*
 * Turns one parameter's plain value into the engine settings that follow from it, writing only the
 * fields that parameter drives. Channel parameters pick their slot from the index, stepped choices
 * truncate the value to a row, and a row outside its table leaves the settings as they were.
 */
#include "engine/ParameterMapping.h"

#include <cmath>

#include "engine/Voicing.h"
#include "plugin/ParamIndex.h"

using namespace voicing;

namespace {

// The row count N comes from the array's type, so each table's own length bounds its check.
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

  // The index's low bit is the channel slot that every paired case below writes.
  const int ch = paramIdx & 1;
  // Truncates toward zero: 2.9 gives row 2, and -0.5 gives row 0.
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
      settings.highBoostDb[ch] = v * kHighBoostDbPerStep;
      break;
    case kLmHighAtten:
    case kRsHighAtten:
      settings.highAttenDb[ch] = v * kHighAttenDbPerStep;
      break;
    case kLmHighBandwidth:
    case kRsHighBandwidth:
      settings.bandwidthQ[ch] = MapBandwidthQ(v);
      break;
    case kLmOutput:
    case kRsOutput:
      // Decibels to linear gain: -6 gives about 0.501, and 0 gives 1.
      settings.outputGain[ch] = std::pow(10.0, v / 20.0);
      break;
    case kLmLowFreq:
    case kRsLowFreq:
      if (InTable(kLowCorners, n))
      {
        settings.lowBoostCorner[ch] = kLowCorners[n].boost;
        settings.lowAttenCorner[ch] = kLowCorners[n].atten;
      }
      break;
    case kLmHighFreq:
    case kRsHighFreq:
      if (InTable(kBellFrequencies, n))
        settings.bellFrequency[ch] = kBellFrequencies[n];
      break;
    case kLmHighAttenFreq:
    case kRsHighAttenFreq:
      if (InTable(kShelfFrequencies, n))
        settings.shelfFrequency[ch] = kShelfFrequencies[n];
      break;
    case kLmBypass:
    case kRsBypass:
      // Any choice other than kChannelOut counts as in.
      settings.channelIn[ch] = (n == kChannelOut) ? 0 : 1;
      break;
    case kLink:
      settings.linked = (n == kLinkOn) ? 1 : 0;
      break;
    case kMidSide:
      settings.midSide = (n == kMidSideOn) ? 1 : 0;
      break;
    case kOversampling:
      // The oversampling factor and the dry delay length are set from the same choice, so they
      // always change together.
      settings.oversamplingFactor = (n == kOversamplingOff) ? 0 : kOversamplingPasses;
      settings.dryDelayLength = (n == kOversamplingOff) ? kLatency : kOversampledLatency;
      break;
    default:
      break;
  }
}
