// The lookup as each test library carries it, next to its own table.
#include "platform/os/ModuleResources.h"

extern "C" __attribute__((visibility("default"))) iplug::ModuleHandle OwnHandle()
{
  return iplug::GetPluginModuleHandle();
}

extern "C" __attribute__((visibility("default"))) const char* FindIn(iplug::ModuleHandle module, const char* type,
                                                                     const char* name)
{
  const iplug::ModuleResource* resource = iplug::FindModuleResource(module, type, name);
  return resource ? reinterpret_cast<const char*>(resource->data) : nullptr;
}
