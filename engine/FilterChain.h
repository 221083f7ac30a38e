#pragma once

#include "engine/QuadStateVariableFilter.h"

// Two pairs of filters in series, the second pair fed by the first, ticking
// at once in four lanes: the second pair works one tick behind, on the first
// pair's previous output. So a run of n inputs takes Start, n - 1 Steps and
// Finish, and each output of the second pair comes one step after its input.
// Start ticks the first pair alone and Finish the second pair alone; every
// filter still ticks exactly once per input, in order.
struct FilterChain
{
  QuadStateVariableFilter filters;
  // The first pair's latest output: the second pair's next input.
  Double2 carried = {};

  FilterChain(const StateVariableFilter (&first)[2], const StateVariableFilter (&second)[2])
    : filters(first, second)
  {
  }

  [[gnu::always_inline]] void Start(Double2 x)
  {
    const Double4 ic1eq = filters.ic1eq, ic2eq = filters.ic2eq;
    carried = Lower(filters.Tick(Join(x, Double2{})));
    // The second pair did not tick: its state stays. Its nodes are left to
    // Finish to set.
    filters.ic1eq = LowerOfUpperOf(filters.ic1eq, ic1eq);
    filters.ic2eq = LowerOfUpperOf(filters.ic2eq, ic2eq);
  }

  // The second pair's output for the carried value.
  [[gnu::always_inline]] Double2 Step(Double2 x)
  {
    const Double4 outputs = filters.Tick(Join(x, carried));
    carried = Lower(outputs);
    return Upper(outputs);
  }

  [[gnu::always_inline]] Double2 Finish()
  {
    const Double4 ic1eq = filters.ic1eq, ic2eq = filters.ic2eq;
    const Double4 node1 = filters.node1, node2 = filters.node2, node3 = filters.node3;
    const Double2 output = Upper(filters.Tick(Join(Double2{}, carried)));
    // The first pair did not tick: its state and nodes stay.
    filters.ic1eq = LowerOfUpperOf(ic1eq, filters.ic1eq);
    filters.ic2eq = LowerOfUpperOf(ic2eq, filters.ic2eq);
    filters.node1 = LowerOfUpperOf(node1, filters.node1);
    filters.node2 = LowerOfUpperOf(node2, filters.node2);
    filters.node3 = LowerOfUpperOf(node3, filters.node3);
    return output;
  }

  void StoreInto(StateVariableFilter (&first)[2], StateVariableFilter (&second)[2]) const
  {
    filters.StoreInto(first, second);
  }
};
