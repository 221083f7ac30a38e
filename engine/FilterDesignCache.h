#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/StateVariableFilter.h"

// A filter's last design: what it was given and what it wrote. A design is a
// pure function of its inputs, so while they and the filter's design fields
// are still what the last design left, designing again would write the same
// bits: the power, square root and tangent are skipped. Settings that stay
// put then cost a block almost nothing, which matters for short blocks.
struct FilterDesignCache
{
  // What the last design was given.
  double frequency = 0.0, Q = 0.0, gainDb = 0.0, sampleRate = 0.0;
  int response = -1;
  // What it wrote: the filter's fields a1 to sqrtA, in order.
  double results[8] = {};
  bool valid = false;

  // Sets the filter's A and sqrtA for the gain, then designs it.
  void Design(StateVariableFilter& filter, double newFrequency, double newQ, int newResponse, double newGainDb,
              double newSampleRate)
  {
    // The comparisons are and-ed without branches: they nearly always hold.
    if (valid &&
        ((newResponse == response) & SameBits(newFrequency, frequency) & SameBits(newQ, Q) &
         SameBits(newGainDb, gainDb) & SameBits(newSampleRate, sampleRate)) &&
        Holds(filter))
      return;
    filter.A = std::pow(10.0, newGainDb / 40.0);
    filter.sqrtA = std::sqrt(filter.A);
    filter.DesignResponse(newFrequency, newQ, newResponse, newSampleRate);
    frequency = newFrequency;
    Q = newQ;
    response = newResponse;
    gainDb = newGainDb;
    sampleRate = newSampleRate;
    const double written[8] = {filter.a1, filter.a2, filter.a3, filter.m0, filter.m1, filter.m2, filter.A, filter.sqrtA};
    std::copy(std::begin(written), std::end(written), results);
    valid = true;
  }

private:
  // Bit for bit, so that a NaN or a signed zero counts as a change too.
  static bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

  bool Holds(const StateVariableFilter& f) const
  {
    return SameBits(f.a1, results[0]) & SameBits(f.a2, results[1]) & SameBits(f.a3, results[2]) &
           SameBits(f.m0, results[3]) & SameBits(f.m1, results[4]) & SameBits(f.m2, results[5]) &
           SameBits(f.A, results[6]) & SameBits(f.sqrtA, results[7]);
  }
};
