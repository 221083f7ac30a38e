/*
 * Tells a plug-in the host's name, converted from UTF-8 into its 128-unit buffer, and refuses
 * every request to create an object.
 */
#include "tools/host/Vst3HostApplication.h"

#include "platform/vst3/Vst3Strings.h"

namespace vst3host {

using namespace Steinberg;

tresult Vst3HostApplication::getName(Vst::String128 name)
{
  if (name == nullptr)
    return kInvalidArgument;
  Vst3Utf8ToUtf16(kName, name, 128);
  return kResultOk;
}

tresult Vst3HostApplication::createInstance(TUID, TUID, void** obj)
{
  if (obj != nullptr)
    *obj = nullptr;
  return kNoInterface;
}

} // namespace vst3host
