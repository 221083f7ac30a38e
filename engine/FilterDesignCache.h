#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
    std::memcpy(results, DesignFields(filter), sizeof results);
    valid = true;
  }

private:
  static_assert(offsetof(StateVariableFilter, sqrtA) == offsetof(StateVariableFilter, a1) + 7 * sizeof(double),
                "a design's fields lie together, a1 to sqrtA");

  static const char* DesignFields(const StateVariableFilter& filter)
  {
    return reinterpret_cast<const char*>(&filter) + offsetof(StateVariableFilter, a1);
  }

  // Bit for bit, so that a NaN or a signed zero counts as a change too.
  static bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

  // The filter's design fields against the results, two at a time.
  bool Holds(const StateVariableFilter& filter) const
  {
    using Bits = long long __attribute__((vector_size(16)));
    const char* fields = DesignFields(filter);
    Bits difference = {};
    for (int n = 0; n < 8; n += 2)
    {
      Bits held, written;
      std::memcpy(&held, fields + n * sizeof(double), sizeof held);
      std::memcpy(&written, results + n, sizeof written);
      difference |= held ^ written;
    }
    return (difference[0] | difference[1]) == 0;
  }
};
