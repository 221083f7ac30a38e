#pragma once

#include "platform/aax/AAX_CEffectParameters.h"

// The kit's effect: the parameters of a plug-in plus the master bypass, and
// the render call that every component of the kit's processes through.
class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  static constexpr const char* kMasterBypassId = "Master Bypass";

  // The process function the kit gives each component: one render call on the
  // effect behind the handle.
  static AAX_Result ProcessThroughEffect(TavrelAaxEffectParameters* effect, float** inputs, float** outputs,
                                         int32_t nChannels, int32_t nFrames);

protected:
  virtual void RenderAudio(float** inputs, float** outputs, int nChannels, int nFrames) = 0;
};
