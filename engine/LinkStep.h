#pragma once

#include "engine/EngineSettings.h"
#include "plugin/ParamIndex.h"

// One copy of the link step: the R/S parameter takes its L/M twin's value and
// the matching settings follow from channel 0 into channel 1.
struct LinkCopy
{
  int target;
  int source;
  // The R/S in/out switch follows the L/M one in mid/side mode even unlinked.
  bool followsInMidSide;
  void (*copySettings)(EngineSettings&);

  // Read again before every copy: a change arriving mid-step counts from there on.
  bool Applies(const EngineSettings& s) const
  {
    return s.linked == 1 || (followsInMidSide && s.midSide != 0);
  }
};

inline constexpr LinkCopy kLinkCopies[] = {
  {kRsLowBoost, kLmLowBoost, false, [](EngineSettings& s) { s.lowBoost[1] = s.lowBoost[0]; }},
  {kRsLowAtten, kLmLowAtten, false, [](EngineSettings& s) { s.lowAtten[1] = s.lowAtten[0]; }},
  {kRsHighBoost, kLmHighBoost, false, [](EngineSettings& s) { s.highBoostDb[1] = s.highBoostDb[0]; }},
  {kRsHighAtten, kLmHighAtten, false, [](EngineSettings& s) { s.highAttenDb[1] = s.highAttenDb[0]; }},
  {kRsHighBandwidth, kLmHighBandwidth, false,
   [](EngineSettings& s) { s.bandwidthQ[1].result = s.bandwidthQ[0].result; }},
  {kRsLowFreq, kLmLowFreq, false,
   [](EngineSettings& s) {
     s.lowAttenCorner[1] = s.lowAttenCorner[0];
     s.lowBoostCorner[1] = s.lowBoostCorner[0];
   }},
  {kRsHighFreq, kLmHighFreq, false, [](EngineSettings& s) { s.bellFrequency[1] = s.bellFrequency[0]; }},
  {kRsOutput, kLmOutput, false, [](EngineSettings& s) { s.outputGain[1] = s.outputGain[0]; }},
  {kRsBypass, kLmBypass, true, [](EngineSettings& s) { s.channelIn[1] = s.channelIn[0]; }},
  {kRsHighAttenFreq, kLmHighAttenFreq, false, [](EngineSettings& s) { s.shelfFrequency[1] = s.shelfFrequency[0]; }},
};
