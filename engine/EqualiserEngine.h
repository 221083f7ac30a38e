#pragma once

#include <cstdint>

#include "engine/DryDelayLine.h"
#include "engine/EngineSettings.h"
#include "engine/FilterDesignCache.h"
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

  // Block processing runs a block in chunks of up to this many frames, each
  // stage over the whole chunk before the next: the recursive filters sample
  // by sample, the half-band sums many frames side by side.
  static constexpr int kChunkFrames = 64;
  // The signals of one chunk that pass between stages, per channel.
  struct ChunkSignals
  {
    double y[2][kChunkFrames];
    double z[2][kChunkFrames];
    // The up-sampling FIR's sums for the two passes of each frame, the
    // down-sampling FIR's for the first, and the shaped result.
    double u[2][2][kChunkFrames];
    double w[2][kChunkFrames];
    double s[2][kChunkFrames];
    // The dry signal, each channel's input or its delayed input.
    double d[2][kChunkFrames];
  };
  ChunkSignals chunk;

  // The twelve filters' last designs, in the order of the filter members.
  FilterDesignCache designCache[6][2];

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
