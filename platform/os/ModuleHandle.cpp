#include "platform/os/ModuleHandle.h"

#include <dlfcn.h>

#include <atomic>

namespace iplug {

namespace {
std::atomic<ModuleHandle> gPluginModule{nullptr};
} // namespace

ModuleHandle ModuleHandleOf(const void* addressInsideModule)
{
  Dl_info info{};
  if (dladdr(addressInsideModule, &info) == 0)
    return nullptr;
  return info.dli_fbase;
}

void SetPluginModuleHandle(ModuleHandle handle) { gPluginModule.store(handle); }

ModuleHandle GetPluginModuleHandle()
{
  ModuleHandle handle = gPluginModule.load();
  // Before the module entry has run (a test linking the code directly, say),
  // the library holding this code is the plug-in.
  return handle ? handle : ModuleHandleOf(reinterpret_cast<const void*>(&GetPluginModuleHandle));
}

} // namespace iplug
