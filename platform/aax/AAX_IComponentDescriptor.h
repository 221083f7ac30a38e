/*
 * Declares the calls that build one processing component of an effect: its audio stems, optional
 * MIDI and transport nodes, identifying properties and the process function the host renders
 * through.
 */
#pragma once

#include "platform/aax/AaxTypes.h"

// One processing component of an effect, as the host's descriptor records it.
class AAX_IComponentDescriptor
{
public:
  virtual ~AAX_IComponentDescriptor() = default;

  virtual AAX_Result AddAudioIn(AAX_EStemFormat stemFormat) = 0;
  virtual AAX_Result AddAudioOut(AAX_EStemFormat stemFormat) = 0;
  virtual AAX_Result AddAuxOutputStem(const char* name, AAX_EStemFormat stemFormat) = 0;
  // kind is one of the AAX_eMIDINode values, and the mask travels as given.
  virtual AAX_Result AddMIDINode(int32_t kind, const char* name, uint32_t channelMask) = 0;
  virtual AAX_Result AddTransportNode(const char* name) = 0;
  virtual AAX_Result AddProperty(int32_t property, AAX_CPropertyValue value) = 0;
  virtual AAX_Result SetProcessFunction(TavrelAaxProcessFunction process) = 0;
};
