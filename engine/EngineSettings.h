#pragma once

#include <cstdint>

#include "engine/Voicing.h"

// Maps a 0 to 10 knob value linearly onto a Q value: outputStart at inputMin,
// falling by outputRange towards inputMax. The engine reads only `result`.
struct QMapper
{
  double value = 0.0;
  double inputMin = 0.0;
  double inputMax = 10.0;
  double outputStart = 0.0;
  double outputRange = 0.0;
  double result = 0.0;

  bool operator==(const QMapper&) const = default;
};

constexpr QMapper MapQ(double value, double outputStart, double outputRange)
{
  QMapper mapper;
  mapper.value = value;
  mapper.inputMin = 0.0;
  mapper.inputMax = 10.0;
  mapper.outputStart = outputStart;
  mapper.outputRange = outputRange;
  mapper.result = outputStart - ((value - mapper.inputMin) / (mapper.inputMax - mapper.inputMin)) * outputRange;
  return mapper;
}

// The high-boost bell's Q: 0.8 at bandwidth 0 down to 0.4 at bandwidth 10.
constexpr QMapper MapBandwidthQ(double bandwidth)
{
  return MapQ(bandwidth, voicing::kBellQAtNarrowest, voicing::kBellQRange);
}
// The low-boost band's Q and corner factor: 2.0 with no boost down to 1.0 at full boost.
constexpr QMapper MapLowBoostQ(double lowBoost)
{
  return MapQ(lowBoost, voicing::kLowBoostQAtNoBoost, voicing::kLowBoostQRange);
}

// The engine's cached settings, in the units the filter designs need. Each
// per-channel field is a pair [L/M, R/S]. They start as the images of the
// parameter defaults, so no block ever runs on unset values.
struct EngineSettings
{
  int32_t dryDelayLength = voicing::kLatency;
  double lowBoost[2] = {0.0, 0.0};
  double lowAtten[2] = {0.0, 0.0};
  double highBoostDb[2] = {0.0, 0.0};
  double highAttenDb[2] = {0.0, 0.0};
  int32_t bellFrequency[2] = {voicing::kBellFrequencies[0], voicing::kBellFrequencies[0]};
  int32_t shelfFrequency[2] = {voicing::kShelfFrequencies[2], voicing::kShelfFrequencies[2]};
  double outputGain[2] = {1.0, 1.0};
  int32_t channelIn[2] = {1, 1};
  int32_t anyChannelIn = 0;
  int32_t linked = 1;
  int32_t midSide = 0;
  int32_t oversamplingFactor = 0;
  QMapper lowBoostQ[2] = {MapLowBoostQ(0.0), MapLowBoostQ(0.0)};
  QMapper bandwidthQ[2] = {MapBandwidthQ(10.0), MapBandwidthQ(10.0)};
  double lowAttenCorner[2] = {voicing::kLowCorners[0].atten, voicing::kLowCorners[0].atten};
  double lowBoostCorner[2] = {voicing::kLowCorners[0].boost, voicing::kLowCorners[0].boost};

  bool operator==(const EngineSettings&) const = default;
};

// Whether either channel is switched in, and the latency that follows: the dry
// delay's length, or none with both channels out.
inline int32_t AnyChannelIn(const EngineSettings& s)
{
  return (s.channelIn[0] + s.channelIn[1] >= 1) ? 1 : 0;
}
inline int LatencyOf(const EngineSettings& s)
{
  return AnyChannelIn(s) * s.dryDelayLength;
}
