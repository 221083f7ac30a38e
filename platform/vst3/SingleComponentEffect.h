#pragma once

#include <atomic>
#include <vector>

#include "platform/vst3/EditControllerEx1.h"
#include "platform/vst3/Vst3Processor.h"

namespace Steinberg::Vst {

// One object that is component, audio processor and edit controller at once, so a host finds
// the controller by asking the component for it and connects nothing. It keeps the audio
// buses; processing and state belong to the class that knows the audio.
class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
  struct AudioBus
  {
    String128 name;
    SpeakerArrangement arrangement;
    bool active;
  };

  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override { return EditControllerEx1::addRef(); }
  uint32 release() override { return EditControllerEx1::release(); }

  tresult initialize(FUnknown* context) override { return EditControllerEx1::initialize(context); }
  // Also removes the buses and the parameters, which the next initialize builds again.
  tresult terminate() override;

  // There is no separate controller class.
  tresult getControllerClassId(TUID classId) override;
  tresult setIoMode(IoMode mode) override;
  int32 getBusCount(MediaType type, BusDirection dir) override;
  tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult setActive(TBool state) override;

  // Takes one arrangement per bus as given; refused while active, or when the counts differ.
  tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                             int32 numOuts) override;
  tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  tresult canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 getTailSamples() override { return kNoTail; }

  // Nothing of the host's transport is needed.
  uint32 getProcessContextRequirements() override { return 0; }

  bool isActive() const { return mActive.load(std::memory_order_acquire); }

protected:
  void addAudioInput(const char8* name, SpeakerArrangement arrangement);
  void addAudioOutput(const char8* name, SpeakerArrangement arrangement);
  // Null for a bus that does not exist.
  const AudioBus* getAudioBus(BusDirection dir, int32 index) const;
  static int32 channelCount(SpeakerArrangement arrangement);

private:
  std::vector<AudioBus>* busList(MediaType type, BusDirection dir);

  std::vector<AudioBus> mInputs;
  std::vector<AudioBus> mOutputs;
  std::atomic<bool> mActive{false};
};

} // namespace Steinberg::Vst
