#pragma once

#include <cstdint>

#include "engine/DryDelayLine.h"
#include "engine/EngineSettings.h"
#include "engine/HalfbandFilters.h"
#include "engine/StateVariableFilter.h"

// The whole equaliser of one instance: its cached settings and every filter,
// each a pair [channel 0 (L/M), channel 1 (R/S)]. Fixed-size, so nothing on
// the audio path allocates.
struct EqualiserEngine
{
  EngineSettings settings;
  // Added to every input sample and taken off every processed output sample,
  // keeping the recursive filters out of denormal numbers.
  double antiDenormal = 1e-15;

  StateVariableFilter lowBoostFilter[2];
  StateVariableFilter lowAttenFilter[2];
  StateVariableFilter bellFilter[2];
  StateVariableFilter shelfFilter[2];
  StateVariableFilter bellLowPass[2];
  StateVariableFilter dcHighPass[2];

  HalfbandDecimator bellDecimator[2];
  HalfbandFir upsampleFir[2];
  HalfbandFir downsampleFir[2];

  DryDelayLine dryDelay[2];

  EqualiserEngine();

  // Designs the twelve filters from the settings at the start of a block.
  void DesignFilters(double sampleRate);
  // The per-sample signal path. Inputs and outputs may be the same buffers.
  void ProcessSamples(const double* const* inputs, double* const* outputs, int nFrames);
  // Closes a block and returns the latency it implies: 0 with no channel in,
  // else the dry delay's length.
  int FinishBlock();
  // Clears the half-band filters and rewinds the dry delays; the
  // state-variable filters carry on.
  void Reset();
};
