#pragma once

#include <iterator>

#include "plugin/ParamIndex.h"

// The parameters as a user and a host must find them, in their order: the
// class-level and the VST3-level tests check the same rows. Stepped entries
// are whole numbers from min to max in steps of 1, shown without decimals;
// the others step by 0.1 and show one decimal.
struct ExpectedParameter
{
  int index;
  const char* name;
  bool stepped;
  double min, max, defaultValue;
  const char* label;
  double normalizedDefault;
};

inline constexpr ExpectedParameter kExpectedParameters[] = {
  {kLmLowBoost, "L/M Low Boost", false, 0, 10, 0, "", 0.0},
  {kRsLowBoost, "R/S Low Boost", false, 0, 10, 0, "", 0.0},
  {kLmLowAtten, " L/M Low Atten", false, 0, 10, 0, "", 0.0},
  {kRsLowAtten, " R/S Low Atten", false, 0, 10, 0, "", 0.0},
  {kLmHighBoost, "L/M High Boost", false, 0, 10, 0, "", 0.0},
  {kRsHighBoost, "R/S High Boost", false, 0, 10, 0, "", 0.0},
  {kLmHighAtten, "L/M High Atten", false, 0, 10, 0, "", 0.0},
  {kRsHighAtten, "R/S High Atten", false, 0, 10, 0, "", 0.0},
  {kLmHighBandwidth, "L/M High Bandwidth", false, 0, 10, 10, "", 1.0},
  {kRsHighBandwidth, "R/S High Bandwidth", false, 0, 10, 10, "", 1.0},
  {kLmOutput, "L/M Output", false, -12, 12, 0, "dB", 0.5},
  {kRsOutput, "R/S Output", false, -12, 12, 0, "dB", 0.5},
  {kLmLowFreq, "L/M Low Frequency", true, 0, 3, 0, "", 0.0},
  {kRsLowFreq, "R/S Low Frequency", true, 0, 3, 0, "", 0.0},
  {kLmHighFreq, "L/M High Freqency", true, 0, 6, 0, "", 0.0},
  {kRsHighFreq, "R/S High Freqency", true, 0, 6, 0, "", 0.0},
  {kLmHighAttenFreq, "L/M High Atten Freqency", true, 0, 2, 2, "", 1.0},
  {kRsHighAttenFreq, "R/S High Atten Freqency", true, 0, 2, 2, "", 1.0},
  {kLmBypass, "L/M Bypass", true, 0, 1, kChannelIn, "", 1.0},
  {kRsBypass, "R/S Bypass", true, 0, 1, kChannelIn, "", 1.0},
  {kLink, "LM/RS Link", true, 0, 1, kLinkOn, "", 0.0},
  {kMidSide, "Mid/Side", true, 0, 1, kMidSideOff, "", 1.0},
  {kOversampling, "Oversampling", true, 0, 1, kOversamplingOff, "", 0.0},
};
static_assert(std::size(kExpectedParameters) == kParamCount);
