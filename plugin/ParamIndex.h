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

// The switches' positions, named because their values read against the
// switches' names: "LM/RS Link" and "Mid/Side" are on at 0, and a channel's
// "Bypass" at 1 lets the channel through the equaliser. Saved states and
// hosts hold these values.
enum SwitchPosition
{
  kLinkOn = 0,
  kLinkOff = 1,
  kMidSideOn = 0,
  kMidSideOff = 1,
  kChannelOut = 0,
  kChannelIn = 1,
  kOversamplingOff = 0,
  kOversamplingOn = 1,
};
