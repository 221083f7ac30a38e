/*
 * Each process call checks that a set-up was accepted and the sample size is valid. It then
 * applies changes from other threads, then the host's queues, and runs the main buses at 32 or 64
 * bits. Finally it reports the changes the block itself made to the host's output queues.
 * Parameter IDs are parameter indices, and the bypass ID is handled apart from them.
 */
#include <algorithm>
#include <type_traits>

#include "platform/vst3/IPlugVST3.h"
#include "platform/vst3/IPlugVST3Parameter.h"
#include "platform/vst3/Vst3Constants.h"

// The host's audio thread: one process call per block. Nothing here allocates, locks or
// waits.

namespace iplug {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

template <typename Sample>
Sample** ChannelBuffers(const AudioBusBuffers& bus)
{
  // Chosen at compile time, so each ProcessBuses instance reads only the pointer array of its own
  // sample type.
  if constexpr (std::is_same_v<Sample, Sample32>)
    return bus.channelBuffers32;
  else
    return bus.channelBuffers64;
}

} // namespace

int IPlugVST3::BusChannels(BusDirection dir) const
{
  const AudioBus* bus = getAudioBus(dir, 0);
  // A missing bus counts as 0 channels, so the clamps in ProcessBuses then pass no channels.
  return bus != nullptr ? channelCount(bus->arrangement) : 0;
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  if (changes == nullptr)
    return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (queue == nullptr)
      continue;
    const int32 nPoints = queue->getPointCount();
    int32 sampleOffset = 0;
    ParamValue value = 0.0;
    // Only the queue's last point counts. Example: points at offsets 0 and 256 apply the value at
    // 256 with offset 256, and the earlier point is dropped.
    if (nPoints <= 0 || queue->getPoint(nPoints - 1, sampleOffset, value) != kResultOk)
      continue;
    const ParamID id = queue->getParameterId();
    if (id == kBypassParamId)
    {
      // Above 0.5 means bypassed, so exactly 0.5 stays active.
      SetHostBypass(value > 0.5);
      continue;
    }
    // IDs at or above NParams, other than the bypass ID, are ignored.
    IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
    if (param == nullptr)
      continue;
    // Out-of-range host values are limited to 0..1; a NaN passes on to the toolkit's rule.
    param->SetNormalized(ClampHostNormalized(value));
    OnParamChange(static_cast<int>(id), kHost, sampleOffset);
  }
}

void IPlugVST3::ReportParamChangesFromProcess(IParameterChanges* changes)
{
  // For each parameter the link step changed, this updates the host's parameter object. It also
  // adds a point at offset 0 carrying the parameter's normalised value.
  TakeParamsChangedInProcess([&](int paramIdx) {
    const ParamID id = static_cast<ParamID>(paramIdx);
    const ParamValue value = GetParam(paramIdx)->GetNormalized();
    if (Parameter* parameter = parameters.getParameter(id))
      parameter->setNormalized(value);
    int32 queueIndex = 0;
    // Without an output changes list, or when the host gives no queue, only the parameter object
    // is updated.
    IParamValueQueue* queue = changes != nullptr ? changes->addParameterData(id, queueIndex) : nullptr;
    int32 pointIndex = 0;
    if (queue != nullptr)
      queue->addPoint(0, value, pointIndex);
  });
}

template <typename Sample>
void IPlugVST3::ProcessBuses(ProcessData& data)
{
  Sample** inputs = nullptr;
  Sample** outputs = nullptr;
  int nInputs = 0;
  int nOutputs = 0;
  // Only the main buses carry audio, and never more channels than their arrangement has.
  if (data.numInputs > 0 && data.inputs != nullptr)
  {
    inputs = ChannelBuffers<Sample>(data.inputs[0]);
    // Example: the host says 4 channels on a stereo bus, so 2 are used.
    nInputs = std::clamp(data.inputs[0].numChannels, 0, BusChannels(kInput));
  }
  if (data.numOutputs > 0 && data.outputs != nullptr)
  {
    outputs = ChannelBuffers<Sample>(data.outputs[0]);
    nOutputs = std::clamp(data.outputs[0].numChannels, 0, BusChannels(kOutput));
    // Output is never flagged as silent, so the host does not skip it.
    data.outputs[0].silenceFlags = 0;
  }
  // With no bus in a direction, the block gets null buffers and 0 channels for it.
  ProcessHostBlock(inputs, nInputs, outputs, nOutputs, data.numSamples);
}

tresult IPlugVST3::process(ProcessData& data)
{
  // Before a set-up is accepted nothing runs, not even parameter changes.
  if (!mSetUp.load(std::memory_order_acquire))
    return kNotInitialized;
  // Rejected before any change is applied, so a bad call leaves parameters untouched.
  if (data.symbolicSampleSize != kSample32 && data.symbolicSampleSize != kSample64)
    return kInvalidArgument;
  // Changes from other threads came first, so the host's automation for this block wins.
  ApplyWaitingParamChanges();
  ApplyParameterChanges(data.inputParameterChanges);
  if (data.symbolicSampleSize == kSample64)
    ProcessBuses<Sample64>(data);
  else
    ProcessBuses<Sample32>(data);
  // Runs after the block, so changes made while processing it reach the host in this same call.
  ReportParamChangesFromProcess(data.outputParameterChanges);
  return kResultOk;
}

} // namespace iplug
