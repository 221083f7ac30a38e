#include <atomic>

#include "platform/os/ModuleHandle.h"
#include "platform/vst3/Vst3Module.h"

namespace {

std::atomic<int> gModuleLoads{0};

// The first load keeps the library's own handle, through which the editor finds the images
// and the font inside this file.
bool EnterModule()
{
  if (gModuleLoads.fetch_add(1) == 0)
    iplug::SetPluginModuleHandle(iplug::ModuleHandleOf(reinterpret_cast<const void*>(&EnterModule)));
  return true;
}

// An exit without a matching entry is refused and changes nothing.
bool LeaveModule()
{
  int loads = gModuleLoads.load();
  do
  {
    if (loads == 0)
      return false;
  } while (!gModuleLoads.compare_exchange_weak(loads, loads - 1));
  if (loads == 1)
    iplug::SetPluginModuleHandle(nullptr);
  return true;
}

} // namespace

// The handle dlopen gave the host is not the library's base address, which is what our module
// handle is, so it is not used.
bool ModuleEntry(void*)
{
  return EnterModule();
}

bool ModuleExit()
{
  return LeaveModule();
}

bool InitDll()
{
  return EnterModule();
}

bool ExitDll()
{
  return LeaveModule();
}
