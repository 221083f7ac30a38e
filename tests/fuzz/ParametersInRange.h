#pragma once

#include "plugin/ParamIndex.h"
#include "plugin/Tavrel.h"

// Whatever a restore was given, every parameter must end inside its range.
inline void TrapUnlessParametersInRange(const Tavrel& plugin)
{
  for (int i = 0; i < kParamCount; ++i)
  {
    const iplug::IParam& p = *plugin.GetParam(i);
    const double v = p.Value();
    if (!(v >= p.GetMin() && v <= p.GetMax()))
      __builtin_trap();
  }
}
