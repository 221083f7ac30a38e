/*
 * Keeps the audio buses of an object that is component, audio processor and edit controller at
 * once, and answers the host's bus queries from them; other interfaces and calls go to the edit
 * controller it derives from. Inputs and outputs sit in two vectors, filled by addAudioInput and
 * addAudioOutput and emptied by terminate. busList picks a vector by media type and direction, and
 * most lookups go through it or through getAudioBus, with bounds checks. Event buses, routing, IO
 * modes and a separate controller class are answered as not implemented or absent.
 */
#include "platform/vst3/SingleComponentEffect.h"

#include <bit>
#include <cstring>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Strings.h"

namespace Steinberg::Vst {

namespace {

// Each new bus starts active, with its name converted to UTF-16 into the fixed-size name field.
SingleComponentEffect::AudioBus MakeBus(const char8* name, SpeakerArrangement arrangement)
{
  SingleComponentEffect::AudioBus bus{};
  Vst3Utf8ToUtf16(name, bus.name);
  bus.arrangement = arrangement;
  bus.active = true;
  return bus;
}

} // namespace

tresult SingleComponentEffect::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  // The component, processor and context-requirements interfaces resolve to this object; anything
  // else falls through to EditControllerEx1.
  if (Vst3QueryAs<IComponent>(_iid, obj, this) || Vst3QueryAs<IAudioProcessor>(_iid, obj, this) ||
      Vst3QueryAs<IProcessContextRequirements>(_iid, obj, this))
    return kResultOk;
  return EditControllerEx1::queryInterface(_iid, obj);
}

tresult SingleComponentEffect::terminate()
{
  mInputs.clear();
  mOutputs.clear();
  parameters.removeAll();
  return EditControllerEx1::terminate();
}

tresult SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

// Only audio media has buses; an event type or an unknown direction yields null, which callers
// turn into a count of zero or kInvalidArgument.
std::vector<SingleComponentEffect::AudioBus>* SingleComponentEffect::busList(MediaType type, BusDirection dir)
{
  if (type != kAudio)
    return nullptr;
  if (dir == kInput)
    return &mInputs;
  if (dir == kOutput)
    return &mOutputs;
  return nullptr;
}

const SingleComponentEffect::AudioBus* SingleComponentEffect::getAudioBus(BusDirection dir, int32 index) const
{
  // The const_cast lets this const lookup reuse busList; the vector is only read through it.
  const std::vector<AudioBus>* buses = const_cast<SingleComponentEffect*>(this)->busList(kAudio, dir);
  if (buses == nullptr || index < 0 || index >= static_cast<int32>(buses->size()))
    return nullptr;
  return &(*buses)[static_cast<size_t>(index)];
}

int32 SingleComponentEffect::channelCount(SpeakerArrangement arrangement)
{
  // The count is the number of speaker bits set: stereo, L|R at bits 0 and 1, gives 2; mono, bit
  // 19 alone, gives 1.
  return static_cast<int32>(std::popcount(arrangement));
}

int32 SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  const std::vector<AudioBus>* buses = busList(type, dir);
  return buses != nullptr ? static_cast<int32>(buses->size()) : 0;
}

tresult SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
  if (type != kAudio)
    return kInvalidArgument;
  const AudioBus* audioBus = getAudioBus(dir, index);
  if (audioBus == nullptr)
    return kInvalidArgument;
  // Zeroing first leaves every field not set below at zero; the name is then copied as the whole
  // fixed-size buffer.
  std::memset(&bus, 0, sizeof bus);
  bus.mediaType = kAudio;
  bus.direction = dir;
  bus.channelCount = channelCount(audioBus->arrangement);
  std::memcpy(bus.name, audioBus->name, sizeof bus.name);
  // Every bus is reported as a default-active main bus, whatever its current active flag.
  bus.busType = kMain;
  bus.flags = BusInfo::kDefaultActive;
  return kResultOk;
}

tresult SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

tresult SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  std::vector<AudioBus>* buses = busList(type, dir);
  if (buses == nullptr || index < 0 || index >= static_cast<int32>(buses->size()))
    return kInvalidArgument;
  (*buses)[static_cast<size_t>(index)].active = state != 0;
  return kResultOk;
}

tresult SingleComponentEffect::setActive(TBool state)
{
  // The release store pairs with the acquire load in isActive, which setBusArrangements checks
  // before changing anything.
  mActive.store(state != 0, std::memory_order_release);
  return kResultOk;
}

tresult SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
  // A null array is accepted only when its count is zero.
  if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
    return kInvalidArgument;
  // The counts must equal the existing buses: only arrangements change here, buses are never added
  // or removed, and kResultFalse tells the host its proposal was declined.
  if (isActive() || numIns != static_cast<int32>(mInputs.size()) || numOuts != static_cast<int32>(mOutputs.size()))
    return kResultFalse;
  for (int32 i = 0; i < numIns; ++i)
    mInputs[static_cast<size_t>(i)].arrangement = inputs[i];
  for (int32 i = 0; i < numOuts; ++i)
    mOutputs[static_cast<size_t>(i)].arrangement = outputs[i];
  return kResultTrue;
}

tresult SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  const AudioBus* bus = getAudioBus(dir, index);
  if (bus == nullptr)
    return kInvalidArgument;
  arr = bus->arrangement;
  return kResultOk;
}

tresult SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
  // Both 32-bit and 64-bit samples are accepted; any other value is refused.
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

void SingleComponentEffect::addAudioInput(const char8* name, SpeakerArrangement arrangement)
{
  mInputs.push_back(MakeBus(name, arrangement));
}

void SingleComponentEffect::addAudioOutput(const char8* name, SpeakerArrangement arrangement)
{
  mOutputs.push_back(MakeBus(name, arrangement));
}

} // namespace Steinberg::Vst
