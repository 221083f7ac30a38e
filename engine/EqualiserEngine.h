#pragma once

#include <cstdint>

#include "engine/DryDelayLine.h"
#include "engine/EngineSettings.h"
#include "engine/FilterPair.h"
#include "engine/HalfbandFilters.h"

// The whole equaliser of one instance: its cached settings and every filter,
// each a pair [channel 0 (L/M), channel 1 (R/S)]. Fixed-size, so nothing on
// the audio path allocates.
struct EqualiserEngine
{
  EngineSettings settings;
  // Added to every input sample and taken off every processed output sample,
  // keeping the recursive filters out of denormal numbers.
  double antiDenormal = 1e-15;

  FilterPair lowBoost;
  FilterPair lowAtten;
  FilterPair bell;
  FilterPair shelf;
  FilterPair bellLowPass;
  FilterPair dcHighPass;

  HalfbandDecimator bellDecimator[2];
  HalfbandFir upsampleFir[2];
  HalfbandFir downsampleFir[2];

  DryDelayLine dryDelay[2];

  // Block processing runs a block in chunks of up to this many frames, each
  // stage over the whole chunk before the next: the recursive filters sample
  // by sample, the half-band sums many frames side by side.
  static constexpr int kChunkFrames = 64;
  // The signals of one chunk that pass between stages, per channel, named
  // as in the per-sample path.
  struct ChunkSignals
  {
    // The bell's decimation: half of y, the decimator's sum before it is
    // doubled.
    double y[2][kChunkFrames];
    // After the shelf and the DC high-pass: the input of the shaper stage.
    double z[2][kChunkFrames];
    // With oversampling, the up-sampling FIR's sums for the two passes of
    // each frame, with the offset still on and before the doubling.
    double u[2][2][kChunkFrames];
    // The down-sampling FIR's sums for each frame's first pass, the one that
    // is heard, with the offset still on.
    double w[2][kChunkFrames];
    // The shaper stage's result, before the output gain.
    double s[2][kChunkFrames];
    // The dry signal, each channel's input or its delayed input.
    double d[2][kChunkFrames];
  };
  ChunkSignals chunk;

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
