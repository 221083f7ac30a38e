/*
 * Implements the base reference count and the query that answers FUnknown alone.
 */
#include "platform/vst3/FObject.h"

namespace Steinberg {

tresult FObject::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<FUnknown>(_iid, obj, this))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

bool Vst3RefCount::AddUnlessZero()
{
  // A compare-exchange loop: a count seen at zero is never raised, so an object already being
  // deleted cannot be revived. A failed exchange reloads the count and tries again.
  uint32 count = mCount.load(std::memory_order_relaxed);
  do
  {
    if (count == 0)
      return false;
  } while (!mCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed));
  return true;
}

uint32 FObject::addRef()
{
  return mRefCount.Add();
}

uint32 FObject::release()
{
  const uint32 count = mRefCount.Drop();
  if (count == 0)
    delete this;
  return count;
}

} // namespace Steinberg
