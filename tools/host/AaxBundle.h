#pragma once

#include <string>

#include "platform/aax/AaxPluginApi.h"

namespace aaxhost {

// A loaded Tavrel.aaxplugin: its library opened with dlopen and its seven
// exports. Closes the library when destroyed.
class AaxBundle
{
public:
  // Throws std::runtime_error when the library or an export is missing.
  explicit AaxBundle(const std::string& bundlePath);
  ~AaxBundle();
  AaxBundle(const AaxBundle&) = delete;
  AaxBundle& operator=(const AaxBundle&) = delete;

  // Contents/x86_64-linux/<bundle name>.so inside the bundle folder.
  static std::string LibraryPath(const std::string& bundlePath);

  AAX_Result Startup(const TavrelAaxHostServices* services) const { return mStartup(services); }
  AAX_Result Shutdown() const { return mShutdown(); }
  AAX_Result RegisterPlugin(const TavrelAaxHostCollection* collection) const { return mRegisterPlugin(collection); }
  AAX_Result RegisterComponent(int32_t* count) const { return mRegisterComponent(count); }
  AAX_Result GetClassFactory(const char* classId, void** factory) const { return mGetClassFactory(classId, factory); }
  AAX_Result CanUnloadNow() const { return mCanUnloadNow(); }
  AAX_Result GetSDKVersion(uint64_t* version) const { return mGetSDKVersion(version); }

private:
  void* mLibrary = nullptr;
  TavrelAaxRegisterPluginFunction mRegisterPlugin = nullptr;
  TavrelAaxRegisterComponentFunction mRegisterComponent = nullptr;
  TavrelAaxGetClassFactoryFunction mGetClassFactory = nullptr;
  TavrelAaxCanUnloadNowFunction mCanUnloadNow = nullptr;
  TavrelAaxStartupFunction mStartup = nullptr;
  TavrelAaxShutdownFunction mShutdown = nullptr;
  TavrelAaxGetSDKVersionFunction mGetSDKVersion = nullptr;
};

} // namespace aaxhost
