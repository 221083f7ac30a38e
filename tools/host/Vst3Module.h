#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/vst3/Vst3Module.h"

namespace vst3host {

using Vst3ClassId = std::array<char, 16>;

// A bundle's library opened as a Linux host opens it, with its exports looked up by name.
// Nothing is called: a missing export reads null.
class Vst3Library
{
public:
  // Throws std::runtime_error when the library cannot be opened.
  explicit Vst3Library(const std::string& bundlePath);
  ~Vst3Library();
  Vst3Library(const Vst3Library&) = delete;
  Vst3Library& operator=(const Vst3Library&) = delete;

  // <bundle>/Contents/<machine>-linux/<bundle name without .vst3>.so
  static std::string LibraryPathOf(const std::string& bundlePath);

  void* Handle() const { return mHandle; }
  const std::string& Path() const { return mPath; }

  Steinberg::ModuleEntryFunction moduleEntry = nullptr;
  Steinberg::ModuleExitFunction moduleExit = nullptr;
  Steinberg::GetPluginFactoryFunction getPluginFactory = nullptr;
  Steinberg::InitDllFunction initDll = nullptr;
  Steinberg::ExitDllFunction exitDll = nullptr;

private:
  std::string mPath;
  void* mHandle = nullptr;
};

// One class as a host reads it from the factory, through the newest query the factory offers.
struct Vst3ClassDescription
{
  Vst3ClassId cid{};
  Steinberg::int32 cardinality = 0;
  std::string category;
  std::string name;
  Steinberg::uint32 classFlags = 0;
  std::string subCategories;
  std::string vendor;
  std::string version;
  std::string sdkVersion;
};

std::vector<Vst3ClassDescription> ReadClasses(Steinberg::IPluginFactory& factory);

// A loaded module as a host keeps it: entered, with one reference to its factory. Leaving
// releases the factory, exits the module and unloads it.
class Vst3Module
{
public:
  // Throws std::runtime_error when an export is missing, the entry refuses or there is no factory.
  explicit Vst3Module(const std::string& bundlePath);
  ~Vst3Module();

  Steinberg::IPluginFactory& Factory() const { return *mFactory; }
  const Vst3Library& Library() const { return mLibrary; }
  // The first class of the audio-effect category; throws when there is none.
  Vst3ClassDescription AudioEffectClass() const;

private:
  Vst3Library mLibrary;
  Steinberg::IPluginFactory* mFactory = nullptr;
};

} // namespace vst3host
