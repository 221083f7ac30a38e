#pragma once

#include <memory>
#include <vector>

#include "platform/aax/AAX_ICollection.h"

// The host's collection, seen through its C tables as the collection,
// descriptor and component interfaces the plug-in's description calls.
class AaxHostCollection final : public AAX_ICollection
{
public:
  // The host's table must outlive this object.
  explicit AaxHostCollection(const TavrelAaxHostCollection& host) : mHost(host) {}
  ~AaxHostCollection() override;

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

private:
  const TavrelAaxHostCollection& mHost;
  std::vector<std::unique_ptr<AAX_IEffectDescriptor>> mDescriptors;
};
