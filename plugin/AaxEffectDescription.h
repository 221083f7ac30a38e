#pragma once

#include <span>

#include "platform/aax/AAX_ICollection.h"
#include "platform/aax/AaxSetupInfo.h"
#include "platform/toolkit/ChannelIoSpec.h"

// What the effect description says of the plug-in: its names, channel
// configurations, type IDs (one of each list per configuration), effect ID,
// manufacturer name and package version.
struct AaxEffectDescription
{
  const char* pluginName;
  const char* channelIoSpec;
  const char* effectId;
  const char* manufacturerName;
  uint32_t packageVersion;
  std::span<const AAX_CTypeID> nativeTypeIds;
  std::span<const AAX_CTypeID> audioSuiteTypeIds;
};

// The compiled-in description of Tavrel.
extern const AaxEffectDescription kTavrelAaxEffect;

// Describes the effect to the host's collection: -20004 when the collection
// makes no descriptor, else the OR of the steps' results (or the result of
// adding the effect when they are all 0). A failing component description
// throws out of it.
AAX_Result DescribeAaxEffect(AAX_ICollection* collection, const AaxEffectDescription& description);

// Fills a record that holds the kit's defaults for one configuration.
void FillAaxSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeTypeId, AAX_CTypeID audioSuiteTypeId,
                      AaxSetupInfo& setupInfo);
