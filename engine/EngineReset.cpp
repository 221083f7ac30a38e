/*
 * The constructor resets the decimators and FIRs, giving each FIR an offset of 1e-15 before its
 * reset, and sets the dry-delay gains to 1; Reset clears the same filters and delays without
 * touching the offsets or the gains.
 */
#include "engine/EqualiserEngine.h"

EqualiserEngine::EqualiserEngine()
{
  for (HalfbandDecimator& decimator : bellDecimator)
    decimator.Reset();
  for (HalfbandFir* pair : {upsampleFir, downsampleFir})
  {
    for (int k = 0; k < 2; ++k)
    {
      pair[k].offset = 1e-15;
      pair[k].Reset();
    }
  }
  for (DryDelayLine& line : dryDelay)
  {
    line.gain = 1.0f;
    line.Rewind();
  }
}

void EqualiserEngine::Reset()
{
  bellDecimator[0].Reset();
  bellDecimator[1].Reset();
  upsampleFir[0].Reset();
  upsampleFir[1].Reset();
  downsampleFir[0].Reset();
  downsampleFir[1].Reset();
  dryDelay[0].Rewind();
  dryDelay[1].Rewind();
}
