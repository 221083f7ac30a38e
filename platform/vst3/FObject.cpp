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

uint32 FObject::addRef()
{
  return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 FObject::release()
{
  const uint32 count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0)
    delete this;
  return count;
}

} // namespace Steinberg
