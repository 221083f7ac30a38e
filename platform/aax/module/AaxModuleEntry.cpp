// The bundle's exports and its attachment to the process. Only these
// symbols leave the library.
#include "platform/aax/AAXRegisterPlugin.h"
#include "platform/aax/AAX_IHostServices.h"
#include "platform/aax/AaxPluginApi.h"
#include "platform/aax/CACFUnknown.h"
#include "platform/os/ModuleHandle.h"

#define TAVREL_AAX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Runs when the loader attaches the library: from here on the plug-in finds
// its own resources through its module handle.
__attribute__((constructor)) void AttachModule()
{
  iplug::SetPluginModuleHandle(iplug::ModuleHandleOf(reinterpret_cast<const void*>(&AttachModule)));
}

} // namespace

TAVREL_AAX_EXPORT AAX_Result ACFRegisterPlugin(const TavrelAaxHostCollection* collection)
{
  return AAXRegisterPlugin(collection);
}

TAVREL_AAX_EXPORT AAX_Result ACFRegisterComponent(int32_t* count)
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = 0;
  return AAX_SUCCESS;
}

TAVREL_AAX_EXPORT AAX_Result ACFGetClassFactory(const char*, void** factory)
{
  if (factory)
    *factory = nullptr;
  return AAX_ERROR_NULL_OBJECT;
}

TAVREL_AAX_EXPORT AAX_Result ACFCanUnloadNow(void)
{
  return CACFUnknown::LiveObjectCount() == 0 ? AAX_SUCCESS : 1;
}

TAVREL_AAX_EXPORT AAX_Result ACFStartup(const TavrelAaxHostServices* services)
{
  if (services && !TAVREL_AAX_TAKES_API_VERSION(services->apiVersion))
    return AAX_ERROR_INCOMPATIBLE_VERSION;
  AAX_IHostServices::Set(services);
  return AAX_SUCCESS;
}

TAVREL_AAX_EXPORT AAX_Result ACFShutdown(void)
{
  AAX_IHostServices::Set(nullptr);
  return AAX_SUCCESS;
}

TAVREL_AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* version)
{
  if (!version)
    return AAX_ERROR_NULL_OBJECT;
  *version = TAVREL_AAX_API_VERSION;
  return AAX_SUCCESS;
}
