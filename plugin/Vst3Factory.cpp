#include <cstring>
#include <exception>
#include <mutex>
#include <new>

#include "platform/vst3/CPluginFactory.h"
#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Module.h"
#include "plugin/InstanceCreation.h"
#include "plugin/TavrelVersion.h"

// The VST3 module's offer to a host: the maker's record, the one audio-effect class and
// the function that makes its instances.

using namespace Steinberg;

namespace {

constexpr PFactoryInfo Vst3FactoryInfo = {
  "Morvanth",
  "https://www.morvanth.example",
  "support@morvanth.example",
  PFactoryInfo::kUnicode,
};

// The Windows GUID byte order of the first two words, then 'Mrvn' and 'Tvr1' as characters.
constexpr unsigned char kTavrelClassId[16] = {
  0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F, 'M', 'r', 'v', 'n', 'T', 'v', 'r', '1',
};

PClassInfo2 Vst3ClassInfo;
std::once_flag gClassInfoBuilt;

// Copies up to the field's width, stopping at the text's end; the field was zeroed before.
template <size_t N>
void CopyText(char8 (&field)[N], const char* text)
{
  for (size_t i = 0; i < N && text[i] != '\0'; ++i)
    field[i] = text[i];
}

void BuildVst3ClassInfo()
{
  std::memset(&Vst3ClassInfo, 0, sizeof Vst3ClassInfo);
  std::memcpy(Vst3ClassInfo.cid, kTavrelClassId, sizeof Vst3ClassInfo.cid);
  Vst3ClassInfo.cardinality = PClassInfo::kManyInstances;
  CopyText(Vst3ClassInfo.category, Vst::kVstAudioEffectClass);
  CopyText(Vst3ClassInfo.name, "Tavrel");
  Vst3ClassInfo.classFlags = Vst::kSimpleModeSupported;
  CopyText(Vst3ClassInfo.subCategories, Vst::PlugType::kFxEQ);
  CopyText(Vst3ClassInfo.version, kTavrelVersionText);
  CopyText(Vst3ClassInfo.sdkVersion, "VST 3.7.6");
}

// The context is always null. A failure to make the instance reaches the factory as null,
// which it reports as kNoInterface.
FUnknown* CreatePluginInstance(void*)
{
  try
  {
    Tavrel* instance = CreateTavrelUnderCreationLock(iplug::InstanceInfo{});
    return instance != nullptr ? static_cast<Vst::IAudioProcessor*>(instance) : nullptr;
  }
  catch (...)
  {
    return nullptr;
  }
}

} // namespace

IPluginFactory* GetPluginFactory()
{
  PluginFactoryCreationScope scope;
  if (CPluginFactory* factory = AddRefModuleFactory())
    return factory;
  auto* factory = new (std::nothrow) CPluginFactory(Vst3FactoryInfo);
  if (factory == nullptr)
    return nullptr;
  // Registration finds the factory through the module's pointer.
  SetModuleFactory(factory);
  std::call_once(gClassInfoBuilt, BuildVst3ClassInfo);
  AddFactoryClass(Vst3ClassInfo, CreatePluginInstance);
  return factory;
}
