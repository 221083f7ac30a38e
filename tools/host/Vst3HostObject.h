#pragma once

#include <atomic>

#include "platform/vst3/Vst3Base.h"

namespace vst3host {

// A host-side object that a plug-in can hold references to. The host owns it and keeps it
// alive while any plug-in may use it; the count only tells how many references the plug-in
// still holds, so a test can see that every one it took was given back.
template <class FirstInterface, class... MoreInterfaces>
class Vst3HostObject : public FirstInterface, public MoreInterfaces...
{
public:
  Vst3HostObject() = default;
  Vst3HostObject(const Vst3HostObject&) = delete;
  Vst3HostObject& operator=(const Vst3HostObject&) = delete;
  virtual ~Vst3HostObject() = default;

  Steinberg::tresult queryInterface(const Steinberg::TUID _iid, void** obj) override
  {
    if (obj == nullptr)
      return Steinberg::kInvalidArgument;
    *obj = nullptr;
    if (Steinberg::Vst3IidEquals(_iid, Steinberg::FUnknown::iid))
      *obj = static_cast<FirstInterface*>(this);
    else
      static_cast<void>((QueryAs<FirstInterface>(_iid, obj) || ... || QueryAs<MoreInterfaces>(_iid, obj)));
    if (*obj == nullptr)
      return Steinberg::kNoInterface;
    addRef();
    return Steinberg::kResultOk;
  }
  Steinberg::uint32 addRef() override { return ++mReferences; }
  Steinberg::uint32 release() override { return --mReferences; }

  Steinberg::uint32 References() const { return mReferences.load(); }

private:
  template <class Interface>
  bool QueryAs(const Steinberg::TUID _iid, void** obj)
  {
    if (!Steinberg::Vst3IidEquals(_iid, Interface::iid))
      return false;
    *obj = static_cast<Interface*>(this);
    return true;
  }

  std::atomic<Steinberg::uint32> mReferences{0};
};

} // namespace vst3host
