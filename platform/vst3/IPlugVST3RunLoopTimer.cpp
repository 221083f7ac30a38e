/*
 * Forwards each tick of a host run loop's timer to the stored callback until Disconnect. A query
 * for ITimerHandler answers this object; any other query goes to FObject.
 */
#include "platform/vst3/IPlugVST3RunLoopTimer.h"

namespace iplug {

using namespace Steinberg;

tresult IPlugVST3RunLoopTimer::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<Linux::ITimerHandler>(_iid, obj, this))
    return kResultOk;
  return FObject::queryInterface(_iid, obj);
}

void IPlugVST3RunLoopTimer::onTimer()
{
  // The acquire load pairs with Disconnect's release store, so a tick after Disconnect calls
  // nothing.
  if (mConnected.load(std::memory_order_acquire))
    mTick();
}

} // namespace iplug
