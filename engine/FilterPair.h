#pragma once

#include "engine/FilterDesignCache.h"
#include "engine/StateVariableFilter.h"

// One filter of the signal path for each channel, [L/M, R/S], each beside
// its last design, so that a filter is only ever designed through its own
// cache.
struct FilterPair
{
  StateVariableFilter filter[2];
  FilterDesignCache lastDesign[2];

  void Design(int channel, double frequency, double Q, int response, double gainDb, double sampleRate)
  {
    lastDesign[channel].Design(filter[channel], frequency, Q, response, gainDb, sampleRate);
  }
};
