#pragma once

#include "engine/DoubleLanes.h"
#include "engine/StateVariableFilter.h"

// A pair of filters, channel 0 and channel 1, ticked side by side in two
// lanes, each lane exactly StateVariableFilter::Tick. Block processing loads
// a pair into locals for a run of samples, where the compiler can keep the
// state in registers, and stores the state and the latest nodes back after.
struct StereoStateVariableFilter
{
  Double2 a1, a2, a3, m0, m1, m2;
  Double2 ic1eq, ic2eq;
  Double2 node1, node2, node3;

  explicit StereoStateVariableFilter(const StateVariableFilter (&pair)[2])
    : a1{pair[0].a1, pair[1].a1}, a2{pair[0].a2, pair[1].a2}, a3{pair[0].a3, pair[1].a3},
      m0{pair[0].m0, pair[1].m0}, m1{pair[0].m1, pair[1].m1}, m2{pair[0].m2, pair[1].m2},
      ic1eq{pair[0].ic1eq, pair[1].ic1eq}, ic2eq{pair[0].ic2eq, pair[1].ic2eq},
      node1{pair[0].node1, pair[1].node1}, node2{pair[0].node2, pair[1].node2}, node3{pair[0].node3, pair[1].node3}
  {
  }

  [[gnu::always_inline]] Double2 Tick(Double2 x)
  {
    node3 = x - ic2eq;
    node1 = a1 * ic1eq + a2 * node3;
    node2 = ic2eq + a2 * ic1eq + a3 * node3;
    ic1eq = 2.0 * node1 - ic1eq;
    ic2eq = 2.0 * node2 - ic2eq;
    return m0 * x + m1 * node1 + m2 * node2;
  }

  void StoreInto(StateVariableFilter (&pair)[2]) const
  {
    for (int k = 0; k < 2; ++k)
    {
      pair[k].ic1eq = ic1eq[k];
      pair[k].ic2eq = ic2eq[k];
      pair[k].node1 = node1[k];
      pair[k].node2 = node2[k];
      pair[k].node3 = node3[k];
    }
  }
};
