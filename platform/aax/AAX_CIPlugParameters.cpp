#include "platform/aax/AAX_CIPlugParameters.h"

#include <exception>

AAX_Result AAX_CIPlugParameters::ProcessThroughEffect(TavrelAaxEffectParameters* effect, float** inputs,
                                                      float** outputs, int32_t nChannels, int32_t nFrames)
{
  // Every effect this module makes is the kit's, so the handle leads to one.
  auto* plug = static_cast<AAX_CIPlugParameters*>(AAX_CEffectParameters::FromHostHandle(effect));
  if (!plug)
    return AAX_ERROR_NULL_OBJECT;
  try
  {
    plug->RenderAudio(inputs, outputs, nChannels, nFrames);
    return AAX_SUCCESS;
  }
  catch (const std::exception&)
  {
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
