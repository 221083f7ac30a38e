/*
 * Connects the plug-in kit to a VST3 host as a single component. At initialize it sets up
 * parameters and buses; it passes processing set-up on to the kit, forwards parameter edits to the
 * host's component handler and creates at most one editor view at a time. Latency changes are
 * found by polling: from a host run-loop timer when the host offers one, otherwise from a
 * module-wide notifier while the instance is active, and also from the editor's timer. Each change
 * is told to the host once, under a mutex. terminate and the destructor stop all polling before
 * the instance goes away.
 */
#include "platform/vst3/IPlugVST3.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "platform/toolkit/HostNotifier.h"
#include "platform/vst3/IPlugVST3RunLoopTimer.h"
#include "platform/vst3/IPlugVST3View.h"
#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3NoThrow.h"

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The arrangement our buses use for a channel count; kEmpty for any count we have none for.
SpeakerArrangement ArrangementFor(int nChannels)
{
  // Only mono and stereo map. A 6-channel count gives kEmpty, so setBusArrangements refuses any
  // 6-channel arrangement, because none equals kEmpty.
  switch (nChannels)
  {
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    default: return SpeakerArr::kEmpty;
  }
}

// The editor's frame ticks about sixty times a second; one this long ago no longer counts.
constexpr std::chrono::milliseconds kEditorTickLapse{250};

long long SteadyNow()
{
  // Milliseconds on the steady clock, so changes to the wall clock cannot make an editor tick look
  // newer or older than it is.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

} // namespace

IPlugVST3::IPlugVST3(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugVST3ProcessorBase(config)
{
}

IPlugVST3::~IPlugVST3()
{
  StopLatencyPolling();
}

void IPlugVST3::OnHostInitialized()
{
  OnParamReset(kReset);
  std::lock_guard<std::mutex> lock(mLatencyTellMutex);
  // Recording the current latency as already told means the first poll reports only a later
  // change.
  mToldLatency.store(LatencyForHost(), std::memory_order_release);
}

bool IPlugVST3::SetupProcessing(double sampleRate, int maxBlockSize, int sampleSize)
{
  if (sampleSize != kSample32 && sampleSize != kSample64)
    return false;
  if (!IsUsableSampleRate(sampleRate) || maxBlockSize <= 0)
    return false;
  // The rate is stored only once the buffers exist, so a set-up that runs out of memory
  // leaves the previous one whole.
  if (!SetBlockSize(std::min(maxBlockSize, kMaxKitBlockSize)))
    return false;
  SetSampleRate(sampleRate);
  // Engine state is cleared only after the new rate is stored, so nothing from the previous set-up
  // carries over.
  ResetEngineState();
  return true;
}

void IPlugVST3::SetProcessing(bool processing)
{
  if (!processing)
    ResetEngineState();
}

void IPlugVST3::TellHostOfLatencyChange()
{
  {
    std::lock_guard<std::mutex> lock(mLatencyTellMutex);
    const int latency = LatencyForHost();
    // Comparing under the lock means two pollers that see the same new latency restart the host
    // once.
    if (latency == mToldLatency.load(std::memory_order_relaxed))
      return;
    mToldLatency.store(latency, std::memory_order_release);
  }
  // Unlocked: a host may answer from inside the call, and then reads the latency itself.
  IPlugVST3::RestartHostForLatency();
}

// The audio thread's latency differs from the host's after automation, and also while a change
// told already waits for its block; the check sorts out which.
void IPlugVST3::PollLatency()
{
  // Called by name: a poll may come while the plug-in's own part is being destroyed.
  if (!OutsideChangeInFlight() && GetLatency() != mToldLatency.load(std::memory_order_acquire))
    IPlugVST3::TellHostOfLatencyChange();
}

void IPlugVST3::PollFromNotifier()
{
  // The editor's timer does the polling while it keeps ticking. A tick 100 ms ago makes the
  // notifier skip; a tick 300 ms ago lets it poll.
  if (SteadyNow() - mLastEditorTick.load(std::memory_order_relaxed) < kEditorTickLapse.count())
    return;
  PollLatency();
}

void IPlugVST3::OnEditorTimer()
{
  IPlugAPIBase::OnEditorTimer();
  // The tick time is stored before polling, so the notifier backs off from this point.
  mLastEditorTick.store(SteadyNow(), std::memory_order_relaxed);
  PollLatency();
}

void IPlugVST3::StartLatencyPolling(FUnknown* context)
{
  void* runLoop = nullptr;
  // The instance gets its own timer only when the host context offers a run loop; the reference
  // the query added is kept in mRunLoop.
  if (context != nullptr && context->queryInterface(Linux::IRunLoop::iid, &runLoop) == kResultOk && runLoop)
  {
    mRunLoop = static_cast<Linux::IRunLoop*>(runLoop);
    mRunLoopTimer = new IPlugVST3RunLoopTimer([this] { PollLatency(); });
    if (mRunLoop->registerTimer(mRunLoopTimer, HostNotifier::kInterval.count()) == kResultTrue)
      return;
    // On any result other than kResultTrue, both references are dropped and polling is left to the
    // notifier that setActive registers.
    mRunLoopTimer->release();
    mRunLoopTimer = nullptr;
    mRunLoop->release();
    mRunLoop = nullptr;
  }
}

void IPlugVST3::StopLatencyPolling()
{
  // exchange(0) lets only one caller remove a given token.
  if (const int token = mNotifierToken.exchange(0))
    HostNotifier::ForModule().Remove(token);
  // Waits for any notifier poll still running for this instance before the run-loop timer and the
  // instance go away.
  HostNotifier::ForModule().AwaitOwner(this);
  if (mRunLoopTimer)
  {
    mRunLoop->unregisterTimer(mRunLoopTimer);
    mRunLoopTimer->Disconnect();
    mRunLoopTimer->release();
    mRunLoopTimer = nullptr;
    mRunLoop->release();
    mRunLoop = nullptr;
  }
}

void IPlugVST3::RestartHostForLatency()
{
  if (IComponentHandler* handler = getComponentHandler())
    handler->restartComponent(kLatencyChanged);
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  if (IComponentHandler* handler = getComponentHandler())
    handler->beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  // The controller's copy is updated before the host hears of the edit, so a host that reads the
  // value back sees the new one.
  if (Parameter* parameter = parameters.getParameter(static_cast<ParamID>(paramIdx)))
    parameter->setNormalized(normalizedValue);
  if (IComponentHandler* handler = getComponentHandler())
    handler->performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  if (IComponentHandler* handler = getComponentHandler())
    handler->endEdit(static_cast<ParamID>(paramIdx));
}

IPlugView* IPlugVST3::createView(FIDString name)
{
  // A view is made only for the editor type, only when the plug-in has a UI, and only while none
  // is attached. nothrow new gives null instead of throwing.
  if (name == nullptr || std::strcmp(name, ViewType::kEditor) != 0 || !HasUI() || mAttachedView.load() != nullptr)
    return nullptr;
  return new (std::nothrow) IPlugVST3View(*this);
}

bool IPlugVST3::AttachView(IPlugVST3View& view)
{
  IPlugVST3View* none = nullptr;
  // Succeeds for the first view and again for the view already attached; any other view is
  // refused.
  return mAttachedView.compare_exchange_strong(none, &view) || none == &view;
}

void IPlugVST3::DetachView(IPlugVST3View& view)
{
  IPlugVST3View* attached = &view;
  // Clears only when this view is the attached one, so a stale view cannot detach its successor.
  mAttachedView.compare_exchange_strong(attached, nullptr);
}

void IPlugVST3::EditorResized(int width, int height, float scale)
{
  IPlugAPIBase::EditorResized(width, height, scale);
  if (IPlugVST3View* view = mAttachedView.load())
    view->OnEditorResized(width, height, scale);
}

tresult IPlugVST3::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<IMidiMapping>(_iid, obj, this) || Vst3QueryAs<ChannelContext::IInfoListener>(_iid, obj, this))
    return kResultOk;
  return SingleComponentEffect::queryInterface(_iid, obj);
}

tresult IPlugVST3::initialize(FUnknown* context)
{
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk)
    return result;
  return Vst3NoThrow([this, context] {
    // Parameter objects exist before OnHostInitialized resets them and records the latency.
    AddParameterObjects(*this, parameters);
    // The buses start in the widest channel configuration.
    int nIn = 0, nOut = 0;
    // With configs 1-in/2-out and 2-in/2-out, the widest counts are 2 and 2, so both buses start
    // as stereo.
    for (int i = 0; i < NIOConfigs(); ++i)
    {
      nIn = std::max(nIn, GetIOConfig(i).NInputChannels());
      nOut = std::max(nOut, GetIOConfig(i).NOutputChannels());
    }
    addAudioInput("Input", ArrangementFor(nIn));
    addAudioOutput("Output", ArrangementFor(nOut));
    OnHostInitialized();
    StartLatencyPolling(context);
    return kResultOk;
  });
}

tresult IPlugVST3::terminate()
{
  StopLatencyPolling();
  // Audio is barred before the base terminates.
  SetAudioMayRun(false);
  return SingleComponentEffect::terminate();
}

tresult IPlugVST3::setActive(TBool state)
{
  // Deactivation drops the notifier token without waiting, whereas StopLatencyPolling removes it
  // and waits.
  if (state == 0)
  {
    SingleComponentEffect::setActive(state);
    SetAudioMayRun(false);
    // The instance outlives a poll still under way; terminate waits for it.
    if (const int token = mNotifierToken.exchange(0))
      HostNotifier::ForModule().Drop(token);
    return kResultOk;
  }
  SetAudioMayRun(true);
  // A notifier is registered only when there is no run-loop timer and none is registered yet.
  if (!mRunLoopTimer && mNotifierToken.load() == 0)
    mNotifierToken.store(HostNotifier::ForModule().Add([this] { PollFromNotifier(); }, this));
  return SingleComponentEffect::setActive(state);
}

tresult IPlugVST3::setComponentState(IBStream* state)
{
  return state != nullptr ? kResultOk : kInvalidArgument;
}

tresult IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                      int32 numOuts)
{
  if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
    return kInvalidArgument;
  // Exactly one input bus and one output bus are accepted. Each must carry the arrangement its
  // channel count maps to, and the pair must be a legal IO config.
  if (numIns != 1 || numOuts != 1)
    return kResultFalse;
  const int nIn = channelCount(inputs[0]);
  const int nOut = channelCount(outputs[0]);
  if (inputs[0] != ArrangementFor(nIn) || outputs[0] != ArrangementFor(nOut) || !LegalIO(nIn, nOut))
    return kResultFalse;
  return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

uint32 IPlugVST3::getLatencySamples()
{
  // A negative latency is reported as 0.
  return static_cast<uint32>(std::max(LatencyForHost(), 0));
}

tresult IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (!IsInitialized())
    return kNotInitialized;
  // Set-up is refused while the component is active.
  if (isActive())
    return kResultFalse;
  // A refused set-up changes nothing; one that fails half-way leaves nothing to process with.
  const bool wasSetUp = mSetUp.exchange(false);
  const tresult result = Vst3NoThrow([&] {
    return SetupProcessing(setup.sampleRate, setup.maxSamplesPerBlock, setup.symbolicSampleSize) ? kResultOk
                                                                                                 : kResultFalse;
  });
  // A prior set-up followed by a refused one stays set up. Any result other than kResultOk or
  // kResultFalse leaves mSetUp false.
  mSetUp = result == kResultOk || (result == kResultFalse && wasSetUp);
  return result;
}

tresult IPlugVST3::setProcessing(TBool state)
{
  SetProcessing(state != 0);
  return kResultOk;
}

tresult IPlugVST3::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&)
{
  // No MIDI controller is mapped to any parameter.
  return kResultFalse;
}

tresult IPlugVST3::setChannelContextInfos(IAttributeList* list)
{
  return list != nullptr ? kResultOk : kInvalidArgument;
}

} // namespace iplug
