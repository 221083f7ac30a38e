#pragma once

#include <atomic>

#include "platform/vst3/Vst3Base.h"

namespace Steinberg {

// Hands out the subobject of `Interface` when `_iid` names it: what a static_cast to that
// interface yields, with one reference added for the caller.
template <class Interface, class Object>
bool Vst3QueryAs(const TUID _iid, void** obj, Object* self)
{
  if (!Vst3IidEquals(_iid, Interface::iid))
    return false;
  Interface* subobject = static_cast<Interface*>(self);
  subobject->addRef();
  *obj = subobject;
  return true;
}

// A reference count shared by the threads a host calls from; it starts with the creator's
// reference.
class Vst3RefCount
{
public:
  uint32 Add() { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }
  // The count left; at 0 the owner deletes itself.
  uint32 Drop() { return mCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }
  // Adds one unless the last reference is already gone.
  bool AddUnlessZero();

private:
  std::atomic<uint32> mCount{1};
};

// The reference-counted root of every object we hand to a host. A new object holds the one
// reference its creator receives; the last release deletes it through the virtual destructor,
// so whatever derives from it goes whole.
class FObject : public FUnknown
{
public:
  FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;
  virtual ~FObject() = default;

  // Answers FUnknown only; a null `obj` is refused, anything unknown yields null.
  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override;
  uint32 release() override;

private:
  Vst3RefCount mRefCount;
};

} // namespace Steinberg
