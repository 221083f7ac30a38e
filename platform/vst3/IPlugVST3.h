#pragma once

#include <atomic>
#include <mutex>

#include "platform/toolkit/IPlugAPIBase.h"
#include "platform/vst3/IPlugVST3ControllerBase.h"
#include "platform/vst3/IPlugVST3ProcessorBase.h"
#include "platform/vst3/SingleComponentEffect.h"
#include "platform/vst3/Vst3HostContext.h"
#include "platform/vst3/Vst3View.h"

namespace iplug {

class IPlugVST3View;
class IPlugVST3RunLoopTimer;

// What the VST3 factory passes to a new instance: nothing.
struct InstanceInfo
{
};

// The format base of the VST3 plug-in: one object that a host sees as component, audio
// processor and edit controller. The host's calls act on the plug-in through the toolkit's
// operations only, so this knows nothing of what the plug-in does.
class IPlugVST3 : public IPlugAPIBase,
                  public IPlugVST3ProcessorBase,
                  public IPlugVST3ControllerBase,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Vst::IMidiMapping,
                  public Steinberg::Vst::ChannelContext::IInfoListener
{
public:
  // Longer host blocks are run in pieces of this size, so a host's block size never makes the
  // toolkit's buffers larger.
  static constexpr int kMaxKitBlockSize = 65536;

  IPlugVST3(const InstanceInfo& info, const PluginConfig& config);
  ~IPlugVST3() override;

  // End of the host's initialisation: every parameter's handler runs once.
  void OnHostInitialized();
  // Processing set-up: only 32- and 64-bit samples are accepted; an accepted set-up stores
  // the rate and the block size, then resets the engine.
  bool SetupProcessing(double sampleRate, int maxBlockSize, int sampleSize);
  // Only switching processing off resets the engine.
  void SetProcessing(bool processing);

  // Asks the host to restart with the latency flag when the latest values imply a latency the
  // host has not been told, never from the audio thread.
  void TellHostOfLatencyChange() override;
  // Tells the host of a latency that the audio thread arrived at (automation), from the host's
  // run loop or the module's notifier.
  void PollLatency();
  // The editor's frame, on the host's run loop where it lent one: it polls too.
  void OnEditorTimer() override;

  // An edit in the editor, passed on to the host's component handler.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  // The editor's view, for the name "editor" only, and not while another view has the editor.
  Steinberg::IPlugView* createView(Steinberg::FIDString name) override;
  // One view at a time has the editor: false when another has it.
  bool AttachView(IPlugVST3View& view);
  void DetachView(IPlugVST3View& view);
  // Also tells the view that has the editor, which asks its host for the new size.
  void EditorResized(int width, int height, float scale) override;

  Steinberg::tresult queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 addRef() override { return SingleComponentEffect::addRef(); }
  Steinberg::uint32 release() override { return SingleComponentEffect::release(); }

  // Builds the host's parameter objects and the buses, then runs the reset pass.
  Steinberg::tresult initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult terminate() override;
  // The audio thread runs only while active: changes from other threads apply at once while
  // inactive, and go through the audio thread while active.
  Steinberg::tresult setActive(Steinberg::TBool state) override;

  // The saved state: the plug-in's state chunk, then the host bypass as a 32-bit flag. One
  // object is component and controller, so the controller's state calls land here too.
  Steinberg::tresult getState(Steinberg::IBStream* state) override;
  Steinberg::tresult setState(Steinberg::IBStream* state) override;
  // The component's setState has already brought the controller up to date.
  Steinberg::tresult setComponentState(Steinberg::IBStream* state) override;

  // The latency the latest values imply, right even before a block has run with them.
  Steinberg::uint32 getLatencySamples() override;

  // One bus each way, in one of the plug-in's channel configurations.
  Steinberg::tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                        Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override;
  Steinberg::tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  Steinberg::tresult setProcessing(Steinberg::TBool state) override;
  Steinberg::tresult process(Steinberg::Vst::ProcessData& data) override;

  // No MIDI controller drives a parameter.
  Steinberg::tresult getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                 Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                 Steinberg::Vst::ParamID& id) override;
  // The host's channel name and colour are accepted and not used.
  Steinberg::tresult setChannelContextInfos(Steinberg::Vst::IAttributeList* list) override;

protected:
  virtual void RestartHostForLatency();

private:
  // The last point of each queue, from the block's first sample.
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  // The link step's changes of this process call, for the host at the block's start.
  void ReportParamChangesFromProcess(Steinberg::Vst::IParameterChanges* changes);
  int LatencyForHost() const { return LatencyOfValues(LatestParamValues()); }
  // Who polls for latencies the audio thread arrived at: the host's run loop from the context,
  // else the module's notifier while active.
  void StartLatencyPolling(Steinberg::FUnknown* context);
  void StopLatencyPolling();
  void PollFromNotifier();
  template <typename Sample>
  void ProcessBuses(Steinberg::Vst::ProcessData& data);
  int BusChannels(Steinberg::Vst::BusDirection dir) const;

  // Whether a set-up has been accepted; nothing is processed before.
  std::atomic<bool> mSetUp{false};
  std::atomic<IPlugVST3View*> mAttachedView{nullptr};

  std::mutex mLatencyTellMutex;
  std::atomic<int> mToldLatency{0};
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  IPlugVST3RunLoopTimer* mRunLoopTimer = nullptr;
  std::atomic<int> mNotifierToken{0};
  // When the editor's frame last polled; the notifier leaves an instance to a ticking editor.
  std::atomic<long long> mLastEditorTick{0};
};

} // namespace iplug
