/*
 * Holds one channel configuration: the input and output stems, up to kMaxAuxOutputStems named aux
 * output stems, four four-character IDs, and requests for MIDI, transport, meter, hybrid and
 * side-chain nodes. Every field has a default: mono stems, the code of "none" for each ID, and no
 * MIDI, transport, meters, hybrid stems or side chain.
 */
#pragma once

#include <array>
#include <string>

#include "platform/aax/AaxTypes.h"

// The kit's record of one channel configuration, from which
// DescribeAaxComponent makes one component.
struct AaxSetupInfo
{
  static constexpr int kMaxAuxOutputStems = 32;

  AAX_EStemFormat mInputStemFormat = AAX_eStemFormat_Mono;
  AAX_EStemFormat mOutputStemFormat = AAX_eStemFormat_Mono;
  // The two arrays below each have room for kMaxAuxOutputStems stems, whatever this count says.
  int32_t mNumAuxOutputStems = 0;
  std::array<std::string, kMaxAuxOutputStems> mAuxOutputStemNames{};
  // Every slot starts mono through MonoStems, so a stem whose format is never set is mono.
  std::array<AAX_EStemFormat, kMaxAuxOutputStems> mAuxOutputStemFormats = MonoStems();

  AAX_CTypeID mManufacturerID = AaxFourCharCode("none");
  AAX_CTypeID mProductID = AaxFourCharCode("none");
  AAX_CTypeID mPluginID = AaxFourCharCode("none");
  AAX_CTypeID mAudiosuiteID = AaxFourCharCode("none");

  bool mNeedsInputMIDI = false;
  std::string mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  bool mNeedsOutputMIDI = false;
  std::string mOutputMIDINodeName = "OutputMIDI";
  uint32_t mOutputMIDIChannelMask = 0xFFFF;
  bool mNeedsGlobalMIDI = false;
  std::string mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xFFFF;
  int32_t mNumAdditionalInputMIDINodes = 0;

  bool mNeedsTransport = false;
  int32_t mNumMeters = 0;
  AAX_EStemFormat mHybridInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mHybridOutputStemFormat = AAX_eStemFormat_None;
  bool mWantsSideChain = false;

private:
  // Being constexpr lets it serve as the default member initialiser above; std::array::fill is
  // constexpr from C++20 on.
  static constexpr std::array<AAX_EStemFormat, kMaxAuxOutputStems> MonoStems()
  {
    std::array<AAX_EStemFormat, kMaxAuxOutputStems> stems{};
    stems.fill(AAX_eStemFormat_Mono);
    return stems;
  }
};
