#pragma once

#include "engine/DoubleLanes.h"
#include "engine/StateVariableFilter.h"

// Two pairs of filters, four records, ticked side by side in four lanes:
// lanes 0 and 1 hold the lower pair's channels 0 and 1, lanes 2 and 3 the
// upper pair's. Each lane computes exactly StateVariableFilter::Tick. Block
// processing loads the filters into locals for a run of samples, where the
// compiler can keep the states in registers, and stores them back after.
struct QuadStateVariableFilter
{
  Double4 a1, a2, a3, m0, m1, m2;
  Double4 ic1eq, ic2eq;
  // Recorded by every tick; a run stores those of its last tick.
  Double4 node1 = {}, node2 = {}, node3 = {};

  QuadStateVariableFilter(const StateVariableFilter (&lower)[2], const StateVariableFilter (&upper)[2])
    : a1(Gather(lower, upper, &StateVariableFilter::a1)), a2(Gather(lower, upper, &StateVariableFilter::a2)),
      a3(Gather(lower, upper, &StateVariableFilter::a3)), m0(Gather(lower, upper, &StateVariableFilter::m0)),
      m1(Gather(lower, upper, &StateVariableFilter::m1)), m2(Gather(lower, upper, &StateVariableFilter::m2)),
      ic1eq(Gather(lower, upper, &StateVariableFilter::ic1eq)), ic2eq(Gather(lower, upper, &StateVariableFilter::ic2eq))
  {
  }

  [[gnu::always_inline]] Double4 Tick(const Double4& x)
  {
    const Double4 inputLessState = x - ic2eq;
    const Double4 band = a1 * ic1eq + a2 * inputLessState;
    const Double4 low = ic2eq + a2 * ic1eq + a3 * inputLessState;
    ic1eq = 2.0 * band - ic1eq;
    ic2eq = 2.0 * low - ic2eq;
    node1 = band;
    node2 = low;
    node3 = inputLessState;
    return m0 * x + m1 * band + m2 * low;
  }

  void StoreInto(StateVariableFilter (&lower)[2], StateVariableFilter (&upper)[2]) const
  {
    for (int k = 0; k < 2; ++k)
    {
      Store(lower[k], k);
      Store(upper[k], k + 2);
    }
  }

private:
  static Double4 Gather(const StateVariableFilter (&lower)[2], const StateVariableFilter (&upper)[2],
                        double StateVariableFilter::*field)
  {
    return Double4{lower[0].*field, lower[1].*field, upper[0].*field, upper[1].*field};
  }

  void Store(StateVariableFilter& filter, int lane) const
  {
    filter.ic1eq = ic1eq[lane];
    filter.ic2eq = ic2eq[lane];
    filter.node1 = node1[lane];
    filter.node2 = node2[lane];
    filter.node3 = node3[lane];
  }
};
