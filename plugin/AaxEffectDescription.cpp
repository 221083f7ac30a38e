/*
 * Describes the effect to the AAX host's collection. DescribeAaxEffect makes one descriptor and
 * gives it each line of the plug-in name, the EQ category, one component per channel configuration
 * parsed from the I/O spec, and the two creation callbacks, then adds it under the effect ID.
 * FillAaxSetupInfo turns one parsed configuration and its pair of type IDs into the setup record
 * that each component description reads. Step results are ORed together, so any failure keeps err
 * nonzero and stops the effect from being added.
 */
#include "plugin/AaxEffectDescription.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/aax/AAXRegisterPlugin.h"
#include "platform/aax/AAX_IHostServices.h"
#include "platform/aax/AaxComponentDescription.h"
#include "platform/aax/AaxStemFormat.h"
#include "plugin/AaxInstanceCreation.h"
#include "plugin/TavrelConfig.h"

namespace {

// "com", the maker, "aax" and the plug-in name, joined by full stops.
constexpr char kEffectId[] = "com.Morvanth.aax.Tavrel";

// The same node name goes to the input and output MIDI nodes, and both nodes are marked as not
// needed.
constexpr char kMidiNodeName[] = "Tavrel Midi";

// One entry per configuration of "1-1 2-2".
constexpr AAX_CTypeID kNativeTypeIds[] = {AaxFourCharCode("IEF1"), AaxFourCharCode("IEF2")};
// Entry i of each list belongs to the i-th configuration the spec parses. With "1-1 2-2" both
// entries are used, and a shorter list would drop the later configurations.
constexpr AAX_CTypeID kAudioSuiteTypeIds[] = {AaxFourCharCode("IEA1"), AaxFourCharCode("IEA2")};

} // namespace

// The spans take their sizes from the arrays, two entries each.
const AaxEffectDescription kTavrelAaxEffect = {
  .pluginName = kTavrelConfig.effectName,
  .channelIoSpec = kTavrelConfig.channelIoSpec,
  .effectId = kEffectId,
  .manufacturerName = kTavrelConfig.makerName,
  .packageVersion = static_cast<uint32_t>(kTavrelConfig.versionNumber),
  .nativeTypeIds = kNativeTypeIds,
  .audioSuiteTypeIds = kAudioSuiteTypeIds,
};

AAX_Result DescribeAaxEffect(AAX_ICollection* collection)
{
  // Uses the compiled-in description.
  return DescribeAaxEffect(collection, kTavrelAaxEffect);
}

AAX_Result DescribeAaxEffect(AAX_ICollection* collection, const AaxEffectDescription& description)
{
  AAX_Result err = AAX_SUCCESS;
  // A null collection also gives a null descriptor, so the call returns before anything is set on
  // the collection.
  AAX_IEffectDescriptor* descriptor = collection ? collection->NewDescriptor() : nullptr;
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;

  // Each line of the name is one name; the first empty line ends the list.
  for (const char* start = description.pluginName; *start != '\0' && *start != '\n';)
  {
    // Example: "A\nB" adds "A" then "B". "A\n\nB" stops after "A" because start lands on a
    // newline. An empty name adds nothing.
    const char* newline = std::strchr(start, '\n');
    const char* end = newline ? newline : start + std::strlen(start);
    const std::string piece(start, end);
    err |= descriptor->AddName(piece.c_str());
    // This result is not folded into err.
    collection->AddPackageName(piece.c_str());
    if (!newline)
      break;
    start = newline + 1;
  }

  err |= descriptor->AddCategory(AAX_ePlugInCategory_EQ);

  std::vector<iplug::IOConfig> configs;
  int maxNInputChannels = 0, maxNOutputChannels = 0, maxNInputBuses = 0, maxNOutputBuses = 0;
  const int nConfigs = iplug::ParseChannelIoSpec(description.channelIoSpec, configs, maxNInputChannels,
                                                 maxNOutputChannels, maxNInputBuses, maxNOutputBuses);
  // With more than one input bus no component is described, yet the effect is still added below.
  if (maxNInputBuses <= 1)
  {
    for (int i = 0; i < nConfigs; ++i)
    {
      const size_t config = static_cast<size_t>(i);
      // The lists hold one entry per configuration; a configuration beyond them has no IDs to describe.
      if (config >= description.nativeTypeIds.size() || config >= description.audioSuiteTypeIds.size())
        break;
      AaxSetupInfo setupInfo;
      // Configuration 0 takes the first entry of each ID list, configuration 1 the second.
      FillAaxSetupInfo(configs[config], description.nativeTypeIds[config], description.audioSuiteTypeIds[config],
                       setupInfo);
      err |= DescribeAaxComponent(descriptor, setupInfo);
      // The assertion checks the OR so far, so an earlier failure also trips it.
      AAX_ASSERT(err == AAX_SUCCESS);
    }
  }

  err |= descriptor->AddProcPtr(CreateAaxEffectParameters, AAX_eProcPtrID_Create_EffectParameters);
  err |= descriptor->AddProcPtr(CreateAaxEditorObject, AAX_eProcPtrID_Create_EffectGUI);

  AAX_ASSERT(err == AAX_SUCCESS);
  // Only when every step gave 0 is the effect added, and err then becomes AddEffect's own result.
  if (err == AAX_SUCCESS)
  {
    err = collection->AddEffect(description.effectId, descriptor);
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  // The manufacturer and version are set even when the effect was not added.
  collection->SetManufacturerName(description.manufacturerName);
  collection->SetPackageVersion(description.packageVersion);
  return err;
}

void FillAaxSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeTypeId, AAX_CTypeID audioSuiteTypeId,
                      AaxSetupInfo& setupInfo)
{
  // Bus 0 on each side is the main stem.
  setupInfo.mInputStemFormat = AaxStemFormatForBus(AaxBusSide::kInput, 0, config);
  setupInfo.mOutputStemFormat = AaxStemFormatForBus(AaxBusSide::kOutput, 0, config);

  // Every output bus after the first is an aux output stem, named from "Output 2" on.
  setupInfo.mNumAuxOutputStems = static_cast<int32_t>(config.outputBuses.size()) - 1;
  // Example: three output buses give 2 aux stems, "Output 2" from bus 1 and "Output 3" from bus 2.
  // With no output buses the count is -1 and the loop does not run. The loop is capped at
  // kMaxAuxOutputStems, but mNumAuxOutputStems keeps the uncapped count.
  for (int k = 0; k < setupInfo.mNumAuxOutputStems && k < AaxSetupInfo::kMaxAuxOutputStems; ++k)
  {
    char name[32];
    std::snprintf(name, sizeof(name), "Output %i", k + 2);
    setupInfo.mAuxOutputStemNames[static_cast<size_t>(k)] = name;
    setupInfo.mAuxOutputStemFormats[static_cast<size_t>(k)] = AaxStemFormatForBus(AaxBusSide::kOutput, k + 1, config);
  }

  // The manufacturer and product IDs come from the config's four-character codes, the same for
  // every configuration.
  setupInfo.mManufacturerID = static_cast<AAX_CTypeID>(kTavrelConfig.makerCode);
  setupInfo.mProductID = static_cast<AAX_CTypeID>(kTavrelConfig.effectCode);
  setupInfo.mPluginID = nativeTypeId;
  setupInfo.mAudiosuiteID = audioSuiteTypeId;

  // MIDI is off in both directions, and the channel masks hold only bit 0.
  setupInfo.mNeedsInputMIDI = false;
  setupInfo.mInputMIDINodeName = kMidiNodeName;
  setupInfo.mInputMIDIChannelMask = 1;
  setupInfo.mNeedsOutputMIDI = false;
  setupInfo.mOutputMIDINodeName = kMidiNodeName;
  setupInfo.mOutputMIDIChannelMask = 1;

  setupInfo.mNeedsTransport = true;
}
