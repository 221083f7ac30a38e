#include "plugin/InstanceCreation.h"

#include <exception>

#include "platform/os/CriticalSection.h"

namespace {

// One lock per module, made on first use and gone when the module unloads.
iplug::CriticalSection& CreationLock()
{
  static iplug::CriticalSection lock;
  return lock;
}

} // namespace

Tavrel* CreateTavrelUnderCreationLock(const iplug::InstanceInfo& info)
{
  iplug::CriticalSectionScope scope(CreationLock());
  try
  {
    return new Tavrel(info);
  }
  catch (const std::exception&)
  {
    return nullptr;
  }
}
