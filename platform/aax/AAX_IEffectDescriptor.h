#pragma once

#include "platform/aax/AAX_IComponentDescriptor.h"

class AAX_CEffectParameters;
class AAX_IEffectGUI;

// The two kinds of creation callback, one per creation ID.
using AAX_CreateEffectParametersProc = AAX_CEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();

// One effect of the plug-in, as the host's collection records it.
class AAX_IEffectDescriptor
{
public:
  virtual ~AAX_IEffectDescriptor() = default;

  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  // Null when the host makes none; the descriptor owns it.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  virtual AAX_Result AddProcPtr(AAX_CreateEffectParametersProc create, int32_t creationId) = 0;
  virtual AAX_Result AddProcPtr(AAX_CreateEffectGUIProc create, int32_t creationId) = 0;
};
