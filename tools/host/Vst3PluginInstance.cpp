/*
 * Wraps one plug-in instance whose component, processor and controller are one object, reached
 * through three interfaces that each hold a reference. The constructor creates and initialises the
 * component and queries the other two, undoing each step on failure. The destructor stops
 * processing, detaches the handler, then terminates and releases all three. Start and Stop track
 * activation and processing, so either may be called repeatedly.
 */
#include "tools/host/Vst3PluginInstance.h"

#include <stdexcept>

#include "platform/vst3/Vst3Strings.h"
#include "tools/host/Vst3Query.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

Vst3PluginInstance::Vst3PluginInstance(IPluginFactory& factory, const Vst3ClassId& classId,
                                       FUnknown& host, IComponentHandler* handler)
{
  void* object = nullptr;
  if (factory.createInstance(classId.data(), IComponent::iid, &object) != kResultOk || object == nullptr)
    throw std::runtime_error("the factory made no component");
  component = static_cast<IComponent*>(object);
  // On a refused initialise, only the creation reference is dropped, without calling terminate.
  if (component->initialize(&host) != kResultOk)
  {
    component->release();
    throw std::runtime_error("the component refused to initialise");
  }
  controller = QueryInterface<IEditController>(*component);
  processor = QueryInterface<IAudioProcessor>(*component);
  if (controller == nullptr || processor == nullptr)
  {
    if (controller != nullptr)
      controller->release();
    if (processor != nullptr)
      processor->release();
    component->terminate();
    component->release();
    throw std::runtime_error("the component is not also its controller and processor");
  }
  // A null handler is passed through as is; the destructor clears it again before terminate.
  controller->setComponentHandler(handler);
}

Vst3PluginInstance::~Vst3PluginInstance()
{
  Stop();
  controller->setComponentHandler(nullptr);
  component->terminate();
  controller->release();
  processor->release();
  component->release();
}

tresult Vst3PluginInstance::SetArrangement(SpeakerArrangement arrangement)
{
  SpeakerArrangement in = arrangement;
  SpeakerArrangement out = arrangement;
  return processor->setBusArrangements(&in, 1, &out, 1);
}

tresult Vst3PluginInstance::Setup(double sampleRate, int32 maxBlockSize, int32 sampleSize)
{
  ProcessSetup setup{};
  setup.processMode = kRealtime;
  setup.symbolicSampleSize = sampleSize;
  setup.maxSamplesPerBlock = maxBlockSize;
  setup.sampleRate = sampleRate;
  return processor->setupProcessing(setup);
}

void Vst3PluginInstance::Start()
{
  // Processing starts only after activation succeeded; a failed setActive leaves both flags false.
  if (!mActive)
    mActive = component->setActive(1) == kResultOk;
  if (mActive && !mProcessing)
    mProcessing = processor->setProcessing(1) == kResultOk;
}

void Vst3PluginInstance::Stop()
{
  if (mProcessing)
    processor->setProcessing(0);
  if (mActive)
    component->setActive(0);
  // The flags are cleared whatever the plug-in returned, so a later Start begins afresh.
  mProcessing = false;
  mActive = false;
}

ParamValue Vst3PluginInstance::ValueOfText(ParamID id, const std::string& text)
{
  String128 wide{};
  Vst3Utf8ToUtf16(text.c_str(), wide);
  ParamValue normalized = 0.0;
  if (controller->getParamValueByString(id, wide, normalized) != kResultOk)
    throw std::runtime_error("parameter " + std::to_string(id) + " takes no text \"" + text + "\"");
  return normalized;
}

std::string Vst3PluginInstance::TextOfValue(ParamID id, ParamValue normalized)
{
  String128 wide{};
  if (controller->getParamStringByValue(id, normalized, wide) != kResultOk)
    return {};
  // Each UTF-16 unit expands to at most three UTF-8 bytes, plus one byte for the terminator.
  char8 text[128 * 3 + 1];
  Vst3Utf16ToUtf8(wide, text);
  return text;
}

ParamID Vst3PluginInstance::ParameterId(const std::string& nameOrId)
{
  for (int32 i = 0; i < controller->getParameterCount(); ++i)
  {
    ParameterInfo info{};
    if (controller->getParameterInfo(i, info) != kResultOk)
      continue;
    char8 title[128 * 3 + 1];
    Vst3Utf16ToUtf8(info.title, title);
    std::string name = title;
    // Leading spaces are dropped, so " Gain" matches "Gain". The untrimmed title and the decimal
    // ID also match.
    name.erase(0, name.find_first_not_of(' '));
    if (nameOrId == name || nameOrId == title || nameOrId == std::to_string(info.id))
      return info.id;
  }
  throw std::runtime_error("no parameter \"" + nameOrId + "\"");
}

std::vector<unsigned char> Vst3PluginInstance::SaveState()
{
  Vst3MemoryStream stream;
  // The getState result is ignored, and whatever bytes the plug-in wrote are returned.
  component->getState(&stream);
  return stream.Bytes();
}

tresult Vst3PluginInstance::RestoreState(const std::vector<unsigned char>& bytes)
{
  Vst3MemoryStream stream(bytes);
  const tresult result = component->setState(&stream);
  // The controller reads the same bytes from the start, after the component has consumed them;
  // only the component's result is returned.
  stream.Rewind();
  controller->setComponentState(&stream);
  return result;
}

} // namespace vst3host
