#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Controller.h"
#include "platform/vst3/Vst3HostContext.h"
#include "platform/vst3/Vst3Processor.h"
#include "tools/host/Vst3ComponentHandler.h"
#include "tools/host/Vst3HostApplication.h"
#include "tools/host/Vst3MemoryStream.h"
#include "tools/host/Vst3Module.h"

namespace vst3host {

template <typename Sample>
using Vst3Channels = std::vector<std::vector<Sample>>;

// One plug-in instance driven as a host drives a single-component effect: created as a
// component, initialised with the host's context, its controller found on the same object,
// and torn down in the host's order when it goes.
class Vst3PluginInstance
{
public:
  // Throws std::runtime_error when the instance cannot be made or initialised, or when its
  // controller is not the component itself.
  Vst3PluginInstance(Steinberg::IPluginFactory& factory, const Vst3ClassId& classId, Steinberg::FUnknown& host,
                     Steinberg::Vst::IComponentHandler* handler = nullptr);
  ~Vst3PluginInstance();
  Vst3PluginInstance(const Vst3PluginInstance&) = delete;
  Vst3PluginInstance& operator=(const Vst3PluginInstance&) = delete;

  // The same arrangement in and out.
  Steinberg::tresult SetArrangement(Steinberg::Vst::SpeakerArrangement arrangement);
  Steinberg::tresult Setup(double sampleRate, Steinberg::int32 maxBlockSize, Steinberg::int32 sampleSize);
  // setActive(true), then setProcessing(true); Stop undoes both in the other order.
  void Start();
  void Stop();

  // One block: the channel buffers hold at least `nFrames` samples each; every channel of
  // `inputs` and `outputs` goes to the plug-in's one bus of each direction. `outputChanges`
  // receives the changes the plug-in makes itself.
  template <typename Sample>
  Steinberg::tresult Process(Vst3Channels<Sample>& inputs, Vst3Channels<Sample>& outputs, Steinberg::int32 nFrames,
                             Steinberg::Vst::IParameterChanges* changes = nullptr,
                             Steinberg::Vst::IParameterChanges* outputChanges = nullptr);

  // A parameter's normalised value for the text, through the controller's text entry.
  Steinberg::Vst::ParamValue ValueOfText(Steinberg::Vst::ParamID id, const std::string& text);
  std::string TextOfValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized);
  // The parameter whose ID is the given number, or whose title is the name once leading spaces
  // are dropped; throws std::runtime_error when there is none.
  Steinberg::Vst::ParamID ParameterId(const std::string& nameOrId);

  std::vector<unsigned char> SaveState();
  Steinberg::tresult RestoreState(const std::vector<unsigned char>& bytes);

  Steinberg::Vst::IComponent* component = nullptr;
  Steinberg::Vst::IAudioProcessor* processor = nullptr;
  Steinberg::Vst::IEditController* controller = nullptr;

private:
  bool mActive = false;
  bool mProcessing = false;
};

template <typename Sample>
Steinberg::tresult Vst3PluginInstance::Process(Vst3Channels<Sample>& inputs, Vst3Channels<Sample>& outputs,
                                               Steinberg::int32 nFrames, Steinberg::Vst::IParameterChanges* changes,
                                               Steinberg::Vst::IParameterChanges* outputChanges)
{
  using namespace Steinberg::Vst;
  static_assert(std::is_same_v<Sample, Sample32> || std::is_same_v<Sample, Sample64>);
  std::vector<Sample*> in, out;
  for (std::vector<Sample>& channel : inputs)
    in.push_back(channel.data());
  for (std::vector<Sample>& channel : outputs)
    out.push_back(channel.data());

  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
  inBus.numChannels = static_cast<Steinberg::int32>(in.size());
  outBus.numChannels = static_cast<Steinberg::int32>(out.size());
  if constexpr (std::is_same_v<Sample, Sample32>)
  {
    inBus.channelBuffers32 = in.data();
    outBus.channelBuffers32 = out.data();
  }
  else
  {
    inBus.channelBuffers64 = in.data();
    outBus.channelBuffers64 = out.data();
  }

  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = std::is_same_v<Sample, Sample32> ? kSample32 : kSample64;
  data.numSamples = nFrames;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.inputParameterChanges = changes;
  data.outputParameterChanges = outputChanges;
  return processor->process(data);
}

} // namespace vst3host
