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
  // Hosts add and drop references from their audio thread as well as their main thread.
  std::atomic<uint32> mRefCount{1};
};

} // namespace Steinberg
