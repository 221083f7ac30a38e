#pragma once

#include <cstdint>

#include "engine/DoubleLanes.h"
#include "engine/EngineSettings.h"

// The settings the signal path reads, taken once per block, in the form the
// path uses them. A change that another thread makes while a block runs
// reaches the next block.
struct BlockSettings
{
  bool midSide;
  // The low amounts, lowBoost / 10 and lowAtten / 10, per channel.
  Double2 lowBoostAmount;
  Double2 lowAttenAmount;
  // The mapping sets no double-rate passes or two, the only counts that the
  // shaper stage runs.
  bool oversampled;
  double outputGain[2];
  // Whether each output carries the processed signal; in mid/side mode the
  // channel-0 switch decides for both.
  bool processed[2];
  // With at least one channel in, the dry signal is delayed by the latency.
  bool dryDelayed;
  int32_t dryDelayLength;

  explicit BlockSettings(const EngineSettings& s)
    : midSide(s.midSide != 0), lowBoostAmount{s.lowBoost[0] / 10.0, s.lowBoost[1] / 10.0},
      lowAttenAmount{s.lowAtten[0] / 10.0, s.lowAtten[1] / 10.0}, oversampled(s.oversamplingFactor != 0),
      outputGain{s.outputGain[0], s.outputGain[1]},
      processed{s.channelIn[0] != 0, s.midSide != 0 ? s.channelIn[0] != 0 : s.channelIn[1] != 0},
      dryDelayed(s.channelIn[0] + s.channelIn[1] >= 1), dryDelayLength(s.dryDelayLength)
  {
  }
};
