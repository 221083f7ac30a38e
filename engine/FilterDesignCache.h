#pragma once

#include <cmath>
#include <cstring>

#include "engine/StateVariableFilter.h"

// A filter's last design: what it was given and what it wrote. A design is a
// pure function of its inputs, so while they and the filter's design fields
// are still what the last design left, designing again would write the same
// bits: the power, square root and tangent are skipped. Settings that stay
// put then cost a block almost nothing, which matters for short blocks.
struct FilterDesignCache
{
  struct Inputs
  {
    double frequency, Q, response, gainDb, sampleRate;
  };
  // The fields a design writes, in the filter's order.
  struct Results
  {
    double a1, a2, a3, m0, m1, m2, A, sqrtA;
  };

  Inputs inputs = {};
  Results results = {};
  bool valid = false;

  // Sets the filter's A and sqrtA for the gain, then designs it.
  void Design(StateVariableFilter& filter, double frequency, double Q, int response, double gainDb, double sampleRate)
  {
    const Inputs given = {frequency, Q, static_cast<double>(response), gainDb, sampleRate};
    if (valid && SameBits(given, inputs) && SameBits(ResultsOf(filter), results))
      return;
    filter.A = std::pow(10.0, gainDb / 40.0);
    filter.sqrtA = std::sqrt(filter.A);
    filter.DesignResponse(frequency, Q, response, sampleRate);
    inputs = given;
    results = ResultsOf(filter);
    valid = true;
  }

private:
  static Results ResultsOf(const StateVariableFilter& f) { return {f.a1, f.a2, f.a3, f.m0, f.m1, f.m2, f.A, f.sqrtA}; }

  // Bit for bit, so that a NaN or a signed zero counts as a change too.
  template <typename Record>
  static bool SameBits(const Record& a, const Record& b)
  {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};
