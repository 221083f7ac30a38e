/*
 * Builds one host component from a setup record. It asks the descriptor for a new component, then
 * adds in turn: the main input and output stems, the aux stems, the MIDI and transport nodes the
 * record asks for, four identifying properties, and the shared process function. Finally it hands
 * the component to the descriptor. Every step's result goes through Check, so the first failure
 * throws an AaxResultError that names the step and its code, and the later steps never run.
 */
#include "platform/aax/AaxComponentDescription.h"

#include <string>

#include "platform/aax/AAX_CIPlugParameters.h"
#include "platform/aax/AaxResultError.h"

namespace {

// For example, AddAudioIn returning -20004 throws with the text "AddAudioIn failed with -20004".
void Check(AAX_Result result, const char* step)
{
  if (result != AAX_SUCCESS)
    throw AaxResultError(result, std::string(step) + " failed with " + std::to_string(result));
}

} // namespace

AAX_Result DescribeAaxComponent(AAX_IEffectDescriptor* descriptor, const AaxSetupInfo& setupInfo)
{
  if (!descriptor)
    throw AaxResultError(AAX_ERROR_NULL_OBJECT, "component description without a descriptor");
  AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
  if (!component)
    throw AaxResultError(AAX_ERROR_NULL_OBJECT, "NewComponentDescriptor made none");

  Check(component->AddAudioIn(setupInfo.mInputStemFormat), "AddAudioIn");
  Check(component->AddAudioOut(setupInfo.mOutputStemFormat), "AddAudioOut");
  // The loop stops at the smaller of the record's count and kMaxAuxOutputStems, and a zero or
  // negative count adds no stem.
  for (int k = 0; k < setupInfo.mNumAuxOutputStems && k < AaxSetupInfo::kMaxAuxOutputStems; ++k)
  {
    const size_t stem = static_cast<size_t>(k);
    Check(component->AddAuxOutputStem(setupInfo.mAuxOutputStemNames[stem].c_str(),
                                      setupInfo.mAuxOutputStemFormats[stem]),
          "AddAuxOutputStem");
  }
  if (setupInfo.mNeedsInputMIDI)
    Check(component->AddMIDINode(AAX_eMIDINode_Input, setupInfo.mInputMIDINodeName.c_str(),
                                 setupInfo.mInputMIDIChannelMask),
          "AddMIDINode (input)");
  if (setupInfo.mNeedsOutputMIDI)
    Check(component->AddMIDINode(AAX_eMIDINode_Output, setupInfo.mOutputMIDINodeName.c_str(),
                                 setupInfo.mOutputMIDIChannelMask),
          "AddMIDINode (output)");
  if (setupInfo.mNeedsGlobalMIDI)
    Check(component->AddMIDINode(AAX_eMIDINode_Global, setupInfo.mGlobalMIDINodeName.c_str(),
                                 setupInfo.mGlobalMIDIEventMask),
          "AddMIDINode (global)");
  if (setupInfo.mNeedsTransport)
    Check(component->AddTransportNode("Transport"), "AddTransportNode");

  Check(component->AddProperty(AAX_eProperty_ManufacturerID, setupInfo.mManufacturerID), "AddProperty (manufacturer)");
  Check(component->AddProperty(AAX_eProperty_ProductID, setupInfo.mProductID), "AddProperty (product)");
  Check(component->AddProperty(AAX_eProperty_PlugInID_Native, setupInfo.mPluginID), "AddProperty (native)");
  Check(component->AddProperty(AAX_eProperty_PlugInID_AudioSuite, setupInfo.mAudiosuiteID),
        "AddProperty (AudioSuite)");
  // Every component gets the same static entry point, which finds the effect from the host's
  // handle at render time.
  Check(component->SetProcessFunction(&AAX_CIPlugParameters::ProcessThroughEffect), "SetProcessFunction");

  Check(descriptor->AddComponent(component), "AddComponent");
  return AAX_SUCCESS;
}
