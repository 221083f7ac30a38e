#pragma once

// The position of every parameter in the parameter list: also the order of the
// values in the saved state and the host's parameter identity. Per-channel
// entries come in pairs, L/M (channel 0) first.
enum ParamIndex
{
  kLmLowBoost = 0,
  kRsLowBoost,
  kLmLowAtten,
  kRsLowAtten,
  kLmHighBoost,
  kRsHighBoost,
  kLmHighAtten,
  kRsHighAtten,
  kLmHighBandwidth,
  kRsHighBandwidth,
  kLmOutput,
  kRsOutput,
  kLmLowFreq,
  kRsLowFreq,
  kLmHighFreq,
  kRsHighFreq,
  kLmHighAttenFreq,
  kRsHighAttenFreq,
  kLmBypass,
  kRsBypass,
  kLink,
  kMidSide,
  kOversampling,
  kParamCount
};
