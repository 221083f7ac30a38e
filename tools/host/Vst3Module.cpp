/*
 * Loads a plug-in bundle's shared library, looks up its entry points, and keeps the module entered
 * with one factory reference for the life of a Vst3Module. Vst3Library holds only the dlopen
 * handle and the raw exports. Vst3Module checks the three required exports, calls the entry with
 * the handle and takes the factory; its destructor releases the factory before calling the exit.
 * ReadClasses turns each factory class into a plain description, using the newest info query the
 * factory answers.
 */
#include "tools/host/Vst3Module.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/vst3/Vst3Constants.h"
#include "platform/vst3/Vst3Strings.h"
#include "tools/host/Vst3Query.h"

namespace vst3host {

using namespace Steinberg;

namespace {

template <typename Function>
Function Export(void* handle, const char* name)
{
  // A missing symbol yields null, and Vst3Module checks for that before calling.
  return reinterpret_cast<Function>(dlsym(handle, name));
}

template <size_t N>
std::string Text(const char8 (&field)[N])
{
  // The 8-bit fields need not be NUL-terminated, so strnlen stops at the field's size.
  return std::string(field, strnlen(field, N));
}

template <size_t N>
std::string Text(const char16 (&field)[N])
{
  // One extra zero unit ensures termination when the field is full. Each UTF-16 unit needs at most
  // three UTF-8 bytes, hence N * 3 + 1.
  char16 terminated[N + 1] = {};
  std::memcpy(terminated, field, sizeof field);
  char8 text[N * 3 + 1];
  Vst3Utf16ToUtf8(terminated, text);
  return text;
}

template <class Info>
Vst3ClassDescription Describe(const Info& info)
{
  Vst3ClassDescription description;
  std::memcpy(description.cid.data(), info.cid, sizeof info.cid);
  description.cardinality = info.cardinality;
  description.category = Text(info.category);
  description.name = Text(info.name);
  // The oldest info struct lacks these fields, so they keep their defaults.
  if constexpr (!std::is_same_v<Info, PClassInfo>)
  {
    description.classFlags = info.classFlags;
    description.subCategories = Text(info.subCategories);
    description.vendor = Text(info.vendor);
    description.version = Text(info.version);
    description.sdkVersion = Text(info.sdkVersion);
  }
  return description;
}

} // namespace

std::string Vst3Library::LibraryPathOf(const std::string& bundlePath)
{
  utsname system{};
  uname(&system);
  const std::filesystem::path bundle(bundlePath);
  // For /x/Gain.vst3 on an x86_64 machine, this gives /x/Gain.vst3/Contents/x86_64-linux/Gain.so.
  return (bundle / "Contents" / (std::string(system.machine) + "-linux") / bundle.stem()).string() + ".so";
}

Vst3Library::Vst3Library(const std::string& bundlePath) : mPath(LibraryPathOf(bundlePath))
{
  mHandle = dlopen(mPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (mHandle == nullptr)
    throw std::runtime_error("cannot open " + mPath + ": " + dlerror());
  moduleEntry = Export<ModuleEntryFunction>(mHandle, "ModuleEntry");
  moduleExit = Export<ModuleExitFunction>(mHandle, "ModuleExit");
  getPluginFactory = Export<GetPluginFactoryFunction>(mHandle, "GetPluginFactory");
  initDll = Export<InitDllFunction>(mHandle, "InitDll");
  exitDll = Export<ExitDllFunction>(mHandle, "ExitDll");
}

Vst3Library::~Vst3Library()
{
  dlclose(mHandle);
}

std::vector<Vst3ClassDescription> ReadClasses(IPluginFactory& factory)
{
  IPluginFactory3* factory3 = QueryInterface<IPluginFactory3>(factory);
  // factory2 is queried only when factory3 is absent. Each interface obtained here carries a
  // reference that is released below.
  IPluginFactory2* factory2 = factory3 == nullptr ? QueryInterface<IPluginFactory2>(factory) : nullptr;
  std::vector<Vst3ClassDescription> classes;
  for (int32 i = 0; i < factory.countClasses(); ++i)
  {
    PClassInfoW wide{};
    PClassInfo2 info2{};
    PClassInfo info{};
    // For each class, falls back to the older query when the newer one fails; a class that no
    // query describes is skipped.
    if (factory3 != nullptr && factory3->getClassInfoUnicode(i, &wide) == kResultOk)
      classes.push_back(Describe(wide));
    else if (factory2 != nullptr && factory2->getClassInfo2(i, &info2) == kResultOk)
      classes.push_back(Describe(info2));
    else if (factory.getClassInfo(i, &info) == kResultOk)
      classes.push_back(Describe(info));
  }
  if (factory3 != nullptr)
    factory3->release();
  if (factory2 != nullptr)
    factory2->release();
  return classes;
}

Vst3Module::Vst3Module(const std::string& bundlePath) : mLibrary(bundlePath)
{
  if (!mLibrary.moduleEntry || !mLibrary.moduleExit || !mLibrary.getPluginFactory)
    throw std::runtime_error(mLibrary.Path() + " lacks one of ModuleEntry, ModuleExit, GetPluginFactory");
  if (!mLibrary.moduleEntry(mLibrary.Handle()))
    throw std::runtime_error(mLibrary.Path() + ": the module entry refused");
  mFactory = mLibrary.getPluginFactory();
  if (mFactory == nullptr)
  {
    // The module has already been entered, so it is exited before throwing; mLibrary is still
    // destroyed and unloads the library.
    mLibrary.moduleExit();
    throw std::runtime_error(mLibrary.Path() + ": no factory");
  }
}

Vst3Module::~Vst3Module()
{
  mFactory->release();
  mLibrary.moduleExit();
}

Vst3ClassDescription Vst3Module::AudioEffectClass() const
{
  for (const Vst3ClassDescription& description : ReadClasses(*mFactory))
  {
    if (description.category == Vst::kVstAudioEffectClass)
      return description;
  }
  throw std::runtime_error(mLibrary.Path() + " offers no audio effect");
}

} // namespace vst3host
