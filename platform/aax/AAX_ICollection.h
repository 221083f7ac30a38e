#pragma once

#include "platform/aax/AAX_IEffectDescriptor.h"

// What the plug-in holds, as the host learns it at registration.
class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;

  // Null when the host makes none. The collection keeps every descriptor it
  // makes and releases it itself.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};
