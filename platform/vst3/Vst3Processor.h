#pragma once

#include "platform/vst3/Vst3Base.h"

// The processor side of a component and the messaging between component and controller.

namespace Steinberg::Vst {

class IAttributeList;
class IMessage;

class IComponent : public IPluginBase
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

  // Writes the 16 ID bytes of the separate controller class.
  virtual tresult getControllerClassId(TUID classId) = 0;
  virtual tresult setIoMode(IoMode mode) = 0;
  virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult setActive(TBool state) = 0;
  virtual tresult setState(IBStream* state) = 0;
  virtual tresult getState(IBStream* state) = 0;
};

// Same object as IComponent.
class IAudioProcessor : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

  // kResultTrue when accepted as given; otherwise adapt and answer kResultFalse.
  virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                     SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 getLatencySamples() = 0;
  virtual tresult setupProcessing(ProcessSetup& setup) = 0;
  // May arrive on the audio thread.
  virtual tresult setProcessing(TBool state) = 0;
  virtual tresult process(ProcessData& data) = 0;
  virtual uint32 getTailSamples() = 0;
};

// Same object as IAudioProcessor. The host fills only the context fields asked for here.
class IProcessContextRequirements : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

  static constexpr uint32 kNeedSystemTime = 1 << 0;
  static constexpr uint32 kNeedContinousTimeSamples = 1 << 1;
  static constexpr uint32 kNeedProjectTimeMusic = 1 << 2;
  static constexpr uint32 kNeedBarPositionMusic = 1 << 3;
  static constexpr uint32 kNeedCycleMusic = 1 << 4;
  static constexpr uint32 kNeedSamplesToNextClock = 1 << 5;
  static constexpr uint32 kNeedTempo = 1 << 6;
  static constexpr uint32 kNeedTimeSignature = 1 << 7;
  static constexpr uint32 kNeedChord = 1 << 8;
  static constexpr uint32 kNeedFrameRate = 1 << 9;
  static constexpr uint32 kNeedTransportState = 1 << 10;

  virtual uint32 getProcessContextRequirements() = 0;
};

// Same object as IAudioProcessor; optional.
class IAudioPresentationLatency : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x309ECE78, 0xEB7D4FAE, 0x8B2225D9, 0x09FD08B6);

  virtual tresult setAudioPresentationLatencySamples(BusDirection dir, int32 busIndex,
                                                     uint32 latencyInSamples) = 0;
};

// The host may put a proxy between the two peers.
class IConnectionPoint : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

  virtual tresult connect(IConnectionPoint* other) = 0;
  virtual tresult disconnect(IConnectionPoint* other) = 0;
  virtual tresult notify(IMessage* message) = 0;
};

class IMessage : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);

  virtual FIDString getMessageID() = 0;
  virtual void setMessageID(FIDString id) = 0;
  // Borrowed: not addRef'd for the caller.
  virtual IAttributeList* getAttributes() = 0;
};

class IAttributeList : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);

  using AttrID = const char*;

  virtual tresult setInt(AttrID id, int64 value) = 0;
  virtual tresult getInt(AttrID id, int64& value) = 0;
  virtual tresult setFloat(AttrID id, double value) = 0;
  virtual tresult getFloat(AttrID id, double& value) = 0;
  virtual tresult setString(AttrID id, const TChar* string) = 0;
  // `sizeInBytes` counts bytes, not code units.
  virtual tresult getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
  virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
  // `data` stays owned by the list.
  virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

// Same object as IBStream, where the host offers it.
class IStreamAttributes : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xD6CE2FFC, 0xEFAF4B8C, 0x9E74F1BB, 0x12DA44B4);

  virtual tresult getFileName(String128 name) = 0;
  virtual IAttributeList* getAttributes() = 0;
};

} // namespace Steinberg::Vst
