#pragma once

#include "platform/vst3/Vst3Base.h"

namespace vst3host {

// The object's interface with a reference added, or null when it has none.
template <class Interface>
Interface* QueryInterface(Steinberg::FUnknown& object)
{
  void* result = nullptr;
  if (object.queryInterface(Interface::iid, &result) != Steinberg::kResultOk)
    return nullptr;
  return static_cast<Interface*>(result);
}

} // namespace vst3host
